/*
 * Brings an SQLite register to the program's newest schema version and refuses one that is newer.
 * The version is read from the file's user_version or, where that is 0, inferred from the tables
 * present. The migration then runs each step above that version, makes the change log's triggers
 * again and writes the new number, all in one transaction, so a failed step leaves the file as it
 * was. The check at connect starts this work only when the number differs from the newest, and
 * turns a failed migration into a sentence for the user.
 */
#include "db/sqliteschema.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "db/migrations.h"
#include "db/schema.h"
#include "db/sqlitechangelog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <vector>

namespace db {

namespace {

// SqliteDriver::schemaFolder() returns the same path; the two have to change together.
const QString folder = QStringLiteral(":/db/schema/sqlite");

// A statement of a step that names a logged table and its id column rather than
// writing out its triggers: they are made from the columns the table has at the end.
const QString loggedMarker = QStringLiteral("NAPLÓZOTT ");

QSqlQuery run(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        throw Failure(engineMessage(query.lastError()));
    return query;
}

// The first cell as a number; no row, or a null, gives 0, which callers read as "none" or "not
// numbered".
int number(QSqlDatabase& connection, const QString& select)
{
    QSqlQuery query = run(connection, select);
    return query.next() ? query.value(0).toInt() : 0;
}

// A register made before there was a number: the generation its tables show, each
// generation's mark in its order, the first one missing ending the count. The
// program's upgrade always went all the way, so a file holds one generation whole.
int recognisedVersion(QSqlDatabase& connection)
{
    // No tables at all is version 0, so every step runs; tables without tkolcsonzes are refused
    // further down instead, so another program's file is not migrated.
    if (number(connection, QStringLiteral("select count(*) from sqlite_master where type = 'table'")) == 0)
        return 0;
    QSqlQuery query =
        run(connection,
            QStringLiteral("select (select count(*) from sqlite_master where type = 'table' and name = 'tkolcsonzes'), "
                           "(select count(*) from pragma_table_info('tkolcsonzes') where name = 'kolcsdatum'), "
                           "(select count(*) from pragma_table_info('tkolcsonzes') where name = 'hatarido') "
                           "* (select count(*) from sqlite_master where name = 'tkolcsonzes_elozmeny'), "
                           "(select count(*) from sqlite_master where name = 'tnaplo'), "
                           "1, "
                           "(select count(*) from sqlite_master where name = 'tpeldany'), "
                           "(select count(*) from sqlite_master where name = 'ttorlesijegyzek'), "
                           "(select count(*) from pragma_table_info('tagok') where name = 'belepes')"));
    query.next();
    if (query.value(0).toInt() == 0)
        throw Failure(QStringLiteral("A nyilvántartás fájlja nem a program nyilvántartása: nincs benne a "
                                     "kölcsönzések táblája (tkolcsonzes)."));
    // A mark in column n means the register is at least version n + 1. With columns 1 to 3 found
    // and tpeldany (column 5) missing, the constant 1 in column 4 is passed too and the count
    // stops at 5; with every mark found it reaches 8. A new mark must go at the end, or the
    // versions shift.
    int version = 1;
    while (version < query.record().count() && query.value(version).toInt() != 0)
        ++version;
    return version;
}

std::vector<LoggedTable> loggedTablesUpTo(int version)
{
    std::vector<LoggedTable> tables;
    for (const MigrationStep& step : migrationSteps(folder)) {
        // Stopping here relies on the steps coming in rising order of their numbers.
        if (step.number > version)
            break;
        for (const QString& statement : schemaStatements(step.resource)) {
            if (!statement.startsWith(loggedMarker))
                continue;
            const QStringList words = statement.mid(loggedMarker.size()).split(u' ', Qt::SkipEmptyParts);
            if (words.size() != 2)
                throw Failure(QStringLiteral("%1: a logged table is named by its table and its id column: %2")
                                  .arg(step.name, statement));
            // A table named by two steps is listed twice, which does no harm: its triggers are
            // dropped before they are made.
            tables.push_back({words[0], words[1]});
        }
    }
    return tables;
}

void runStep(QSqlDatabase& connection, const MigrationStep& step)
{
    // The marker lines are not SQL and the engine would reject them; loggedTablesUpTo() reads them
    // instead.
    for (const QString& statement : schemaStatements(step.resource)) {
        if (!statement.startsWith(loggedMarker))
            run(connection, statement);
    }
}

// Judged by the engine's English words, so it depends on engineMessage() keeping them in the
// failure's text; anything unrecognised gets the general reason.
QString whyUnwritable(const QString& engineWords)
{
    if (engineWords.contains(QLatin1String("readonly"), Qt::CaseInsensitive)
        || engineWords.contains(QLatin1String("read-only"), Qt::CaseInsensitive))
        return QStringLiteral("a fájl csak olvasható");
    if (engineWords.contains(QLatin1String("locked"), Qt::CaseInsensitive)
        || engineWords.contains(QLatin1String("busy"), Qt::CaseInsensitive))
        return QStringLiteral("egy másik program éppen írja");
    return QStringLiteral("a fájl nem írható");
}

} // namespace

int sqliteProgramVersion()
{
    return newestVersion(folder);
}

int migrateSqliteRegister(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told)
{
    // The write lock is taken before the version is read, so no other program can migrate the file
    // between the reading and the steps. It stands outside the try because a failed BEGIN leaves
    // nothing to roll back.
    run(connection, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const int newest = newestVersion(folder);
        const int numbered = number(connection, QStringLiteral("pragma user_version"));
        const int version = numbered != 0 ? numbered : recognisedVersion(connection);
        if (version > newest)
            throw Failure(newerRegisterSentence(version, newest));
        // Compares the stored number, not the recognised version: a register recognised as newest
        // but still numbered 0 must go on to get its number.
        if (numbered == newest) {
            run(connection, QStringLiteral("COMMIT"));
            return 0;
        }
        int ran = 0;
        for (const MigrationStep& step : migrationSteps(folder)) {
            if (step.number <= version)
                continue;
            if (told)
                told(step);
            runStep(connection, step);
            ++ran;
        }
        // A register recognised by its tables is given its number even where it lacks
        // no step; its change log's triggers are made again with it.
        makeSqliteChangeLog(connection, loggedTablesUpTo(newest));
        // The number is part of the transaction, so a rollback takes it back together with the
        // steps.
        run(connection, QStringLiteral("pragma user_version = %1").arg(newest));
        run(connection, QStringLiteral("COMMIT"));
        return ran;
    } catch (const Failure&) {
        // The outcome is ignored so that the first failure is the one passed on.
        QSqlQuery(connection).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void checkSqliteRegister(QSqlDatabase& connection, const QString& file)
{
    const int newest = newestVersion(folder);
    const int numbered = number(connection, QStringLiteral("pragma user_version"));
    if (numbered == newest)
        return;
    if (numbered > newest)
        throw Failure(newerRegisterSentence(numbered, newest));
    // Used only to choose and fill the sentence below; the migration finds the version again under
    // its own lock. A file that is not a register fails here, outside the try, and keeps its own
    // message.
    const int version = numbered != 0 ? numbered : recognisedVersion(connection);
    try {
        migrateSqliteRegister(connection);
    } catch (const Failure& failure) {
        const QString why = whyUnwritable(failure.message());
        const QString sentence = version == 0
            ? QStringLiteral("A nyilvántartás (%1) nem hozható létre, mert %2.").arg(file, why)
            : QStringLiteral("A nyilvántartás (%1) a program egy régebbi változatával készült (%2. változat; ez a "
                             "program a %3. változatot használja), és most nem alakítható át, mert %4: próbálja "
                             "újra, amikor a fájl írható.")
                  .arg(file)
                  .arg(version)
                  .arg(newest)
                  .arg(why);
        throw Failure(sentence + QStringLiteral("\n\n") + failure.message());
    }
}

} // namespace db
