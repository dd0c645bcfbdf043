#pragma once

#include <QString>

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

} // namespace ui
