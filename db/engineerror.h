#pragma once

#include <QSqlError>
#include <QString>

namespace db {

// The code a PostgreSQL server gives an action that the signed-in role has no right to.
inline constexpr char insufficientPrivilege[] = "42501";

// The engine's own words; where the server refused the action for want of a right,
// a sentence that says so first, whichever way the statement went.
inline QString withPrivilegeSentence(const QString& own, const QString& code)
{
    if (code != QLatin1String(insufficientPrivilege))
        return own;
    return QStringLiteral("Ehhez a művelethez nincs jogosultsága.\n") + own;
}

// The engine's own words for a failure, as the user is to see them.
inline QString engineMessage(const QSqlError& error)
{
    const QString own = error.databaseText().trimmed();
    return withPrivilegeSentence(own.isEmpty() ? error.text().trimmed() : own, error.nativeErrorCode());
}

// A sentence for the librarian first, and below it the engine's own words for the
// administrator.
inline QString explainedMessage(const QString& sentence, const QSqlError& error)
{
    const QString own = engineMessage(error);
    return own.isEmpty() ? sentence : sentence + QStringLiteral("\n\n") + own;
}

} // namespace db
