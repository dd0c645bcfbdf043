#include "spinbox.h"

#include "guard.h"

namespace ui {

SpinBox::SpinBox(QWidget* parent, const QString& name, Bounds bounds, int minimum, int maximum, int value)
    : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setValue(value);
    setKeyboardTracking(false);
    place(*this, name, bounds);
    // Connected after the start value is set, so that only the user's changes fire.
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (m_onChange)
            guarded(m_onChange);
    });
}

void SpinBox::onChange(std::function<void()> handler)
{
    m_onChange = std::move(handler);
}

} // namespace ui
