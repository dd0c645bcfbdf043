#pragma once

#include <memory>

namespace backup {

// An object of the SQLite engine owned like any other, given back to the engine by
// its own function (sqlite3_finalize, sqlite3_backup_finish) when its owner goes.
template <auto release>
struct SqliteRelease {
    template <typename Handle>
    void operator()(Handle* handle) const
    {
        release(handle);
    }
};

template <typename Handle, auto release>
using SqliteOwned = std::unique_ptr<Handle, SqliteRelease<release>>;

} // namespace backup
