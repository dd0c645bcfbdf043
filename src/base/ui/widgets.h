#pragma once

#include "control.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace ui {

class Panel : public QFrame {
public:
    Panel(QWidget* parent, const QString& name, Bounds bounds);
};

// A caption of the design font, at the window's size or at a pixel height of its
// own. The widths were measured in the design font, and its stand-in runs a few
// pixels wider: the letters are narrowed just enough to keep the caption whole.
class Label : public QLabel {
public:
    Label(QWidget* parent, const QString& name, Bounds bounds, const QString& caption, int fontPixelHeight = 0);
};

// An edit box; a click into it while it still shows the text the window gave it
// ("szöveg", "Nevet keres") selects that text whole, so that typing replaces it.
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const QString& name, Bounds bounds, const QString& text);

    // Enter or Return pressed in the edit; nothing happens without a handler.
    void onReturn(std::function<void()> handler);
    // Only the user's own changes of the text, by typing or pasting.
    void onEdit(std::function<void()> handler);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QString m_initialText;
    std::function<void()> m_onReturn;
    std::function<void()> m_onEdit;
};

class Button : public QPushButton {
public:
    Button(QWidget* parent, const QString& name, Bounds bounds, const QString& caption);

    void onClick(std::function<void()> handler);

private:
    std::function<void()> m_onClick;
};

} // namespace ui
