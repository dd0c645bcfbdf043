/*
 * Searches the readers' catalogue and reads the titles found, with their authors, subjects and
 * copies. A search is turned into a table, a condition and an order, from which both the count and
 * the page of ids are made; the values are bound afterwards under the same markers. The records
 * are then read id by id through four queries that are kept for the whole page. SQLite and
 * PostgreSQL take different statements for words, so the code that writes a condition and the code
 * that binds it must branch alike.
 */
#include "publiccatalogue/publicrecords.h"

#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"
#include "db/transaction.h"
#include "publiccatalogue/searchpatterns.h"
#include "rules/copystate.h"
#include "rules/loandates.h"

namespace publiccatalogue {

namespace {

// The search table's columns a basis of words reads.
QStringList textColumns(Basis basis)
{
    switch (basis) {
    case Basis::Author:
        return {QStringLiteral("szerzo")};
    case Basis::Title:
        return {QStringLiteral("cim")};
    case Basis::Subject:
        return {QStringLiteral("targyszo")};
    // The search over all four columns. Isbn and Year would land here too, but searchOf and
    // bindCondition deal with them before the columns are asked for.
    default:
        return {QStringLiteral("cim"), QStringLiteral("szerzo"), QStringLiteral("targyszo"), QStringLiteral("egyeb")};
    }
}

// The full-text query of the indexed words, each in the basis' columns; empty when
// every word is short.
QString matchQuery(const ReaderSearch& search)
{
    const QStringList columns = textColumns(search.basis);
    // A single column is put before each phrase: two indexed words searched by title give "cim : "
    // and the first phrase, AND, "cim : " and the second. Without a filter a phrase may match in
    // any indexed column.
    const QString filter = columns.size() == 1 ? columns.front() + QStringLiteral(" : ") : QString();
    QStringList phrases;
    for (const QString& word : search.words)
        if (indexed(word))
            phrases.append(filter + phrase(word));
    return phrases.join(QStringLiteral(" AND "));
}

// The words' condition over the search table and the values it names; the markers
// are numbered, never made of what was typed. On SQLite the indexed words are one
// full-text query, a short word a search of the row's texts; on PostgreSQL each word
// a pattern over the trigram indexes, folded as the table's texts were.
QString wordsCondition(const ReaderSearch& search, bool sqlite)
{
    const QStringList columns = textColumns(search.basis);
    QStringList parts;
    // The match clause is written only when there is a phrase to bind to it; bindCondition makes
    // the same test, so marker and value come and go together.
    if (sqlite && !matchQuery(search).isEmpty())
        parts.append(QStringLiteral("tkatalogus_szoveg match :kifejezes"));
    // A marker takes its number from the word's place in the search, and words covered by the
    // match leave gaps. On SQLite, a long word followed by a short one gives :kifejezes and :szo2,
    // with no :szo1.
    for (int index = 0; index < search.words.size(); ++index) {
        if (sqlite && indexed(search.words[index]))
            continue;
        // The table goes by its full name on SQLite and as s on PostgreSQL, which must agree with
        // the table part in searchOf.
        parts.append(wordInColumns(sqlite ? QStringLiteral("tkatalogus_szoveg") : QStringLiteral("s"), columns,
                                   index + 1, sqlite));
    }
    return parts.join(QStringLiteral(" and "));
}

// Holds for each basis other than the two that are looked up in tkonyvek directly.
bool byWords(const ReaderSearch& search)
{
    return search.basis != Basis::Isbn && search.basis != Basis::Year;
}

// The statement's table and condition; the records' identifier column is konyvazon.
struct Search {
    QString from;
    QString where;
    QString order;
};

// Each order ends in the title's id. Titles that sort alike would otherwise have no fixed order,
// and one could show on two pages while another showed on none.
Search searchOf(const ReaderSearch& search, bool sqlite)
{
    if (search.basis == Basis::Isbn)
        return {QStringLiteral("tkonyvek k"), QStringLiteral("k.isbn = :isbn"), QStringLiteral("k.cim, k.konyvazon")};
    if (search.basis == Basis::Year)
        return {QStringLiteral("tkonyvek k"), QStringLiteral("k.kiadev between :tol and :ig"),
                QStringLiteral("k.cim, k.konyvazon")};
    // The rowid of SQLite's search table is the title's konyvazon, so the join brings in the
    // title's row to sort by.
    if (sqlite)
        return {QStringLiteral("tkatalogus_szoveg join tkonyvek k on k.konyvazon = tkatalogus_szoveg.rowid"),
                wordsCondition(search, true), QStringLiteral("k.cim, k.konyvazon")};
    // PostgreSQL needs no join: the search table has the id in konyv and a column of its own to
    // sort by.
    return {QStringLiteral("tkatalogus_szoveg s"), wordsCondition(search, false), QStringLiteral("s.rendezo, s.konyv")};
}

QString countStatement(const ReaderSearch& search, bool sqlite)
{
    // The count needs no title's row beside the search table's.
    const QString from =
        byWords(search) && sqlite ? QStringLiteral("tkatalogus_szoveg") : searchOf(search, sqlite).from;
    // The condition is the one pageStatement uses, so the number found and the pages agree.
    return QStringLiteral("select count(*) as talalat from %1 where %2").arg(from, searchOf(search, sqlite).where);
}

QString pageStatement(const ReaderSearch& search, bool sqlite)
{
    const Search parts = searchOf(search, sqlite);
    // Only PostgreSQL's search by words leaves tkonyvek out, so there the id comes from the search
    // table; naming it konyvazon lets the caller read both alike.
    const QString id = byWords(search) && !sqlite ? QStringLiteral("s.konyv") : QStringLiteral("k.konyvazon");
    return QStringLiteral("select %1 as konyvazon from %2 where %3 order by %4 limit :darab offset :kezdet")
        .arg(id, parts.from, parts.where, parts.order);
}

// Binds just the markers that searchOf wrote for the same search. The tests on sqlite, matchQuery
// and indexed repeat those of wordsCondition, and a change to one needs the same change in the
// other. PostgreSQL gets the pattern made by anywhere, SQLite the short word as it is.
void bindCondition(db::Query& query, const ReaderSearch& search, bool sqlite)
{
    if (search.basis == Basis::Isbn) {
        query.bindText(QStringLiteral("isbn"), search.isbn);
    } else if (search.basis == Basis::Year) {
        query.bindInteger(QStringLiteral("tol"), search.fromYear);
        query.bindInteger(QStringLiteral("ig"), search.toYear);
    } else {
        if (sqlite && !matchQuery(search).isEmpty())
            query.bindText(QStringLiteral("kifejezes"), matchQuery(search));
        for (int index = 0; index < search.words.size(); ++index) {
            const QString& word = search.words[index];
            if (!sqlite)
                query.bindText(QStringLiteral("szo%1").arg(index + 1), anywhere(word));
            else if (!indexed(word))
                query.bindText(QStringLiteral("szo%1").arg(index + 1), word);
        }
    }
}

// The names are fetched by subqueries, so a title without a publisher or an author still gives its
// row, with null in that place. A second author equal to the first comes back as null and is not
// shown twice.
const QString recordStatement = QStringLiteral(
    "select k.konyvazon, k.cim, k.alcim, k.parhuzamoscim, k.szerzosegikozles, k.kiadasjelzes, k.kiadashelye, "
    "k.kiadev, k.terjedelem, k.meret, k.sorozat, k.sorozatszam, k.nyelv, k.isbn, k.issn, k.eto, "
    "k.dokumentumtipus, k.leiras, k.megjegyzes, "
    "(select kiadnev from kiado where kiadazon = k.kiado) as kiadonev, "
    "(select nev from tszerzo where szerzoazon = k.szerzo) as elsoszerzo, "
    "(select nev from tszerzo where szerzoazon = k.szerzo2 and k.szerzo2 <> k.szerzo) as masodikszerzo "
    "from tkonyvek k where k.konyvazon = :konyv");

// The authors beyond the first two, in the order their sorszam gives.
const QString furtherAuthorsStatement =
    QStringLiteral("select s.nev from ttovabbiszerzok t join tszerzo s on s.szerzoazon = t.szerzo "
                   "where t.konyv = :konyv order by t.sorszam");

const QString subjectsStatement =
    QStringLiteral("select targyszo from ttargyszavak where konyv = :konyv order by sorszam");

// Of a loan only the copy it names and its days, of an exhibition item only whether it
// is out: the reading room's role may read no more of them. A withdrawn copy has left
// the stock. Each copy's loan is looked up by the copy: a join would have PostgreSQL
// read every open loan through the loans' view for one title's copies.
const QString copiesStatement = QStringLiteral(
    "select p.leltariszam, p.jelzet, p.hasznalat, "
    "(select k.kolcsdatum from tkolcsonzes k where k.peldany = p.peldanyazon order by k.kolcsdatum desc limit 1) "
    "as kolcsdatum, "
    "(select k.hatarido from tkolcsonzes k where k.peldany = p.peldanyazon order by k.kolcsdatum desc limit 1) "
    "as hatarido, "
    "case when exists (select 1 from tkolcsonzes k where k.peldany = p.peldanyazon) then 1 else 0 end as kolcsonben, "
    "case when exists (select 1 from tkiallitasi_tetel t where t.peldany = p.peldanyazon "
    "and t.visszaerkezett is null) then 1 else 0 end as kiallitason "
    "from tpeldany p "
    "where p.konyv = :konyv and not exists (select 1 from ttorlesijegyzek_tetel w where w.peldany = p.peldanyazon) "
    "order by p.leltariszam");

void prepare(db::Query& query, const QString& statement, std::int32_t id)
{
    // The text is set only when it differs, so from the second title on just the id changes and
    // the statement stays prepared. Each statement passed in must name its title :konyv.
    if (query.text() != statement) {
        query.clear();
        query.add(statement);
    }
    query.bindInteger(QStringLiteral("konyv"), id);
    query.open();
}

// Gives one column of the rows in the statement's order, trimmed, without blanks and repeats.
// Repeats are compared exactly, so names that differ in case both stay.
QStringList texts(db::Query& query, const QString& statement, std::int32_t id, const QString& column)
{
    QStringList result;
    prepare(query, statement, id);
    for (; !query.eof(); query.next()) {
        const QString text = query.fieldText(column).trimmed();
        if (!text.isEmpty() && !result.contains(text))
            result.append(text);
    }
    query.close();
    return result;
}

// The order of the tests decides when several hold: a copy that is on exhibition is shown so even
// if a loan names it, and a reading room copy out on loan is shown as lent.
Standing standingOf(const db::Query& query)
{
    if (query.fieldInteger(QStringLiteral("kiallitason")) != 0)
        return Standing::OnExhibition;
    if (query.fieldInteger(QStringLiteral("kolcsonben")) != 0)
        return Standing::OnLoan;
    if (query.fieldText(QStringLiteral("hasznalat")) == rules::readingRoomUse)
        return Standing::ReadingRoomOnly;
    return Standing::OnShelf;
}

std::vector<PublicCopy> copiesOf(db::Query& query, std::int32_t id, int loanPeriod)
{
    std::vector<PublicCopy> copies;
    prepare(query, copiesStatement, id);
    for (; !query.eof(); query.next()) {
        PublicCopy copy;
        copy.inventoryNumber = query.fieldInteger(QStringLiteral("leltariszam"));
        copy.shelfMark = query.fieldText(QStringLiteral("jelzet"));
        copy.standing = standingOf(query);
        // The due day is reckoned only for a copy shown as lent, from its loan's own dates and the
        // loan period.
        if (copy.standing == Standing::OnLoan)
            copy.due = dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")),
                               loanPeriod);
        copies.push_back(copy);
    }
    query.close();
    return copies;
}

// One statement each, so that a page's records are read by statements prepared once:
// on PostgreSQL each preparing is a round trip of its own.
struct RecordQueries {
    explicit RecordQueries(const QString& databaseName)
        : record(QStringLiteral("katalogus_rekord"), databaseName)
        , authors(QStringLiteral("katalogus_szerzok"), databaseName)
        , subjects(QStringLiteral("katalogus_targyszavak"), databaseName)
        , copies(QStringLiteral("katalogus_peldanyok"), databaseName)
    {
    }
    // Each query keeps to one statement; sharing one among them would make prepare set the text
    // anew at each step.
    db::Query record;
    db::Query authors;
    db::Query subjects;
    db::Query copies;
};

std::optional<PublicRecord> readRecord(RecordQueries& queries, std::int32_t id, int loanPeriod)
{
    db::Query& query = queries.record;
    prepare(query, recordStatement, id);
    // No such title: the caller gets nothing, and a search leaves it out of the page.
    if (query.eof())
        return std::nullopt;
    // Reads from the row now open, so it may be used only until query.close() below.
    const auto text = [&](const char* column) { return query.fieldText(QString::fromLatin1(column)).trimmed(); };
    PublicRecord record;
    record.id = id;
    record.title = text("cim");
    record.subtitle = text("alcim");
    record.parallelTitle = text("parhuzamoscim");
    for (const char* column : {"elsoszerzo", "masodikszerzo"})
        if (!text(column).isEmpty())
            record.authors.append(text(column));
    record.responsibility = text("szerzosegikozles");
    record.edition = text("kiadasjelzes");
    record.place = text("kiadashelye");
    record.publisher = text("kiadonev");
    // A missing year stays unset instead of turning into 0.
    if (!query.isNull(QStringLiteral("kiadev")))
        record.year = query.fieldInteger(QStringLiteral("kiadev"));
    record.extent = text("terjedelem");
    record.size = text("meret");
    record.series = text("sorozat");
    record.seriesNumber = text("sorozatszam");
    record.language = text("nyelv");
    record.isbn = text("isbn");
    record.issn = text("issn");
    record.udc = text("eto");
    record.documentType = text("dokumentumtipus");
    record.description = text("leiras");
    record.notes = text("megjegyzes");
    query.close();
    // texts has already dropped repeats among the further authors; this test drops those who are
    // also the first or second.
    for (const QString& author : texts(queries.authors, furtherAuthorsStatement, id, QStringLiteral("nev")))
        if (!record.authors.contains(author))
            record.authors.append(author);
    record.subjects = texts(queries.subjects, subjectsStatement, id, QStringLiteral("targyszo"));
    record.copies = copiesOf(queries.copies, id, loanPeriod);
    return record;
}

} // namespace

