#pragma once

#include <functional>

namespace ui {

// The event boundary: runs a handler and turns any failure that escapes it into the
// application's error box, so that no exception ever crosses Qt's event loop.
// Returns false when the handler failed.
bool guarded(const std::function<void()>& handler);

// As guarded, at a barcode reader's field: the box is one the reader's next Enter does
// not close, so that a failure is read before the next scan.
bool guardedPastScanner(const std::function<void()>& handler);

} // namespace ui
