/*
 * Reads, checks and writes whole catalogue records: a row of tkonyvek with its subject headings
 * and further authors from two side tables. The description's text columns are listed once in
 * textColumns, and the selects' reading, the statements' column lists and the bindings all follow
 * that list. A record to be stored goes through storableRecord first, then through an insert or
 * update that also rewrites its lists, inside one transaction. The functions ending in Within
 * leave the transaction to their caller; addCatalogueRecord and changeCatalogueRecord open their
 * own and commit only on success.
 */
#include "rules/cataloguerecord.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/isbn.h"
#include "rules/rowlock.h"

#include <array>
#include <map>

namespace rules {

namespace {

// Ties a column to the member that holds its value, so that one loop can serve every column
// listed. The column's name is also the name of its parameter, so it must be plain text that fits
// both places.
struct TextColumn {
    const char* column;
    QString RecordDescription::*field;
};

// The description's columns of tkonyvek, in the table's order.
constexpr std::array textColumns{
    TextColumn{"isbn", &RecordDescription::isbn},
    TextColumn{"issn", &RecordDescription::issn},
    TextColumn{"alcim", &RecordDescription::alcim},
    TextColumn{"parhuzamoscim", &RecordDescription::parhuzamoscim},
    TextColumn{"szerzosegikozles", &RecordDescription::szerzosegikozles},
    TextColumn{"kiadasjelzes", &RecordDescription::kiadasjelzes},
    TextColumn{"kiadashelye", &RecordDescription::kiadashelye},
    TextColumn{"terjedelem", &RecordDescription::terjedelem},
    TextColumn{"meret", &RecordDescription::meret},
    TextColumn{"sorozat", &RecordDescription::sorozat},
    TextColumn{"sorozatszam", &RecordDescription::sorozatszam},
    TextColumn{"nyelv", &RecordDescription::nyelv},
    TextColumn{"eto", &RecordDescription::eto},
    TextColumn{"megjegyzes", &RecordDescription::megjegyzes},
    TextColumn{"dokumentumtipus", &RecordDescription::dokumentumtipus},
};

// Keeps a null apart from a stored 0, which the comparison of a loaded record with the stored one
// depends on.
std::optional<std::int32_t> optionalInteger(const db::Query& query, const QString& column)
{
    if (query.isNull(column))
        return std::nullopt;
    return query.fieldInteger(column);
}

// Binds a null for none, so each parameter of the statement gets a value either way.
void bindOptionalWhole(db::Query& query, const QString& parameter, std::optional<std::int32_t> value)
{
    if (value)
        query.bindInteger(parameter, *value);
    else
        query.bindNoInteger(parameter);
}

// The row the query stands on, read as the record's own columns.
CatalogueRecord rowRecord(const db::Query& query)
{
    // Fills the columns of tkonyvek only. The headings and further authors stay empty until
    // readListsInto adds them, so a record compared before that would look changed.
    CatalogueRecord record;
    record.book.cim = query.fieldText(QStringLiteral("cim"));
    record.book.szerzo = optionalInteger(query, QStringLiteral("szerzo"));
    record.book.szerzo2 = optionalInteger(query, QStringLiteral("szerzo2"));
    record.book.kiado = optionalInteger(query, QStringLiteral("kiado"));
    record.book.kiadev = optionalInteger(query, QStringLiteral("kiadev"));
    record.book.leiras = query.fieldText(QStringLiteral("leiras"));
    record.description = rowDescription(query);
    return record;
}

// The subject headings and further authors, read into the record.
void readListsInto(db::Query& query, std::int32_t book, CatalogueRecord& record)
{
    // The query is cleared here, so whatever the caller still needs from its open row must be read
    // beforehand. Rows are appended to the lists, which therefore have to be empty on entry. The
    // order by sorszam gives them back in the order writeLists stored them.
    query.clear();
    query.add(QStringLiteral("Select targyszo from ttargyszavak where konyv=:konyv order by sorszam"));
    query.bindInteger(QStringLiteral("konyv"), book);
    for (query.open(); !query.eof(); query.next())
        record.description.targyszavak.append(query.fieldText(QStringLiteral("targyszo")));
    query.close();
    query.clear();
    query.add(QStringLiteral("Select szerzo from ttovabbiszerzok where konyv=:konyv order by sorszam"));
    query.bindInteger(QStringLiteral("konyv"), book);
    for (query.open(); !query.eof(); query.next())
        record.tovabbiSzerzok.push_back(query.fieldInteger(QStringLiteral("szerzo")));
    query.close();
}

// Binds all but konyvazon, for the insert and the update alike. Empty description texts are bound
// as they are; the statements turn them into nulls with nullif.
void bindRecord(db::Query& query, const CatalogueRecord& record)
{
    query.bindText(QStringLiteral("cim"), record.book.cim);
    bindOptionalWhole(query, QStringLiteral("szerzo"), record.book.szerzo);
    bindOptionalWhole(query, QStringLiteral("szerzo2"), record.book.szerzo2);
    bindOptionalWhole(query, QStringLiteral("kiado"), record.book.kiado);
    bindOptionalWhole(query, QStringLiteral("kiadev"), record.book.kiadev);
    query.bindText(QStringLiteral("leiras"), record.book.leiras);
    for (const TextColumn& text : textColumns)
        query.bindText(QLatin1String(text.column), record.description.*text.field);
}

// Repeats the format for each text column, joined by commas. "%1" gives "isbn,issn,..." and
// "%1=nullif(:%1,'')" gives "isbn=nullif(:isbn,''),issn=nullif(:issn,''),...", as arg fills every
// place of the same number.
QString columnList(const QString& format)
{
    QStringList columns;
    for (const TextColumn& text : textColumns)
        columns.append(format.arg(QLatin1String(text.column)));
    return columns.join(u',');
}

// Replaces both lists whole instead of comparing them: the old rows are deleted before the new
// ones go in, so a shortened list leaves no tail behind and the numbering starts afresh. It must
// run in the transaction that writes the book, or a failure half-way would leave the title without
// its lists.
void writeLists(db::Query& query, std::int32_t book, const QStringList& targyszavak,
                const std::vector<std::int32_t>& tovabbiSzerzok)
{
    query.clear();
    query.add(QStringLiteral("Delete from ttargyszavak where konyv=:konyv"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.execute();
    query.clear();
    query.add(QStringLiteral("Delete from ttovabbiszerzok where konyv=:konyv"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.execute();
    query.clear();
    query.add(QStringLiteral("Insert into ttargyszavak (konyv,sorszam,targyszo) values (:konyv,:sorszam,:targyszo)"));
    // The statement's text stays in the query through the loop and only the values are bound anew.
    // Two headings get sorszam 1 and 2; an empty list runs no insert.
    for (qsizetype index = 0; index < targyszavak.size(); ++index) {
        query.bindInteger(QStringLiteral("konyv"), book);
        query.bindInteger(QStringLiteral("sorszam"), std::int32_t(index + 1));
        query.bindText(QStringLiteral("targyszo"), targyszavak[index]);
        query.execute();
    }
    query.clear();
    query.add(QStringLiteral("Insert into ttovabbiszerzok (konyv,sorszam,szerzo) values (:konyv,:sorszam,:szerzo)"));
    for (std::size_t index = 0; index < tovabbiSzerzok.size(); ++index) {
        query.bindInteger(QStringLiteral("konyv"), book);
        query.bindInteger(QStringLiteral("sorszam"), std::int32_t(index + 1));
        query.bindInteger(QStringLiteral("szerzo"), tovabbiSzerzok[index]);
        query.execute();
    }
}

} // namespace

// Gives a cleaned copy ready to be written, or the first fault found; the typed record is left as
// it was. Whatever is passed to insertRecordWithin or updateRecordWithin should have come through
// here, as they check nothing themselves.
std::variant<CatalogueRecord, record::Refused> storableRecord(const CatalogueRecord& typed)
{
    CatalogueRecord record = typed;
    RecordDescription& description = record.description;
    // Trimming comes before the checks, so spaces round an ISBN or a document type do not matter
    // and a text of spaces alone becomes empty, hence null in the table.
    for (const TextColumn& text : textColumns)
        description.*text.field = (description.*text.field).trimmed();
    const IdentifierReading isbn = readIsbn(description.isbn);
    if (const auto* refused = std::get_if<identifier::Refused>(&isbn))
        return record::Refused{refused->message};
    // The form the reader gives back is stored, not the typed one, so that equal numbers compare
    // equal in titleWithIsbn whichever way they were typed.
    description.isbn = std::get<identifier::Read>(isbn).value;
    const IdentifierReading issn = readIssn(description.issn);
    if (const auto* refused = std::get_if<identifier::Refused>(&issn))
        return record::Refused{refused->message};
    description.issn = std::get<identifier::Read>(issn).value;
    // An empty type takes the first of documentTypes(), "könyv", so the order of that list matters
    // here.
    if (description.dokumentumtipus.isEmpty())
        description.dokumentumtipus = documentTypes().front();
    if (!documentTypes().contains(description.dokumentumtipus))
        return record::Refused{QStringLiteral("A(z) „%1” nem dokumentumtípus; a típusok: %2.")
                                   .arg(description.dokumentumtipus, documentTypes().join(QStringLiteral(", ")))};
    // Headings are trimmed and blank ones dropped, with the order kept: " helytörténet ", "" and
    // "térkép" leave two, later numbered 1 and 2. Repeats are not removed. The result is collected
    // apart, as the old list is still being walked.
    QStringList headings;
    for (const QString& heading : std::as_const(description.targyszavak)) {
        if (!heading.trimmed().isEmpty())
            headings.append(heading.trimmed());
    }
    description.targyszavak = headings;
    return record;
}

// Writes the row and then its lists, as the lists need the id that the insert gives. The caller
// holds the transaction and commits it.
std::int32_t insertRecordWithin(db::Query& query, const CatalogueRecord& stored)
{
    query.clear();
    // The first line names the columns and the next one their values; both come from textColumns,
    // so they stay in step when a column is added there.
    query.add(QStringLiteral("Insert into tkonyvek (cim,szerzo,szerzo2,kiado,kiadev,leiras,%1)")
                  .arg(columnList(QStringLiteral("%1"))));
    query.add(QStringLiteral("values (:cim,:szerzo,:szerzo2,:kiado,:kiadev,:leiras,%1) returning konyvazon")
                  .arg(columnList(QStringLiteral("nullif(:%1,'')"))));
    bindRecord(query, stored);
    // Opened rather than executed because of the returning clause. The id has to be read before
    // writeLists takes the query over for its own statements.
    query.open();
    const std::int32_t book = query.fieldInteger(QStringLiteral("konyvazon"));
    query.close();
    writeLists(query, book, stored.description.targyszavak, stored.tovabbiSzerzok);
    return book;
}

// Reads the stored record through lockRow, for a caller that means to compare and then write it in
// the same transaction. None means that there is no such row.
std::optional<CatalogueRecord> lockRecordWithin(db::Query& query, db::Database& database, std::int32_t book)
{
    if (!lockRow(query, database, QStringLiteral("Select * from tkonyvek where konyvazon=:konyvazon"),
                 QStringLiteral("konyvazon"), book))
        return std::nullopt;
    // The query still stands on the row that lockRow found, so the row is read before the query is
    // closed and reused for the lists.
    CatalogueRecord now = rowRecord(query);
    query.close();
    readListsInto(query, book, now);
    return now;
}

// Sets every column of the record, changed or not, and rewrites its lists. The count of rows met
// is not looked at, so the caller must already know that the row exists, as changeCatalogueRecord
// does from its lock.
void updateRecordWithin(db::Query& query, std::int32_t book, const CatalogueRecord& stored)
{
    query.clear();
    query.add(QStringLiteral("Update tkonyvek set cim=:cim,szerzo=:szerzo,szerzo2=:szerzo2,kiado=:kiado,"));
    query.add(QStringLiteral("kiadev=:kiadev,leiras=:leiras,%1").arg(columnList(QStringLiteral("%1=nullif(:%1,'')"))));
    query.add(QStringLiteral("where konyvazon=:konyvazon"));
    bindRecord(query, stored);
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.execute();
    writeLists(query, book, stored.description.targyszavak, stored.tovabbiSzerzok);
}

namespace {

// The title that already has the ISBN, unless the librarian chose to go on regardless; then no
// select is run at all.
std::optional<TitleWithIsbn> takenIsbn(db::Database& database, const CatalogueRecord& record,
                                       std::optional<std::int32_t> except, bool evenIfTaken)
{
    if (evenIfTaken)
        return std::nullopt;
    return titleWithIsbn(database, record.description.isbn, except);
}

} // namespace

// The accepted values of dokumentumtipus, compared letter for letter. The first one is also the
// default that storableRecord fills in.
const QStringList& documentTypes()
{
    static const QStringList types{QStringLiteral("könyv"),
                                   QStringLiteral("bekötött periodikum"),
                                   QStringLiteral("térkép"),
                                   QStringLiteral("kotta"),
                                   QStringLiteral("kézirat"),
                                   QStringLiteral("kép"),
                                   QStringLiteral("hangfelvétel"),
                                   QStringLiteral("videofelvétel"),
                                   QStringLiteral("elektronikus dokumentum"),
                                   QStringLiteral("egyéb")};
    return types;
}

// The query must stand on a row that carries all the columns of textColumns, as "Select *" from
// tkonyvek gives.
RecordDescription rowDescription(const db::Query& query)
{
    RecordDescription description;
    for (const TextColumn& text : textColumns)
        description.*text.field = query.fieldText(QLatin1String(text.column));
    return description;
}

// Compares the row's columns and the further authors. The authors are compared in order, so the
// same ones in another order count as a change. changeCatalogueRecord relies on this to notice an
// edit made since the record was loaded; a field added to the record has to be added here too.
bool CatalogueRecord::operator==(const CatalogueRecord& other) const
{
    return book.cim == other.book.cim && book.szerzo == other.book.szerzo && book.szerzo2 == other.book.szerzo2
        && book.kiado == other.book.kiado && book.kiadev == other.book.kiadev && book.leiras == other.book.leiras
        && description == other.description && tovabbiSzerzok == other.tovabbiSzerzok;
}

// Reads without a lock and without opening a transaction, for showing a record. What it gives can
// serve as the loaded value that a later change is checked against.
std::optional<CatalogueRecord> readCatalogueRecord(db::Database& database, std::int32_t book)
{
    db::Query query(QStringLiteral("katalogusrekord"), database.name());
    query.add(QStringLiteral("Select * from tkonyvek where konyvazon=:konyvazon"));
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.open();
    if (query.eof()) {
        query.close();
        return std::nullopt;
    }
    CatalogueRecord record = rowRecord(query);
    query.close();
    readListsInto(query, book, record);
    return record;
}

// Gathers the records in three selects, whatever their number, instead of reading the lists title
// by title. The same condition goes into each select, which is why each names tkonyvek as k.
std::vector<std::pair<std::int32_t, CatalogueRecord>> recordsToFill(db::Database& database)
{
    // An ISBN, and none of the areas a catalogue's record would bring, nor a source.
    const QString thin = QStringLiteral(
        "k.isbn is not null and k.forras_katalogus is null and k.alcim is null and k.parhuzamoscim is null "
        "and k.szerzosegikozles is null and k.kiadasjelzes is null and k.kiadashelye is null "
        "and k.terjedelem is null and k.meret is null and k.sorozat is null and k.eto is null");
    db::Query query(QStringLiteral("potlandorekordok"), database.name());
    query.add(QStringLiteral("Select * from tkonyvek k where %1 order by k.konyvazon").arg(thin));
    std::vector<std::pair<std::int32_t, CatalogueRecord>> records;
    // Where each title stands in the vector. With titles 4 and 9 it holds 4 at 0 and 9 at 1, so a
    // heading of title 9 goes to records[1]. Positions are kept, not pointers, as the vector may
    // move its elements while it grows.
    std::map<std::int32_t, std::size_t> at;
    for (query.open(); !query.eof(); query.next()) {
        const std::int32_t book = query.fieldInteger(QStringLiteral("konyvazon"));
        // Taken before the record is appended, when the size is still the index the new one will
        // get.
        at.emplace(book, records.size());
        records.emplace_back(book, rowRecord(query));
    }
    query.close();
    query.clear();
    query.add(QStringLiteral("Select t.konyv, t.targyszo from ttargyszavak t join tkonyvek k on k.konyvazon=t.konyv"));
    query.add(QStringLiteral("where %1 order by t.konyv, t.sorszam").arg(thin));
    for (query.open(); !query.eof(); query.next()) {
        // A title that the first select did not give, for instance one that came to meet the
        // condition between the two selects, has no place in the map, and its row is passed over.
        if (const auto found = at.find(query.fieldInteger(QStringLiteral("konyv"))); found != at.end())
            records[found->second].second.description.targyszavak.append(query.fieldText(QStringLiteral("targyszo")));
    }
    query.close();
    query.clear();
    query.add(QStringLiteral("Select t.konyv, t.szerzo from ttovabbiszerzok t join tkonyvek k on k.konyvazon=t.konyv"));
    query.add(QStringLiteral("where %1 order by t.konyv, t.sorszam").arg(thin));
    for (query.open(); !query.eof(); query.next()) {
        if (const auto found = at.find(query.fieldInteger(QStringLiteral("konyv"))); found != at.end())
            records[found->second].second.tovabbiSzerzok.push_back(query.fieldInteger(QStringLiteral("szerzo")));
    }
    query.close();
    return records;
}

// Gives the title with the lowest id that holds the ISBN, leaving out the one being changed. The
// text is compared exactly, so the ISBN must already be in the stored form. An empty ISBN matches
// nothing, since titles without one do not clash.
std::optional<TitleWithIsbn> titleWithIsbn(db::Database& database, const QString& isbn,
                                           std::optional<std::int32_t> except)
{
    if (isbn.isEmpty())
        return std::nullopt;
    db::Query query(QStringLiteral("isbnkereses"), database.name());
    query.add(QStringLiteral("Select konyvazon, cim from tkonyvek where isbn=:isbn and konyvazon<>:kivetel"));
    query.add(QStringLiteral("order by konyvazon limit 1"));
    query.bindText(QStringLiteral("isbn"), isbn);
    // Without a title to leave out, 0 is bound: a comparison with null would not be true for any
    // row, and the select would find nothing.
    query.bindInteger(QStringLiteral("kivetel"), except.value_or(0));
    query.open();
    std::optional<TitleWithIsbn> found;
    if (!query.eof())
        found = TitleWithIsbn{query.fieldInteger(QStringLiteral("konyvazon")), query.fieldText(QStringLiteral("cim"))};
    query.close();
    return found;
}

QString isbnTakenSentence(const TitleWithIsbn& title)
{
    return QStringLiteral("Ez az ISBN már szerepel a nyilvántartásban: „%1” (%2. cím).").arg(title.cim).arg(title.book);
}

// The names come in the order of textColumns, the same order in which descriptionValues gives the
// values, so the two can be paired by position. Splitting at the commas is sound as long as no
// column's name holds one.
QStringList descriptionColumns()
{
    return columnList(QStringLiteral("%1")).split(u',');
}

// One value for each name from descriptionColumns, in the same order.
std::vector<QVariant> descriptionValues(const RecordDescription& description)
{
    std::vector<QVariant> values;
    values.reserve(textColumns.size());
    for (const TextColumn& text : textColumns) {
        const QString& value = description.*text.field;
        // An empty text becomes a null that still has the type of a text, matching what nullif
        // stores in the insert and the update.
        values.push_back(value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value));
    }
    return values;
}

// Checks the record before opening the transaction, so a refused one costs no statement. The ISBN
// is looked up and the record inserted within the same transaction; a taken ISBN returns without a
// commit and without having written anything.
AddRecordOutcome addCatalogueRecord(db::Database& database, const NewRecord& added)
{
    const auto checked = storableRecord(added.record);
    if (const auto* refused = std::get_if<record::Refused>(&checked))
        return *refused;
    const CatalogueRecord& stored = std::get<CatalogueRecord>(checked);
    db::Transaction transaction(database);
    if (const std::optional<TitleWithIsbn> taken = takenIsbn(database, stored, std::nullopt, added.evenIfIsbnTaken))
        return record::IsbnTaken{*taken};
    db::Query query(QStringLiteral("katalogusrekordfelvetel"), database.name());
    const std::int32_t book = insertRecordWithin(query, stored);
    transaction.commit();
    return record::Added{book};
}

// Checks the typed record, locks the stored one, compares, and only then writes. Each early return
// comes before the first write and before the commit, and its outcome tells the caller what to ask
// the librarian.
ChangeRecordOutcome changeCatalogueRecord(db::Database& database, const RecordChange& change)
{
    const auto checked = storableRecord(change.typed);
    if (const auto* refused = std::get_if<record::Refused>(&checked))
        return *refused;
    const CatalogueRecord& typed = std::get<CatalogueRecord>(checked);
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("katalogusrekordmodositas"), database.name());
    // Has to come after the transaction is opened and before the comparison, so that what is
    // compared is the row about to be written.
    const std::optional<CatalogueRecord> locked = lockRecordWithin(query, database, change.book);
    if (!locked)
        return record::Gone{};
    const CatalogueRecord& now = *locked;
    // A change with no loaded record counts as changed meanwhile, as there is nothing to compare
    // with. If kiadev was loaded as 1869 and is now stored as 1870, the stored record goes back to
    // the caller, and only a second call with overwrite, or with the new values as loaded, gets
    // through.
    if (!change.overwrite && (!change.loaded || !(now == *change.loaded)))
        return record::ChangedMeanwhile{now};
    // An ISBN the title kept is not told again: the librarian chose it once.
    if (typed.description.isbn != now.description.isbn) {
        // The title's own id is left out of the lookup, so the title cannot be reported as
        // clashing with itself.
        if (const std::optional<TitleWithIsbn> taken = takenIsbn(database, typed, change.book, change.evenIfIsbnTaken))
            return record::IsbnTaken{*taken};
    }
    updateRecordWithin(query, change.book, typed);
    transaction.commit();
    return record::Changed{};
}

} // namespace rules
