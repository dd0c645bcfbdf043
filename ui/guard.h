#pragma once

#include <functional>

namespace ui {

// The event boundary: runs a handler and turns any failure that escapes it into the
// application's error box, so that no exception ever crosses Qt's event loop.
// Returns false when the handler failed.
bool guarded(const std::function<void()>& handler);

} // namespace ui
