#pragma once

#include <QSqlError>
#include <QString>

namespace db {

// The engine's own words for a failure, as the user is to see them.
inline QString engineMessage(const QSqlError& error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.text().trimmed() : own;
}

} // namespace db
