#include "db/sqlitedriver.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/directresult.h"
#include "db/engineerror.h"
#include "db/sqlitechangelog.h"
#include "db/sqliteresult.h"
#include "db/sqliteschema.h"
#include "db/sqlitetextfunctions.h"
#include "db/sqliteuse.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace db {

SqliteDriver::SqliteDriver(const Alias& alias)
    : m_file(alias.setting(QStringLiteral("file")))
    , m_readOnly(alias.setting(QStringLiteral("readonly")).compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0)
{
    if (m_file.isEmpty())
        throw Failure(QStringLiteral("Alias '%1' (sqlite) names no file").arg(alias.name));
}

QString SqliteDriver::connectFailure(const QSqlError& error) const
{
    // Opening only finds the file: its folder missing, no right to it, or a folder
    // in its place. What is inside is read by the first statement.
    return explainedMessage(QStringLiteral("A nyilvántartás fájlja nem nyitható meg (%1): ellenőrizze, hogy a mappája "
                                           "megvan-e, és hogy a felhasználó írhatja-e.")
                                .arg(m_file),
                            error);
}

QString SqliteDriver::qtDriverName() const
{
    return QStringLiteral("QSQLITE");
}

void SqliteDriver::configure(QSqlDatabase& connection, const QString&) const
{
    connection.setDatabaseName(m_file);
    // While another program holds the file locked, wait a little and then fail with
    // the engine's message instead of hanging the window.
    connection.setConnectOptions(m_readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                                            : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
}

void SqliteDriver::prepare(QSqlDatabase& connection) const
{
    useRegister(m_file);
    addTextFunctions(connection);
    {
        // A deleted or changed value is overwritten where it lay, not left in a free
        // page of the file: a member's erased data must be gone from it.
        QSqlQuery secureDelete(connection);
        if (!secureDelete.exec(QStringLiteral("PRAGMA secure_delete = ON")))
            throw Failure(engineMessage(secureDelete.lastError()));
    }
    checkSqliteRegister(connection, m_file);
    nameSqliteLogUser(connection, computerUserName());
}

ReadRights SqliteDriver::readRights(QSqlDatabase&) const
{
    return {};
}

QString SqliteDriver::signedIn(QSqlDatabase&) const
{
    return {};
}

bool SqliteDriver::reconnectsAfterFailure() const
{
    // A file costs nothing to open again, and a connection that failed may be stuck
    // with the file as it was: opened read-only, moved away, replaced. The next
    // statement opens the file as it is now, and no read lock outlives the failure.
    return true;
}

std::unique_ptr<DirectResult> SqliteDriver::runDirectly(QSqlDatabase& connection, const QString& statement,
                                                        const std::vector<QVariant>& values) const
{
    // A select's rows are read through SQLite's own interface: Qt's driver makes a
    // variant of every cell as it steps, several times the engine's own cost.
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return SqliteResult::read(*static_cast<sqlite3* const*>(handle.constData()), statement, values);
}

bool SqliteDriver::answers(QSqlDatabase& connection) const
{
    QSqlQuery probe(connection);
    return probe.exec(QStringLiteral("select 1"));
}

QString SqliteDriver::engineStatement(const QString& statement) const
{
    return statement;
}

void SqliteDriver::beginWriting(QSqlDatabase& connection) const
{
    // A deferred transaction takes the write lock only at its first write, and then
    // may find that another copy wrote since it read: it would fail, or have read stale.
    QSqlQuery begin(connection);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw Failure(engineMessage(begin.lastError()));
}

QString SqliteDriver::rowsLock(const QString&, const QString&) const
{
    return QString();
}

QString SqliteDriver::schemaFolder() const
{
    return QStringLiteral(":/db/schema/sqlite");
}

int SqliteDriver::migrate(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told) const
{
    addTextFunctions(connection);
    return migrateSqliteRegister(connection, told);
}

QString SqliteDriver::registerGone() const
{
    if (QFileInfo::exists(m_file))
        return QString();
    return QStringLiteral("A nyilvántartás fájlja eltűnt, amíg a program futott (törölték vagy áthelyezték): %1\n"
                          "A program nem hoz létre helyette újat. Tegye vissza a fájlt a helyére (például a "
                          "Kukából), vagy állítsa vissza egy mentésből (Fájl / Visszaállítás…); új, üres "
                          "nyilvántartáshoz lépjen ki, és indítsa újra a programot.")
        .arg(QDir::toNativeSeparators(m_file));
}

QString SqliteDriver::restoredElsewhere() const
{
    return db::restoredElsewhere(m_file);
}

} // namespace db
