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

// A sentence for the librarian first, and below it the engine's own words for the
// administrator.
inline QString explainedMessage(const QString& sentence, const QSqlError& error)
{
    const QString own = engineMessage(error);
    return own.isEmpty() ? sentence : sentence + QStringLiteral("\n\n") + own;
}

} // namespace db
