#pragma once

#include <QKeyEvent>

namespace catalogwindow {

// Escape of a window that searches the catalogues: it stops a search under way, and
// only with none leaves the window. True where the key was Escape and was handled.
template <typename Stop, typename Leave>
bool escapeStopsOrLeaves(QKeyEvent* event, bool searching, Stop stop, Leave leave)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    if (searching)
        stop();
    else
        leave();
    event->accept();
    return true;
}

} // namespace catalogwindow
