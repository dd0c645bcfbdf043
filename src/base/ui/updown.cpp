/*
 * Stacks two arrow buttons in one widget and keeps an integer position that starts at the minimum.
 * Clicks and direct calls both go through press(), which checks the bounds, stores the new
 * position and then calls the handler, if one is set.
 */
#include "updown.h"

#include "guard.h"

#include <QToolButton>

namespace ui {

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    // A click on an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // Held down, an arrow keeps stepping, as the platform's up-down does.
    button->setAutoRepeat(true);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent, const QString& name, Bounds bounds, int minimum, int maximum)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_position(minimum)
{
    QToolButton* up = makeArrow(this, Qt::UpArrow, QStringLiteral("Up"));
    QToolButton* down = makeArrow(this, Qt::DownArrow, QStringLiteral("Down"));
    // The lower arrow takes the odd pixel: a height of 25 gives 12 above and 13 below.
    const int upperHeight = bounds.height / 2;
    up->setGeometry(0, 0, bounds.width, upperHeight);
    down->setGeometry(0, upperHeight, bounds.width, bounds.height - upperHeight);
    connect(up, &QToolButton::clicked, this, [this] { guarded([this] { press(Direction::Up); }); });
    connect(down, &QToolButton::clicked, this, [this] { guarded([this] { press(Direction::Down); }); });
    place(*this, name, bounds);
}

int UpDown::position() const
{
    return m_position;
}

void UpDown::onClick(std::function<void(Direction)> handler)
{
    m_onClick = std::move(handler);
}

void UpDown::press(Direction direction)
{
    const int next = direction == Direction::Up ? m_position + 1 : m_position - 1;
    if (next < m_minimum || next > m_maximum)
        return;
    // Stored before the handler runs, so that a handler calling position() reads the new value.
    m_position = next;
    if (m_onClick)
        m_onClick(direction);
}

} // namespace ui
