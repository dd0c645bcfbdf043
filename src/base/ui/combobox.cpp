#include "combobox.h"

#include "itemheight.h"

#include <QLineEdit>

namespace ui {

namespace {
constexpr int visibleItems = 8;
}

ComboBox::ComboBox(QWidget* parent, const QString& name, Bounds bounds, const QString& text, const QStringList& items)
    : QComboBox(parent)
{
    setEditable(true);
    // What the user types is a search text, never a new item, and it is not completed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(visibleItems);
    setItemDelegate(new DesignHeightDelegate(this));
    addItems(items);
    setCurrentIndex(-1);
    setEditText(text);
    place(*this, name, bounds);
    // Text typed over a chosen item no longer names it: like the platform's drop-down,
    // the field then has no item selected, and the typed text stays.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (currentIndex() == -1)
            return;
        const int cursor = lineEdit()->cursorPosition();
        setCurrentIndex(-1);
        setEditText(typed);
        lineEdit()->setCursorPosition(cursor);
    });
}

int ComboBox::itemIndex() const
{
    return currentIndex();
}

void ComboBox::setItemIndex(int index)
{
    setCurrentIndex(index);
}

QString ComboBox::text() const
{
    return currentText();
}

void ComboBox::setText(const QString& text)
{
    setEditText(text);
}

} // namespace ui
