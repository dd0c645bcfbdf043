#include "db/sqliteupgrade.h"

#include "core/failure.h"
#include "db/engineerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtGlobal>

namespace db {

namespace {

void run(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        throw Failure(engineMessage(query.lastError()));
}

// A register whose loans table is there without the date column; a view of that
// name, or no table at all, is none of the upgrade's business.
bool lacksLoanDates(QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral(
            "select (select count(*) from sqlite_master where type = 'table' and name = 'tkolcsonzes'), "
            "(select count(*) from pragma_table_info('tkolcsonzes') where name = 'kolcsdatum')")))
        throw Failure(engineMessage(query.lastError()));
    return query.next() && query.value(0).toInt() == 1 && query.value(1).toInt() == 0;
}

void addLoanDates(QSqlDatabase& connection)
{
    // SQLite cannot add a column whose default is the date: a trigger fills it instead.
    run(connection, QStringLiteral("ALTER TABLE tkolcsonzes ADD COLUMN kolcsdatum TEXT"));
    run(connection, QStringLiteral("CREATE TRIGGER tkolcsonzes_kolcsdatum AFTER INSERT ON tkolcsonzes "
                                   "FOR EACH ROW WHEN NEW.kolcsdatum IS NULL BEGIN "
                                   "UPDATE tkolcsonzes SET kolcsdatum = date('now', 'localtime') "
                                   "WHERE kolcsazon = NEW.kolcsazon; END"));
}

} // namespace

void upgradeSqliteRegister(QSqlDatabase& connection)
{
    try {
        if (!lacksLoanDates(connection))
            return;
        // Taken for writing before looking again: a second copy of the program,
        // connecting at the same moment, waits and then finds the work done.
        run(connection, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if (lacksLoanDates(connection))
                addLoanDates(connection);
            run(connection, QStringLiteral("COMMIT"));
        } catch (const Failure&) {
            QSqlQuery(connection).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const Failure& failure) {
        qWarning("The register was not brought up to date: %s", qPrintable(failure.message()));
    }
}

} // namespace db
