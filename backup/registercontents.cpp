/*
 * Lists the tables whose rows are counted, and measures the open register by them. currentCounts
 * takes each table's number of rows and highest id; addedSince uses such an id to find the rows
 * that came later, and countsText puts counts into words. A table not marked as always present is
 * looked for by its columns first, so a register without it can still be counted.
 */
#include "backup/registercontents.h"

#include "db/database.h"
#include "db/migrations.h"
#include "db/query.h"
#include "db/sqliteschema.h"

#include <QSqlRecord>

namespace backup {

namespace {

QString joined(const QStringList& parts)
{
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Built at the first call and kept until the program ends, so the reference stays valid.
// currentCounts keeps this order.
const std::vector<CountedTable>& countedTables()
{
    static const std::vector<CountedTable> tables {
        {QStringLiteral("tkonyvek"), QStringLiteral("konyvazon"), QStringLiteral("könyv"), QStringLiteral("Könyvek"),
            true},
        {QStringLiteral("tpeldany"), QStringLiteral("peldanyazon"), QStringLiteral("példány"),
            QStringLiteral("Példányok"), false},
        {QStringLiteral("tagok"), QStringLiteral("tagazon"), QStringLiteral("tag"), QStringLiteral("Tagok"), true},
        {QStringLiteral("tkolcsonzes"), QStringLiteral("kolcsazon"), QStringLiteral("kölcsönzés"),
            QStringLiteral("Kölcsönzések"), true},
    };
    return tables;
}

const QStringList& registerTables()
{
    static const QStringList tables = db::baselineTables();
    return tables;
}

qint64 knownRegisterFormat()
{
    return db::sqliteProgramVersion();
}

// Counts of 120 for tkonyvek and 8 for tagok give "120 könyv, 8 tag". Zero counts are written out
// too; a table that is not in countedTables is passed over.
QString countsText(const RegisterCounts& counts)
{
    QStringList parts;
    for (const TableCount& count : counts) {
        for (const CountedTable& table : countedTables()) {
            if (table.table == count.table)
                parts.append(QStringLiteral("%1 %2").arg(count.rows).arg(table.word));
        }
    }
    return joined(parts);
}

RegisterCounts currentCounts(db::Database& database)
{
    RegisterCounts counts;
    for (const CountedTable& table : countedTables()) {
        if (!table.always && columnsOf(database, table.table).isEmpty())
            continue;
        // The names are the program's own, never the user's.
        db::Query query(QStringLiteral("counts"));
        // max gives null on an empty table; coalesce makes it 0, an id below the first row's as
        // long as ids are positive.
        query.add(QStringLiteral("select count(*) as sorok, coalesce(max(%1), 0) as utolso from %2")
                      .arg(table.idColumn, table.table));
        query.open();
        counts.push_back(
            {table.table, query.fieldInteger(QStringLiteral("sorok")), query.fieldInteger(QStringLiteral("utolso"))});
    }
    return counts;
}

// With a last id of 40 and rows 39, 41 and 42 now in the table, two count as added. Changes and
// deletions do not show here, and tables with nothing new are left out, so an empty text means no
// table has a row past its kept id.
QString addedSince(db::Database& database, const RegisterCounts& backup)
{
    QStringList parts;
    for (const TableCount& kept : backup) {
        for (const CountedTable& table : countedTables()) {
            if (table.table != kept.table || (!table.always && columnsOf(database, table.table).isEmpty()))
                continue;
            db::Query query(QStringLiteral("addedSince"));
            query.add(
                QStringLiteral("select count(*) as sorok from %1 where %2 > :utolso").arg(table.table, table.idColumn));
            query.bindInteger(QStringLiteral("utolso"), std::int32_t(kept.lastId));
            query.open();
            const int added = query.fieldInteger(QStringLiteral("sorok"));
            if (added > 0)
                parts.append(QStringLiteral("%1 %2").arg(added).arg(table.word));
        }
    }
    return joined(parts);
}

} // namespace backup
