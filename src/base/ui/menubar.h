#pragma once

#include <QString>

#include <functional>

class QMenuBar;

namespace ui {

class Form;

// Gives the window a menu bar above everything it holds. The window grows by the
// bar's height, and what it held moves, as it is, into an area below the bar
// ("clientArea"), so that every control keeps its place and size within that area
// while the bar takes the window's width. Call it once the window's controls exist;
// fill puts the menus into the bar before its height is taken.
QMenuBar* addMenuBar(Form& form, const QString& name, const std::function<void(QMenuBar&)>& fill);

} // namespace ui
