/*
 * Puts a menu bar on a form that already has its controls: they move into a new child area, a
 * layout sets the bar above it, and the form grows by the bar's height.
 */
#include "menubar.h"

#include "form.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace ui {

QMenuBar* addMenuBar(Form& form, const QString& name, const std::function<void(QMenuBar&)>& fill)
{
    // Taken before the bar and the area exist, or these would be moved too. Nested widgets follow
    // their parents.
    const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);

    auto* bar = new QMenuBar(&form);
    bar->setObjectName(name);
    bar->setAccessibleDescription(name);
    fill(*bar);
    auto* area = new QWidget(&form);
    area->setObjectName(QStringLiteral("clientArea"));
    area->setAccessibleDescription(QStringLiteral("clientArea"));
    for (QWidget* control : controls) {
        // Read before setParent, which puts the control at (0, 0).
        const QRect bounds = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(area);
        control->setGeometry(bounds);
        // A new parent hides a control; one hidden on purpose stays so.
        control->setVisible(!hidden);
    }

    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(area);

    const Bounds outer = form.outerBounds();
    form.setOuterBounds({outer.left, outer.top, outer.width, outer.height + bar->sizeHint().height()});
    return bar;
}

} // namespace ui
