/*
 * Holds the list of tables whose rows are told to the librarian, and counts and words them by it.
 * The order of countedTables is the order currentCounts returns, and countsText keeps the order of
 * the counts it is given.
 */
#include "backup/registercontents.h"

#include "db/database.h"
#include "db/migrations.h"
#include "db/query.h"
#include "db/sqliteschema.h"

namespace backup {

namespace {

QString joined(const QStringList& parts)
{
    return parts.join(QStringLiteral(", "));
}

} // namespace

const std::vector<CountedTable>& countedTables()
{
    static const std::vector<CountedTable> tables{
        {QStringLiteral("tkonyvek"), QStringLiteral("könyv"), QStringLiteral("Könyvek"), true},
        {QStringLiteral("tpeldany"), QStringLiteral("példány"), QStringLiteral("Példányok"), false},
        {QStringLiteral("tagok"), QStringLiteral("tag"), QStringLiteral("Tagok"), true},
        {QStringLiteral("tkolcsonzes"), QStringLiteral("kölcsönzés"), QStringLiteral("Kölcsönzések"), true},
    };
    return tables;
}

const QStringList& registerTables()
{
    // Asked for once, at the first call, and kept for the program's life, so the returned
    // reference stays valid.
    static const QStringList tables = db::baselineTables();
    return tables;
}

qint64 knownRegisterFormat()
{
    return db::sqliteProgramVersion();
}

QString countsText(const RegisterCounts& counts)
{
    QStringList parts;
    for (const TableCount& count : counts) {
        for (const CountedTable& table : countedTables()) {
            // A count whose table is not in the list adds nothing to the text; a count of 0 is
            // still told, as "0 tag".
            if (table.table == count.table)
                parts.append(QStringLiteral("%1 %2").arg(count.rows).arg(table.word));
        }
    }
    return joined(parts);
}

RegisterCounts currentCounts(db::Database& database)
{
    RegisterCounts counts;
    // The always flag is not consulted here: the connected register is expected to have the
    // copies' table too.
    for (const CountedTable& table : countedTables()) {
        // The names are the program's own, never the user's.
        db::Query query(QStringLiteral("counts"), database.name());
        query.add(QStringLiteral("select count(*) as sorok from %1").arg(table.table));
        query.open();
        counts.push_back({table.table, query.fieldInteger(QStringLiteral("sorok"))});
    }
    return counts;
}

} // namespace backup
