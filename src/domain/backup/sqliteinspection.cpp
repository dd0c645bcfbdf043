/*
 * Decides whether a backup can be restored and counts its rows, going from cheap checks to costly
 * ones: the file exists, opens, lists its tables, is intact, has the required tables and is of a
 * known format. With Check::Integrity a trial staging follows before the counting. The first check
 * that fails ends the inspection with a refusal, and engine errors on the backup's connection pass
 * through read, which words them by SQLite's code.
 */
#include "backup/sqliteinspection.h"

#include "backup/backupfile.h"
#include "backup/sqlitefile.h"
#include "backup/sqlitestaging.h"
#include "core/failure.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>

namespace backup {

namespace {

// The engine's failures on the file, in the librarian's words.
template <typename Reading>
auto read(const QString& file, const std::optional<SqliteFile>& opened, Reading reading)
{
    try {
        return reading();
    } catch (const Failure& failure) {
        // While the opening itself fails the optional is still empty and there is no connection to
        // ask, so SQLITE_CANTOPEN stands in and leads to the general "nem olvasható" wording.
        const int code = opened ? opened->lastCode() : SQLITE_CANTOPEN;
        if (code == SQLITE_CORRUPT)
            throw refusedRestore(file, QStringLiteral("a fájl sérült (%1)").arg(failure.message()));
        if (code == SQLITE_NOTADB)
            throw refusedRestore(
                file, QStringLiteral("nem SQLite-adatbázis, így vendira-mentés sem (%1)").arg(failure.message()));
        throw refusedRestore(file, QStringLiteral("nem olvasható (%1)").arg(failure.message()));
    }
}

} // namespace

RegisterCounts inspectSqliteBackup(const QString& file, Check check)
{
    if (!QFileInfo(file).isFile())
        throw refusedRestore(file, QStringLiteral("nincs ilyen fájl"));
    std::optional<SqliteFile> backup;
    read(file, backup, [&] { backup.emplace(file, SqliteFile::Mode::ReadOnly); });
    // The first read finds out whether the file is a database at all.
    const QStringList tables = read(file, backup, [&] {
        return backup->texts(QStringLiteral("select name from sqlite_master where type = 'table'"));
    });
    if (check == Check::Integrity) {
        const QStringList problems =
            read(file, backup, [&] { return backup->texts(QStringLiteral("pragma integrity_check")); });
        if (problems != QStringList{QStringLiteral("ok")})
            throw refusedRestore(
                file, QStringLiteral("a fájl sérült (%1)").arg(problems.mid(0, 3).join(QStringLiteral("; "))));
    }
    for (const QString& table : registerTables()) {
        if (!tables.contains(table))
            throw refusedRestore(file,
                                 QStringLiteral("nem vendira-nyilvántartás, hiányzik belőle a(z) %1 tábla").arg(table));
    }
    // An older format passes here, and so does 0, which SQLite gives where the version was never
    // set; only a newer one is refused.
    const qint64 format = read(file, backup, [&] { return backup->number(QStringLiteral("pragma user_version")); });
    if (format > knownRegisterFormat())
        throw refusedRestore(file,
                             QStringLiteral("a program egy újabb változatával készült (%1. formátum), ez a változat "
                                            "nem ismeri")
                                 .arg(format));
    if (check == Check::Integrity) {
        // The staged register is thrown away with the folder at the end of this block. It is made
        // for the refusals it can raise, on the schema or on rows that break a table's rules.
        const QTemporaryDir work;
        stageSqliteRestore(file, work.path());
    }
    RegisterCounts counts;
    for (const CountedTable& table : countedTables()) {
        // A table the backup lacks is left out of the counts, not reported as zero.
        if (!tables.contains(table.table))
            continue;
        counts.push_back(read(file, backup, [&] {
            return TableCount{table.table, backup->number(QStringLiteral("select count(*) from %1").arg(table.table))};
        }));
    }
    return counts;
}

} // namespace backup
