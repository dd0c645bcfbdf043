#pragma once

#include "control.h"

#include <QWidget>

#include <functional>

namespace ui {

// A vertical pair of arrow buttons with a position of its own that does not wrap.
class UpDown : public QWidget {
public:
    enum class Direction { Up, Down };

    UpDown(QWidget* parent, const QString& name, Bounds bounds, int minimum, int maximum);

    int position() const;
    // Fires only when a press moves the position.
    void onClick(std::function<void(Direction)> handler);
    void press(Direction direction);

private:
    std::function<void(Direction)> m_onClick;
    int m_minimum;
    int m_maximum;
    int m_position;
};

} // namespace ui
