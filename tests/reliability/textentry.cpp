/*
 * Replaces the content of a line edit through key presses, input method events and the clipboard,
 * and returns what the edit made of it.
 */
#include "textentry.h"

#include "useractions.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace {

// An input method commits a word or a few at a time; never half a letter.
constexpr qsizetype commitSize = 64;

void commit(QLineEdit& edit, const QString& text)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = std::min(start + commitSize, text.size());
        // An emoji takes two UTF-16 units. If the cut at 64 falls between them, the chunk grows to
        // 65 so that the pair stays whole.
        if (end < text.size() && text[end].isLowSurrogate())
            ++end;
        QInputMethodEvent event;
        event.setCommitString(text.mid(start, end - start));
        QApplication::sendEvent(&edit, &event);
        start = end;
    }
}

} // namespace

QString enterText(QLineEdit& edit, const QString& text)
{
    user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    user::pressKey(edit, Qt::Key_Delete);
    if (text.contains(u'\n')) {
        QApplication::clipboard()->setText(text);
        user::pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        commit(edit, text);
    }
    return edit.text();
}