// Counts first, then reads the ids of the page asked for, then the records in the order of those
// ids. A page past the end gives the number found and no records.
ResultPage searchCatalogue(db::Database& database, const ReaderSearch& search, int loanPeriod)
{
    // One transaction spans the count, the page and all the records' reads; there is nothing to
    // write, and the commit only ends it.
    db::Transaction reading(database.connection());
    const bool sqlite = onSqlite(database);
    ResultPage page;
    {
        db::Query count(QStringLiteral("katalogus_talalatok"), database.name());
        count.add(countStatement(search, sqlite));
        bindCondition(count, search, sqlite);
        count.open();
        page.found = count.fieldInteger(QStringLiteral("talalat"));
    }
    std::vector<std::int32_t> ids;
    // Pages count from 1. If a page held 20 records and 45 were found, page 3 would start after 40
    // and be read, while page 4 would start after 60 and the second query would be spared.
    if (page.found > (search.page - 1) * recordsPerPage) {
        db::Query found(QStringLiteral("katalogus_kereses"), database.name());
        found.add(pageStatement(search, sqlite));
        bindCondition(found, search, sqlite);
        found.bindInteger(QStringLiteral("darab"), recordsPerPage);
        found.bindInteger(QStringLiteral("kezdet"), (search.page - 1) * recordsPerPage);
        for (found.open(); !found.eof(); found.next())
            ids.push_back(found.fieldInteger(QStringLiteral("konyvazon")));
    }
    RecordQueries queries(database.name());
    for (const std::int32_t id : ids)
        if (std::optional<PublicRecord> record = readRecord(queries, id, loanPeriod))
            page.records.push_back(std::move(*record));
    reading.commit();
    return page;
}

// Reads one title just as a search does, so both show the same record; none where the id has no
// title.
std::optional<PublicRecord> publicRecord(db::Database& database, std::int32_t id, int loanPeriod)
{
    db::Transaction reading(database.connection());
    RecordQueries queries(database.name());
    std::optional<PublicRecord> record = readRecord(queries, id, loanPeriod);
    reading.commit();
    return record;
}

QString standingText(const PublicCopy& copy)
{
    switch (copy.standing) {
    case Standing::OnLoan:
        // The last character of the date's text is cut so that the suffix "-ig" joins the date
        // directly. A loan without a valid due day is told without a date.
        return copy.due.isValid() ? QStringLiteral("kölcsönben, %1-ig").arg(loanDateText(copy.due).chopped(1))
                                  : QStringLiteral("kölcsönben");
    case Standing::ReadingRoomOnly:
        return QStringLiteral("csak helyben olvasható");
    case Standing::OnExhibition:
        return QStringLiteral("kiállításon");
    // Leaves the switch for the return at the end, which says that the copy is on the shelf.
    case Standing::OnShelf:
        break;
    }
    return QStringLiteral("a polcon");
}

} // namespace publiccatalogue
