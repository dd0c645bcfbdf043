#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

namespace ui {

struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

// Names a control (object name and accessible description) and places it within its
// parent at a fixed position and size.
void place(QWidget& control, const QString& name, Bounds bounds);

// The order in which Tab walks the controls, one after another as listed.
void setTabOrder(std::initializer_list<QWidget*> controls);

} // namespace ui
