/*
 * Builds the basic controls, each constructor setting its look and then naming and placing it
 * through place(). A button also passes its clicks to one handler, run inside guarded().
 */
#include "widgets.h"

#include "guard.h"

namespace ui {

Panel::Panel(QWidget* parent, const QString& name, Bounds bounds)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    place(*this, name, bounds);
}

Label::Label(QWidget* parent, const QString& name, Bounds bounds, const QString& caption)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(*this, name, bounds);
}

Edit::Edit(QWidget* parent, const QString& name, Bounds bounds, const QString& text)
    : QLineEdit(text, parent)
{
    // A long initial text shows from its beginning.
    setCursorPosition(0);
    place(*this, name, bounds);
}

Button::Button(QWidget* parent, const QString& name, Bounds bounds, const QString& caption)
    : QPushButton(caption, parent)
{
    place(*this, name, bounds);
    connect(this, &QPushButton::clicked, this, [this] {
        // The handler is looked up at each click, so it can be set or replaced after construction;
        // without one, a click does nothing.
        if (m_onClick)
            guarded(m_onClick);
    });
}

void Button::onClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

} // namespace ui
