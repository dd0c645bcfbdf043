/*
 * Reduces a register or a backup to a hash for each row, keyed by table and id, and tells from two
 * such maps what a restore would lose. SQLite files are read with selects over a given set of
 * columns, PostgreSQL dumps line by line from their COPY blocks. The two readers build the hashed
 * bytes differently, so both sides given to lostByRestore must come from the same reader, and for
 * SQLite with the same columns.
 */
#include "backup/registerrows.h"

#include "backup/sqlitefile.h"

#include <QHash>
#include <QRegularExpression>

namespace backup {

namespace {

const QString changeLog = QStringLiteral("tnaplo");

// The word for one row of a table, as the question names what it loses.
QString rowWord(const QString& table)
{
    static const std::map<QString, QString> words{
        {QStringLiteral("tkonyvek"), QStringLiteral("könyv")},
        {QStringLiteral("tszerzo"), QStringLiteral("szerző")},
        {QStringLiteral("kiado"), QStringLiteral("kiadó")},
        {QStringLiteral("tagok"), QStringLiteral("tag")},
        {QStringLiteral("tkolcsonzes"), QStringLiteral("kölcsönzés")},
        {QStringLiteral("tpeldany"), QStringLiteral("példány")},
        {QStringLiteral("tkolcsonzes_elozmeny"), QStringLiteral("visszahozott kölcsönzés")},
        {QStringLiteral("ttorlesijegyzek"), QStringLiteral("törlési jegyzék")},
        {QStringLiteral("ttorlesijegyzek_tetel"), QStringLiteral("törölt példány")},
        {QStringLiteral("tellenorzes"), QStringLiteral("állományellenőrzés")},
        {QStringLiteral("tellenorzes_latott"), QStringLiteral("ellenőrzött leltári szám")},
        {QStringLiteral("telojegyzes"), QStringLiteral("előjegyzés")},
        {QStringLiteral("tertesitesek"), QStringLiteral("e-mail értesítés")},
    };
    const auto word = words.find(table);
    // A table without a word of its own is still told, by its name: "3 sor (name)".
    return word != words.end() ? word->second : QStringLiteral("sor (%1)").arg(table);
}

// The tables in the order the librarian knows them: the catalogue, members and loans
// first, as the counts are told.
int rank(const QString& table)
{
    static const QStringList first{QStringLiteral("tkonyvek"),    QStringLiteral("tpeldany"), QStringLiteral("tagok"),
                                   QStringLiteral("tkolcsonzes"), QStringLiteral("tszerzo"),  QStringLiteral("kiado")};
    // Tables not in the list all share rank 6, after the listed ones.
    const int at = int(first.indexOf(table));
    return at < 0 ? int(first.size()) : at;
}

} // namespace

TableColumns sqliteColumns(const QString& file)
{
    const SqliteFile opened(file, SqliteFile::Mode::ReadOnly);
    TableColumns columns;
    for (const QString& table : opened.texts(QStringLiteral(
             "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name"))) {
        if (table == changeLog)
            continue;
        QStringList names;
        int keys = 0;
        bool integerKey = false;
        opened.forEachRow(
            QStringLiteral("select name, pk, type from pragma_table_info(%1) order by cid").arg(quotedName(table)),
            [&](const QList<QByteArray>& row) {
                // SQLite gives pk as 0 for a plain column and as the position within the key, from
                // 1, for a key column.
                const bool key = row.at(1).toInt() > 0;
                keys += key ? 1 : 0;
                if (key) {
                    integerKey = row.at(2).compare("INTEGER", Qt::CaseInsensitive) == 0;
                    // The key goes to the front wherever it stands in the table, because
                    // sqliteRows takes the first value as the row's id: columns nev, azon (key),
                    // cim become azon, nev, cim.
                    names.prepend(QString::fromUtf8(row.at(0)));
                } else {
                    names.append(QString::fromUtf8(row.at(0)));
                }
            });
        // Rows are mapped by a single qint64, so tables with a compound key, a key of another type
        // or none are left out of the comparison.
        if (keys == 1 && integerKey)
            columns[table] = names;
    }
    return columns;
}

RegisterRows sqliteRows(const QString& file, const TableColumns& columns)
{
    const SqliteFile opened(file, SqliteFile::Mode::ReadOnly);
    RegisterRows rows;
    const TableColumns kept = sqliteColumns(file);
    for (const auto& [table, names] : columns) {
        const auto found = kept.find(table);
        // A table the file lacks, or keeps under another key column, gets no entry, and
        // lostByRestore then counts all the register's rows of it as new.
        if (found == kept.end() || found->second.value(0) != names.value(0))
            continue;
        QStringList selected;
        // Selecting null for a missing column keeps the values in their places and hashes as a
        // stored null does.
        for (const QString& name : names)
            selected.append(found->second.contains(name) ? quotedName(name) : QStringLiteral("null"));
        TableRows& into = rows[table];
        opened.forEachRow(
            QStringLiteral("select %1 from %2").arg(selected.join(QStringLiteral(", ")), quotedName(table)),
            [&](const QList<QByteArray>& row) {
                // Every value is closed by a tab and a null is written as backslash N, so a null
                // differs from an empty text, and "ab", "c" from "a", "bc".
                QByteArray content;
                for (const QByteArray& value : row)
                    content += value.isNull() ? QByteArray("\\N\t") : value + '\t';
                into[row.at(0).toLongLong()] = qHash(content, 0);
            });
    }
    return rows;
}

RegisterRows copyBlockRows(const QByteArray& dump)
{
    RegisterRows rows;
    // The name is matched lazily so that the optional suffix is split off: "COPY public.tagok_adat
    // (" gives "tagok", where a greedy match would keep "tagok_adat".
    static const QRegularExpression copyStart(QStringLiteral("^COPY (?:\\S+\\.)?\"?(\\w+?)(?:_adat)?\"? "));
    TableRows* current = nullptr;
    for (const QByteArray& line : dump.split('\n')) {
        // Inside a block, only the end marker is special; a row is taken before the test for "COPY
        // ", so data that begins with that word does not start a new block.
        if (current && line == "\\.") {
            current = nullptr;
        } else if (current) {
            (*current)[line.left(line.indexOf('\t')).toLongLong()] = qHash(line, 0);
        } else if (line.startsWith("COPY ")) {
            const QRegularExpressionMatch match = copyStart.match(QString::fromUtf8(line));
            // For the change log current stays null, and its lines are passed over.
            if (match.hasMatch() && match.captured(1) != changeLog)
                current = &rows[match.captured(1)];
        }
    }
    return rows;
}

QString lostByRestore(const RegisterRows& now, const RegisterRows& backup)
{
    std::vector<std::pair<QString, const TableRows*>> tables;
    for (const auto& [table, rows] : now)
        tables.emplace_back(table, &rows);
    // A stable sort keeps tables of equal rank in the map's order, by name.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const auto& one, const auto& other) { return rank(one.first) < rank(other.first); });
    QStringList added;
    QStringList changed;
    static const TableRows none;
    for (const auto& [table, rows] : tables) {
        const auto kept = backup.find(table);
        const TableRows& backupRows = kept == backup.end() ? none : kept->second;
        qint64 newRows = 0;
        qint64 otherRows = 0;
        // Only the register's rows are walked, since a row found only in the backup is no loss.
        // With rows 1, 2, 3 now and 1, a different 2, and 4 in the backup, row 3 is new, row 2 is
        // changed and 4 is not told.
        for (const auto& [id, hash] : *rows) {
            const auto there = backupRows.find(id);
            if (there == backupRows.end())
                ++newRows;
            else if (there->second != hash)
                ++otherRows;
        }
        if (newRows > 0)
            added.append(QStringLiteral("%1 %2").arg(newRows).arg(rowWord(table)));
        if (otherRows > 0)
            changed.append(QStringLiteral("%1 %2").arg(otherRows).arg(rowWord(table)));
    }
    QStringList parts;
    // The closing word stands once, after all its tables: "2 könyv, 1 tag felvétele, 1 kiadó
    // módosítása".
    if (!added.isEmpty())
        parts.append(added.join(QStringLiteral(", ")) + QStringLiteral(" felvétele"));
    if (!changed.isEmpty())
        parts.append(changed.join(QStringLiteral(", ")) + QStringLiteral(" módosítása"));
    return parts.join(QStringLiteral(", "));
}

} // namespace backup
