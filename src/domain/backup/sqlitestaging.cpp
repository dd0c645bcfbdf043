#include "backup/sqlitestaging.h"

#include "backup/backupfile.h"
#include "backup/sqlitefile.h"
#include "backup/sqliteschema.h"
#include "core/failure.h"
#include "db/aliases.h"
#include "db/sqlitedriver.h"
#include "db/sqliteschema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace backup {

namespace {

// The backup's copy brought to the program's version by the steps it lacks, as the
// program would bring the register at its next connect: what it carries of its own
// stays, and is found by the comparison after; its change log's triggers are made
// anew. A copy whose steps fail is refused: its schema is no version's of the program.
void upgradeCopy(const QString& backupFile, const QString& copy)
{
    const QString connectionName = QStringLiteral("mentes-frissitese-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failed;
    {
        const db::SqliteDriver driver(
            db::Alias{QStringLiteral("mentes"), QStringLiteral("sqlite"), {{QStringLiteral("file"), copy}}, {}});
        QSqlDatabase connection = QSqlDatabase::addDatabase(driver.qtDriverName(), connectionName);
        driver.configure(connection, {});
        try {
            if (!connection.open())
                throw Failure(driver.connectFailure(connection.lastError()));
            driver.migrate(connection, {});
        } catch (const Failure& failure) {
            failed = failure.message();
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!failed.isEmpty())
        throw refusedRestore(
            backupFile,
            QStringLiteral("a program egy régebbi változatának mentése, de nem alakítható át a mostanira (%1)")
                .arg(failed));
}

void copyRows(const QString& backupFile, const SqliteFile& staged)
{
    // The rows go in as they were: no change log of a restore, no history of it.
    QStringList triggers;
    QStringList made;
    staged.forEachRow(QStringLiteral("select name, sql from sqlite_master where type = 'trigger'"),
                      [&](const QList<QByteArray>& row) {
                          triggers.append(QString::fromUtf8(row.at(0)));
                          made.append(QString::fromUtf8(row.at(1)));
                      });
    const QStringList tables = staged.texts(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\'"));
    // A full-text table's rows go in through the table itself, their ids with them, and
    // its index is made anew from them; the tables the index is kept in are its own.
    const QStringList shadows =
        staged.texts(QStringLiteral("select name from pragma_table_list where type = 'shadow'"));
    const QStringList virtuals =
        staged.texts(QStringLiteral("select name from pragma_table_list where type = 'virtual'"));
    staged.run("BEGIN IMMEDIATE");
    for (const QString& trigger : triggers)
        staged.run(QStringLiteral("DROP TRIGGER %1").arg(quotedName(trigger)).toUtf8().constData());
    for (const QString& table : tables) {
        if (shadows.contains(table))
            continue;
        QStringList columns;
        if (virtuals.contains(table))
            columns.append(QStringLiteral("rowid"));
        staged.forEachRow(
            QStringLiteral("select name from pragma_table_info(%1)").arg(quotedName(table)),
            [&](const QList<QByteArray>& row) { columns.append(quotedName(QString::fromUtf8(row.at(0)))); });
        const QString list = columns.join(QStringLiteral(", "));
        try {
            staged.run(QStringLiteral("DELETE FROM main.%1; INSERT INTO main.%1 (%2) SELECT %2 FROM mentes.%1")
                           .arg(quotedName(table), list)
                           .toUtf8()
                           .constData());
        } catch (const Failure& failure) {
            staged.run("ROLLBACK");
            throw refusedRestore(backupFile,
                                 QStringLiteral("a(z) %1 tábla sorai megszegik a nyilvántartás szabályait (%2)")
                                     .arg(table, failure.message()));
        }
    }
    // An id freed by a delete before the backup stays unused after it.
    staged.run("UPDATE main.sqlite_sequence SET seq = max(seq, coalesce((SELECT b.seq FROM mentes.sqlite_sequence b "
               "WHERE b.name = main.sqlite_sequence.name), 0)); "
               "INSERT INTO main.sqlite_sequence (name, seq) SELECT b.name, b.seq FROM mentes.sqlite_sequence b "
               "WHERE b.name NOT IN (SELECT name FROM main.sqlite_sequence) "
               "AND b.name IN (SELECT name FROM main.sqlite_master WHERE type = 'table')");
    for (const QString& statement : made)
        staged.run(statement.toUtf8().constData());
    staged.run("COMMIT");
}

} // namespace

QString stageSqliteRestore(const QString& backupFile, const QString& folder)
{
    const QString copy = QDir(folder).filePath(QStringLiteral("mentes.sqlite"));
    QFile::remove(copy);
    if (!QFile::copy(backupFile, copy))
        throw refusedRestore(backupFile, QStringLiteral("nem olvasható"));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A backup of the program's version is compared as it is: bringing it up to date
    // would make its change log's triggers anew and hide the ones it carries.
    if (SqliteFile(copy, SqliteFile::Mode::ReadOnly).number(QStringLiteral("pragma user_version"))
        != db::sqliteProgramVersion())
        upgradeCopy(backupFile, copy);

    const Schema program = programSchema();
    const QStringList differences = differencesFrom(program, schemaOf(SqliteFile(copy, SqliteFile::Mode::ReadOnly)));
    if (!differences.isEmpty())
        throw refusedRestore(
            backupFile, QStringLiteral("a szerkezete nem a programé: %1").arg(differences.join(QStringLiteral("; "))));

    const QString staged = QDir(folder).filePath(QStringLiteral("visszaallitando.sqlite"));
    QFile::remove(staged);
    makeNewSqliteRegister(staged);
    const SqliteFile register_(staged, SqliteFile::Mode::ReadWrite);
    register_.attach(copy, QStringLiteral("mentes"));
    copyRows(backupFile, register_);
    register_.run("DETACH DATABASE mentes");
    return staged;
}

} // namespace backup
