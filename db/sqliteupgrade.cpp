#include "db/sqliteupgrade.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "db/schema.h"
#include "db/sqlitechangelog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QtGlobal>

namespace db {

namespace {

void run(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        throw Failure(engineMessage(query.lastError()));
}

// What an older register lacks; a view named as the loans table, or no table at all,
// is none of the upgrade's business.
struct Lacks {
    bool loanDates = false;
    bool dueDates = false;
    bool history = false;
    bool loanCopies = false;
    bool historyCopies = false;
    bool copies = false;
    bool stock = false;
    bool joinDates = false;
    bool changeLog = false;
    bool loanGuards = false;

    bool anything() const
    {
        return loanDates || dueDates || history || loanCopies || historyCopies || copies || stock || joinDates
            || changeLog || loanGuards;
    }
};

Lacks lacksOf(QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral(
            "select (select count(*) from sqlite_master where type = 'table' and name = 'tkolcsonzes'), "
            "(select count(*) from pragma_table_info('tkolcsonzes') where name = 'kolcsdatum'), "
            "(select count(*) from pragma_table_info('tkolcsonzes') where name = 'hatarido'), "
            "(select count(*) from sqlite_master where name = 'tkolcsonzes_elozmeny'), "
            "(select count(*) from pragma_table_info('tkolcsonzes') where name = 'peldany'), "
            "(select count(*) from pragma_table_info('tkolcsonzes_elozmeny') where name = 'peldany'), "
            "(select count(*) from sqlite_master where name = 'tpeldany'), "
            "(select count(*) from sqlite_master where name = 'ttorlesijegyzek'), "
            "(select count(*) from pragma_table_info('tagok') where name = 'belepes'), "
            "(select count(*) from sqlite_master where name in ('tkolcsonzes_nyitott_peldany', "
            "'tkolcsonzes_torolt_peldany', 'tkolcsonzes_torolt_peldany_modositva', 'ttorlesijegyzek_tetel_kint', "
            "'ttorlesijegyzek_tetel_kint_modositva'))")))
        throw Failure(engineMessage(query.lastError()));
    if (!query.next() || query.value(0).toInt() != 1)
        return {};
    const bool hasHistory = query.value(3).toInt() != 0;
    Lacks lacks{.loanDates = query.value(1).toInt() == 0,
                .dueDates = query.value(2).toInt() == 0,
                .history = !hasHistory,
                .loanCopies = query.value(4).toInt() == 0,
                .historyCopies = hasHistory && query.value(5).toInt() == 0,
                .copies = query.value(6).toInt() == 0,
                .stock = query.value(7).toInt() == 0,
                .joinDates = query.value(8).toInt() == 0,
                .loanGuards = query.value(9).toInt() != 5};
    query.finish();
    lacks.changeLog = !sqliteChangeLogComplete(connection);
    return lacks;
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

void addDueDates(QSqlDatabase& connection)
{
    run(connection, QStringLiteral("ALTER TABLE tkolcsonzes ADD COLUMN hatarido TEXT"));
}

// The unique index and the triggers that keep a copy from being lent twice, or lent
// and withdrawn: they name the loans and the withdrawal lists both, and come last.
bool isLoanGuard(const QString& statement)
{
    return statement.contains(QLatin1String("tkolcsonzes_nyitott_peldany"))
        || statement.contains(QLatin1String("_torolt_peldany")) || statement.contains(QLatin1String("_tetel_kint"));
}

// Runs the statements of a new register's schema that name the text, in their order.
void runSchemaStatementsNaming(QSqlDatabase& connection, QLatin1String name)
{
    const QStringList statements = schemaStatements(QStringLiteral(":/db/schema/sqlite.sql"));
    for (const QString& statement : statements) {
        if (statement.contains(name) && !isLoanGuard(statement))
            run(connection, statement);
    }
}

void addHistory(QSqlDatabase& connection)
{
    // The history is made as a new register makes it, from the same statements: the
    // table, its indexes and the trigger that fills it are all that name it.
    runSchemaStatementsNaming(connection, QLatin1String("tkolcsonzes_elozmeny"));
}

void addLoanCopies(QSqlDatabase& connection)
{
    run(connection, QStringLiteral("ALTER TABLE tkolcsonzes ADD COLUMN peldany INTEGER"));
    run(connection, QStringLiteral("CREATE INDEX tkolcsonzes_peldany ON tkolcsonzes (peldany)"));
}

void addHistoryCopies(QSqlDatabase& connection)
{
    run(connection, QStringLiteral("ALTER TABLE tkolcsonzes_elozmeny ADD COLUMN peldany INTEGER"));
    run(connection, QStringLiteral("DROP TRIGGER IF EXISTS tkolcsonzes_elozmenybe"));
    const QStringList statements = schemaStatements(QStringLiteral(":/db/schema/sqlite.sql"));
    for (const QString& statement : statements) {
        if (statement.contains(QLatin1String("tkolcsonzes_elozmeny_peldany"))
            || statement.startsWith(QLatin1String("CREATE TRIGGER tkolcsonzes_elozmenybe")))
            run(connection, statement);
    }
}

void addCopies(QSqlDatabase& connection)
{
    // The table, the books' first copies and the numbers' counter, from a new
    // register's statements.
    runSchemaStatementsNaming(connection, QLatin1String("tpeldany"));
}

void addStockRegisters(QSqlDatabase& connection)
{
    // The withdrawal lists and the stock checks, from a new register's statements.
    runSchemaStatementsNaming(connection, QLatin1String("ttorlesijegyzek"));
    runSchemaStatementsNaming(connection, QLatin1String("tellenorzes"));
}

void addJoinDates(QSqlDatabase& connection)
{
    // The members registered before keep none; the year's figures read the loans'
    // history by the day lent.
    run(connection, QStringLiteral("ALTER TABLE tagok ADD COLUMN belepes TEXT"));
    run(connection, QStringLiteral("CREATE INDEX IF NOT EXISTS tkolcsonzes_elozmeny_kolcsdatum "
                                   "ON tkolcsonzes_elozmeny (kolcsdatum)"));
}

void addLoanGuards(QSqlDatabase& connection)
{
    // The guards as a new register has them, those still there made anew.
    const QStringList statements = schemaStatements(QStringLiteral(":/db/schema/sqlite.sql"));
    for (const QString& statement : statements) {
        if (!isLoanGuard(statement))
            continue;
        const QString name = statement.section(u' ', 2, 2);
        run(connection, statement.startsWith(QLatin1String("CREATE TRIGGER "))
                            ? QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name)
                            : QStringLiteral("DROP INDEX IF EXISTS %1").arg(statement.section(u' ', 3, 3)));
        run(connection, statement);
    }
}

} // namespace

void upgradeSqliteRegister(QSqlDatabase& connection)
{
    try {
        if (!lacksOf(connection).anything())
            return;
        // Taken for writing before looking again: a second copy of the program,
        // connecting at the same moment, waits and then finds the work done. All of
        // it or none: a register is never left with a history of loans without dates.
        run(connection, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            const Lacks lacks = lacksOf(connection);
            if (lacks.loanDates)
                addLoanDates(connection);
            if (lacks.dueDates)
                addDueDates(connection);
            // Before the history: a history made now takes the copy with each loan.
            if (lacks.loanCopies)
                addLoanCopies(connection);
            if (lacks.history)
                addHistory(connection);
            if (lacks.historyCopies)
                addHistoryCopies(connection);
            if (lacks.copies)
                addCopies(connection);
            if (lacks.stock)
                addStockRegisters(connection);
            if (lacks.joinDates)
                addJoinDates(connection);
            if (lacks.loanGuards)
                addLoanGuards(connection);
            // Last: its triggers list the loans' and the members' columns as the steps
            // above left them.
            if (lacks.changeLog || lacks.loanCopies || lacks.joinDates)
                makeSqliteChangeLog(connection);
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
