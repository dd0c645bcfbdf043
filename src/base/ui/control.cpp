/*
 * Names and places controls, and links a list of them into one Tab order.
 */
#include "control.h"

#include <QWidget>

namespace ui {

void place(QWidget& control, const QString& name, Bounds bounds)
{
    control.setObjectName(name);
    control.setAccessibleDescription(name);
    control.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void setTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Controls A, B, C are linked as A-B, then B-C; the first has nothing before it.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace ui
