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

// What a librarian can do about an engine's failure that is no fault of the program's
// statements: the disk, the file's rights, the file itself. SQLite names its failures
// by a number (the primary code, whichever extended one came), PostgreSQL by a
// five-character SQLSTATE; empty for any other failure.
QString librarianSentence(const QString& code);

// The engine's own words for a failure (engineWords), as the user is to see them: where the
// librarian can act, a Hungarian sentence saying what to do comes first.
inline QString engineWords(const QSqlError& error)
{
    const QString own = error.databaseText().trimmed();
    return withPrivilegeSentence(own.isEmpty() ? error.text().trimmed() : own, error.nativeErrorCode());
}

inline QString engineMessage(const QSqlError& error)
{
    const QString told = engineWords(error);
    const QString sentence = librarianSentence(error.nativeErrorCode());
    return sentence.isEmpty() ? told : sentence + u'\n' + told;
}

// A sentence for the librarian first, and below it the engine's own words for the
// administrator.
inline QString explainedMessage(const QString& sentence, const QSqlError& error)
{
    const QString own = engineWords(error);
    return own.isEmpty() ? sentence : sentence + QStringLiteral("\n\n") + own;
}

} // namespace db
