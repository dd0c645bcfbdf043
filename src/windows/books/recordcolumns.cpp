/*
 * Turns a list of book ids into rows of catalogue text, one row per id. The ids are read as
 * numbers and queried in batches; for each batch one query object runs three statements in turn,
 * for the records, the subject headings and the further authors, and each fills a hash keyed by
 * book id. A last pass over the ids builds the rows from the hashes, so the order of the answer
 * never depends on the database. Captions and cells are parallel lists matched by position alone
 * and must be changed together.
 */
#include "books/recordcolumns.h"

#include "db/database.h"
#include "db/query.h"
#include "rules/cataloguerecord.h"

#include <QHash>

#include <cstdint>

namespace bookrecord {

namespace {

// Ids a statement reads: few round trips, well within what an engine binds.
constexpr qsizetype idsPerStatement = 100;

// Each value stands at the position of its caption in recordCaptions(), so a field added or moved
// here needs the same there. An empty list joins to an empty cell.
QStringList cellsOf(const rules::RecordDescription& record, const QStringList& headings,
                    const QStringList& furtherAuthors)
{
    return {furtherAuthors.join(QStringLiteral("; ")),
            record.isbn,
            record.issn,
            record.alcim,
            record.parhuzamoscim,
            record.szerzosegikozles,
            record.kiadasjelzes,
            record.kiadashelye,
            record.terjedelem,
            record.meret,
            record.sorozat,
            record.sorozatszam,
            record.nyelv,
            headings.join(QStringLiteral("; ")),
            record.eto,
            record.megjegyzes,
            record.dokumentumtipus};
}

// "(:k0,:k1,…)", a marker for each of so many ids.
QString idMarkers(std::size_t count)
{
    // A count of 3 gives "(:k0,:k1,:k2)". The caller's loop runs only while ids remain, so the
    // count is at least 1 and the brackets are never empty.
    QStringList markers;
    for (std::size_t index = 0; index < count; ++index)
        markers.append(QStringLiteral(":k%1").arg(index));
    return QStringLiteral("(%1)").arg(markers.join(u','));
}

// The ids from the first to the markers; once the statement's text is whole, which
// a line added to it would let go.
void bindIds(db::Query& query, const std::vector<std::int32_t>& ids, std::size_t first, std::size_t count)
{
    // Markers start again at k0 in every batch while the ids go on from first: in the second
    // batch, first is 100 and k0 takes ids[100].
    for (std::size_t index = 0; index < count; ++index)
        query.bindInteger(QStringLiteral("k%1").arg(index), ids[first + index]);
}

} // namespace

// The length of this list is also the width of the blank row recordCells() gives for an id without
// a record.
QStringList recordCaptions()
{
    return {
        QStringLiteral("további szerzők"),
        QStringLiteral("ISBN"),
        QStringLiteral("ISSN"),
        QStringLiteral("alcím"),
        QStringLiteral("párhuzamos cím"),
        QStringLiteral("szerzőségi közlés"),
        QStringLiteral("kiadásjelzés"),
        QStringLiteral("kiadás helye"),
        QStringLiteral("terjedelem"),
        QStringLiteral("méret"),
        QStringLiteral("sorozat"),
        QStringLiteral("sorozatszám"),
        QStringLiteral("nyelv"),
        QStringLiteral("tárgyszavak"),
        QStringLiteral("ETO"),
        QStringLiteral("megjegyzések"),
        QStringLiteral("dokumentumtípus"),
    };
}

QList<QStringList> recordCells(db::Database& database, const QStringList& ids)
{
    // Ids that are not whole numbers are kept out of the statements only; the last loop still
    // gives each of them a row, so rows and ids stay paired.
    std::vector<std::int32_t> books;
    for (const QString& id : ids) {
        bool whole = false;
        const int book = id.toInt(&whole);
        if (whole)
            books.push_back(book);
    }
    QHash<std::int32_t, rules::RecordDescription> records;
    QHash<std::int32_t, QStringList> headings;
    QHash<std::int32_t, QStringList> furtherAuthors;
    db::Query query(QStringLiteral("konyvrekordok"), database.name());
    for (std::size_t first = 0; first < books.size(); first += idsPerStatement) {
        // The last batch takes what is left: 250 ids go in batches of 100, 100 and 50.
        const std::size_t count = std::min<std::size_t>(idsPerStatement, books.size() - first);
        query.clear();
        query.add(QStringLiteral("Select konyvazon,%1 from tkonyvek where konyvazon in")
                      .arg(rules::descriptionColumns().join(u',')));
        query.add(idMarkers(count));
        bindIds(query, books, first, count);
        for (query.open(); !query.eof(); query.next())
            records.insert(query.fieldInteger(QStringLiteral("konyvazon")), rules::rowDescription(query));
        query.close();
        query.clear();
        query.add(QStringLiteral("Select konyv,targyszo from ttargyszavak where konyv in"));
        query.add(idMarkers(count));
        // The headings are appended as they arrive, so this order is the one they have in the
        // joined cell.
        query.add(QStringLiteral("order by konyv,sorszam"));
        bindIds(query, books, first, count);
        for (query.open(); !query.eof(); query.next())
            headings[query.fieldInteger(QStringLiteral("konyv"))].append(query.fieldText(QStringLiteral("targyszo")));
        query.close();
        query.clear();
        // The inner join brings the name along with the link, so a link whose author is not in
        // tszerzo adds nothing.
        query.add(QStringLiteral("Select t.konyv,s.nev from ttovabbiszerzok t join tszerzo s on s.szerzoazon=t.szerzo "
                                 "where t.konyv in"));
        query.add(idMarkers(count));
        query.add(QStringLiteral("order by t.konyv,t.sorszam"));
        bindIds(query, books, first, count);
        for (query.open(); !query.eof(); query.next())
            furtherAuthors[query.fieldInteger(QStringLiteral("konyv"))].append(
                query.fieldText(QStringLiteral("nev")).trimmed());
        query.close();
    }
    QList<QStringList> cells;
    cells.reserve(ids.size());
    for (const QString& id : ids) {
        bool whole = false;
        const int book = id.toInt(&whole);
        // A failed toInt() leaves 0 in book, so whole is checked first, or such text would be
        // looked up as book 0.
        const auto record = whole ? records.constFind(book) : records.cend();
        // The record alone decides whether the row is blank. A book without headings or further
        // authors gets empty lists from value(), which adds no entry to the hash.
        cells.append(record == records.cend() ? QStringList(recordCaptions().size(), QString())
                                              : cellsOf(*record, headings.value(book), furtherAuthors.value(book)));
    }
    return cells;
}

} // namespace bookrecord
