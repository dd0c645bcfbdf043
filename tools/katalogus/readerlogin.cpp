#include "readerlogin.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/driver.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace readerlogin {

namespace {

thread_local QDeadlineTimer statementDeadline(QDeadlineTimer::Forever);

bool named(const char* name, std::initializer_list<const char*> names)
{
    if (!name)
        return false;
    for (const char* candidate : names)
        if (std::strcmp(name, candidate) == 0)
            return true;
    return false;
}

// The catalogue's own tables, read whole, and its search table with the tables the
// full-text index keeps it in; of the loans and the exhibition items the
// copy each names and its days, never its reader nor its institution.
bool readable(const char* table, const char* column)
{
    if (named(table, {"tkonyvek", "tszerzo", "kiado", "ttargyszavak", "ttovabbiszerzok", "tpeldany"}))
        return true;
    if (named(table,
              {"tkatalogus_szoveg", "tkatalogus_szoveg_data", "tkatalogus_szoveg_idx", "tkatalogus_szoveg_content",
               "tkatalogus_szoveg_docsize", "tkatalogus_szoveg_config"}))
        return true;
    if (named(table,
              {"tkatalogus_szoveg", "tkatalogus_szoveg_data", "tkatalogus_szoveg_idx", "tkatalogus_szoveg_content",
               "tkatalogus_szoveg_docsize", "tkatalogus_szoveg_config"}))
        return true;
    if (named(table, {"tkolcsonzes"}))
        return named(column, {"peldany", "kolcsdatum", "hatarido"});
    if (named(table, {"tkiallitasi_tetel"}))
        return named(column, {"peldany", "visszaerkezett"});
    if (named(table, {"sqlite_master"}))
        return true;
    return named(table, {"ttorlesijegyzek_tetel"}) && named(column, {"peldany"});
}

int authorize(void*, int action, const char* first, const char* second, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        return readable(first, second) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_UPDATE:
        // The full-text table, as it opens on the connection, has the engine prepare a
        // change of the schema's row it never runs; the schema itself cannot be written
        // without a pragma, which is refused.
        return named(first, {"sqlite_master"}) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        // The full-text index asks whether the file changed since it last read it.
        return named(first, {"data_version"}) && !second ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

int statementProgress(void*)
{
    return statementDeadline.hasExpired() ? 1 : 0;
}

void keepSqliteToCatalogue(QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Failure(QStringLiteral("No SQLite connection to keep to the catalogue"));
    sqlite3* const database = *static_cast<sqlite3* const*>(handle.constData());
    if (sqlite3_set_authorizer(database, authorize, nullptr) != SQLITE_OK)
        throw Failure(QString::fromUtf8(sqlite3_errmsg(database)));
    // Asked every thousand steps of the engine's machine: a search costs far more.
    sqlite3_progress_handler(database, 1000, statementProgress, nullptr);
}

void run(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        throw Failure(query.lastError().text());
}

void keepPostgresToCatalogue(db::Database& database)
{
    const db::ReadRights rights = database.readRights();
    if (rights.members || rights.loans)
        throw Failure(QStringLiteral("Ez a bejelentkezés (%1) olvashatja a tagok vagy a kölcsönzések adatait: az "
                                     "olvasói katalógus csak olyan bejelentkezéssel fut, amely a vendira_olvaso "
                                     "szerepkör tagja, és más szerepköré nem.")
                          .arg(database.signedIn()));
    run(database.connection(), QStringLiteral("select set_config('default_transaction_read_only', 'on', false)"));
    run(database.connection(),
        QStringLiteral("select set_config('statement_timeout', '%1', false)").arg(statementLimit));
}

} // namespace

void letStatementsRunInParallel()
{
    // Refused, and harmless, when the engine is already in use.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

void keepToCatalogue(db::Database& database)
{
    database.onConnect([&database] {
        try {
            if (database.driver().qtDriverName() == QLatin1String("QSQLITE"))
                keepSqliteToCatalogue(database.connection());
            else
                keepPostgresToCatalogue(database);
        } catch (const Failure&) {
            // A connection left open would be taken as it is by the next request.
            database.disconnect();
            throw;
        }
    });
}

StatementClock::StatementClock()
{
    statementDeadline.setRemainingTime(statementLimit);
}

StatementClock::~StatementClock()
{
    statementDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
}

} // namespace readerlogin
