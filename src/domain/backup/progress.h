#pragma once

#include <QtGlobal>

#include <functional>

namespace backup {

// How far a copy is: done of total, in the engine's own units (pages, or bytes).
using Progress = std::function<void(qint64 done, qint64 total)>;

} // namespace backup
