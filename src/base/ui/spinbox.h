#pragma once

#include "control.h"

#include <QSpinBox>

#include <functional>

namespace ui {

// A whole number within its bounds, typed or stepped with the arrows. A typed number
// counts once it is complete: at Enter, or when the focus leaves the box.
class SpinBox : public QSpinBox {
public:
    SpinBox(QWidget* parent, const QString& name, Bounds bounds, int minimum, int maximum, int value);

    // Fires at each change of the value after the box was made: the program sets none.
    void onChange(std::function<void()> handler);

private:
    std::function<void()> m_onChange;
};

} // namespace ui
