#include "rules/takenrecord.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copies.h"
#include "rules/loandates.h"

#include <array>
#include <vector>

namespace rules {

namespace {

// filledRecord walks these members, so a text of RecordDescription left out here keeps its held
// value whatever the taken record says. The list targyszavak is no plain text and is merged apart.
constexpr std::array descriptionTexts{
    &RecordDescription::isbn,
    &RecordDescription::issn,
    &RecordDescription::alcim,
    &RecordDescription::parhuzamoscim,
    &RecordDescription::szerzosegikozles,
    &RecordDescription::kiadasjelzes,
    &RecordDescription::kiadashelye,
    &RecordDescription::terjedelem,
    &RecordDescription::meret,
    &RecordDescription::sorozat,
    &RecordDescription::sorozatszam,
    &RecordDescription::nyelv,
    &RecordDescription::eto,
    &RecordDescription::megjegyzes,
    &RecordDescription::dokumentumtipus,
};

// Blank counts as nothing given: a taken text of two spaces keeps the held one. A text with
// content is returned as it came, outer spaces included.
QString filledText(const QString& held, const QString& taken)
{
    return taken.trimmed().isEmpty() ? held : taken;
}

std::optional<std::int32_t> filledId(std::optional<std::int32_t> held, std::optional<std::int32_t> taken)
{
    return taken ? taken : held;
}

// A catalogue's names, matched as the record window matches them: spaces and case
// aside, accents kept.
class NameCatalogue {
public:
    // Both statements must name the id azon, and the select must name the text nev, as idOf reads
    // them by those names. The insert must also take :nev and return the new row's id.
    NameCatalogue(QString select, QString insert)
        : m_select(std::move(select))
        , m_insert(std::move(insert))
    {
    }

    // The id of the name, added where the catalogue lacks it still.
    std::int32_t idOf(db::Query& query, const QString& name)
    {
        const QString sought = name.simplified();
        if (!m_read) {
            query.clear();
            query.add(m_select);
            for (query.open(); !query.eof(); query.next())
                m_names.emplace_back(query.fieldInteger(QStringLiteral("azon")),
                                     query.fieldText(QStringLiteral("nev")).simplified());
            query.close();
            m_read = true;
        }
        // The first match wins. With "Kiss Anna" known, "KISS  anna" gives her id, while "Kiss
        // Ánna" is a name of its own.
        for (const auto& [id, known] : m_names) {
            if (known.compare(sought, Qt::CaseInsensitive) == 0)
                return id;
        }
        query.clear();
        query.add(m_insert);
        query.bindText(QStringLiteral("nev"), sought);
        query.open();
        const std::int32_t id = query.fieldInteger(QStringLiteral("azon"));
        query.close();
        // Kept here too, so that the same new name in a second field of the record finds this id
        // and is not inserted twice.
        m_names.emplace_back(id, sought);
        return id;
    }

private:
    const QString m_select;
    const QString m_insert;
    // An empty catalogue leaves m_names empty as well, so the names alone could not tell whether
    // the read was done.
    bool m_read = false;
    std::vector<std::pair<std::int32_t, QString>> m_names;
};

std::optional<std::int32_t> resolved(db::Query& query, std::optional<std::int32_t> id,
                                     const std::map<std::int32_t, QString>& standIns, NameCatalogue& catalogue)
{
    if (!id || *id > firstStandInId)
        return id;
    const auto found = standIns.find(*id);
    if (found == standIns.end() || found->second.simplified().isEmpty())
        return std::nullopt;
    return catalogue.idOf(query, found->second);
}

// The record's stand-ins turned into the ids of the names, added where need be.
CatalogueRecord withNames(db::Query& query, CatalogueRecord record, const NewNames& names)
{
    // One catalogue serves all the author fields, so a new name given both as szerzo and as a
    // further author is added once.
    NameCatalogue authors(QStringLiteral("Select szerzoazon as azon, nev from tszerzo"),
                          QStringLiteral("Insert into tszerzo (nev,szul,nemzetisege) values (:nev,'','') "
                                         "returning szerzoazon as azon"));
    NameCatalogue publishers(QStringLiteral("Select kiadazon as azon, kiadnev as nev from kiado"),
                             QStringLiteral("Insert into kiado (kiadnev) values (:nev) returning kiadazon as azon"));
    record.book.szerzo = resolved(query, record.book.szerzo, names.authors, authors);
    record.book.szerzo2 = resolved(query, record.book.szerzo2, names.authors, authors);
    std::vector<std::int32_t> further;
    for (const std::int32_t author : record.tovabbiSzerzok) {
        if (const std::optional<std::int32_t> id = resolved(query, author, names.authors, authors))
            further.push_back(*id);
    }
    record.tovabbiSzerzok = further;
    record.book.kiado = resolved(query, record.book.kiado, names.publishers, publishers);
    return record;
}

// All four columns are set each time, so filling a title again leaves nothing of its earlier
// source. The title's row must exist already, as this is an update.
void writeSource(db::Query& query, std::int32_t book, const RecordSource& source)
{
    query.clear();
    query.add(QStringLiteral("Update tkonyvek set forras_katalogus=:katalogus,forras_azonosito=:azonosito,"));
    query.add(QStringLiteral("forras_szervezet=:szervezet,forras_datum=:datum where konyvazon=:konyvazon"));
    query.bindTextOrNone(QStringLiteral("katalogus"), source.katalogus.trimmed());
    query.bindTextOrNone(QStringLiteral("azonosito"), source.azonosito.trimmed());
    query.bindTextOrNone(QStringLiteral("szervezet"), source.szervezet.trimmed());
    query.bindTextOrNone(QStringLiteral("datum"), source.datum.isValid() ? loanDateValue(source.datum) : QString());
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.execute();
}

} // namespace

// Gives nothing both for a title that is gone and for one whose forras_katalogus is null: that
// column alone decides whether there is a source.
std::optional<RecordSource> readRecordSource(db::Database& database, std::int32_t book)
{
    db::Query query(QStringLiteral("rekordforras"), database.name());
    query.add(QStringLiteral("Select forras_katalogus,forras_azonosito,forras_szervezet,forras_datum from tkonyvek"));
    query.add(QStringLiteral("where konyvazon=:konyvazon"));
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.open();
    std::optional<RecordSource> source;
    if (!query.eof() && !query.isNull(QStringLiteral("forras_katalogus")))
        source = RecordSource{
            query.fieldText(QStringLiteral("forras_katalogus")), query.fieldText(QStringLiteral("forras_azonosito")),
            query.fieldText(QStringLiteral("forras_szervezet")), lentOn(query, QStringLiteral("forras_datum"))};
    query.close();
    return source;
}

QString sourceSentence(const RecordSource& source)
{
    // Each part is formatted by itself and then appended, so a "%1" inside a catalogue's name or
    // number is never taken for a placeholder. Empty parts go with their punctuation: without
    // szervezet, "12345" is followed directly by ", 2027.01.03."
    QString sentence = QStringLiteral("Forrás: %1").arg(source.katalogus);
    if (!source.azonosito.isEmpty())
        sentence += QStringLiteral(", %1").arg(source.azonosito);
    if (!source.szervezet.isEmpty())
        sentence += QStringLiteral(" (%1)").arg(source.szervezet);
    if (source.datum.isValid())
        sentence += QStringLiteral(", %1").arg(source.datum.toString(QStringLiteral("yyyy.MM.dd.")));
    return sentence;
}

CatalogueRecord filledRecord(const CatalogueRecord& held, const CatalogueRecord& taken)
{
    CatalogueRecord filled = held;
    filled.book.cim = filledText(held.book.cim, taken.book.cim);
    filled.book.szerzo = filledId(held.book.szerzo, taken.book.szerzo);
    filled.book.szerzo2 = filledId(held.book.szerzo2, taken.book.szerzo2);
    filled.book.kiado = filledId(held.book.kiado, taken.book.kiado);
    filled.book.kiadev = filledId(held.book.kiadev, taken.book.kiadev);
    filled.book.leiras = filledText(held.book.leiras, taken.book.leiras);
    for (QString RecordDescription::*text : descriptionTexts)
        filled.description.*text = filledText(held.description.*text, taken.description.*text);
    // Lists are replaced whole, not joined: three held entries and one taken leave one, while an
    // empty taken list leaves the three.
    if (!taken.description.targyszavak.isEmpty())
        filled.description.targyszavak = taken.description.targyszavak;
    if (!taken.tovabbiSzerzok.empty())
        filled.tovabbiSzerzok = taken.tovabbiSzerzok;
    return filled;
}

AddTakenOutcome addTakenTitle(db::Database& database, const TakenTitle& title)
{
    const auto checked = storableRecord(title.record);
    if (const auto* refused = std::get_if<record::Refused>(&checked))
        return *refused;
    db::Transaction transaction(database);
    // Refers into checked, so it is the record as storableRecord returned it, not title.record,
    // that is compared by ISBN and stored.
    const CatalogueRecord& typed = std::get<CatalogueRecord>(checked);
    if (!title.evenIfIsbnTaken) {
        if (const std::optional<TitleWithIsbn> taken = titleWithIsbn(database, typed.description.isbn))
            return record::IsbnTaken{*taken};
    }
    db::Query query(QStringLiteral("atvettrekord"), database.name());
    // Names are added only after the ISBN question is settled, and before the insert, which needs
    // their ids.
    const CatalogueRecord stored = withNames(query, typed, title.newNames);
    // The title comes first because its source and its first copy are both written by the id
    // returned here.
    const std::int32_t book = insertRecordWithin(query, stored);
    writeSource(query, book, title.source);
    const AddCopiesOutcome copy = addFirstCopyWithin(query, database, book, title.today);
    if (const auto* refused = std::get_if<copies::Refused>(&copy))
        return record::Refused{refused->reason};
    const auto* added = std::get_if<copies::Added>(&copy);
    // The title was inserted just now, in this transaction, with no number given by
    // hand: nothing else can come of its first copy.
    if (!added)
        return record::Refused{QStringLiteral("A cím első példánya nem vehető fel.")};
    transaction.commit();
    return taken::Added{book, added->firstNumber};
}

// Stores fill.record as given, without merging again; the held record serves only to tell whether
// the title has changed since.
FillOutcome fillFromCatalogue(db::Database& database, const TakenFill& fill)
{
    const auto checked = storableRecord(fill.record);
    if (const auto* refused = std::get_if<record::Refused>(&checked))
        return *refused;
    const CatalogueRecord& typed = std::get<CatalogueRecord>(checked);
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("rekordpotlas"), database.name());
    const std::optional<CatalogueRecord> now = lockRecordWithin(query, database, fill.book);
    if (!now)
        return record::Gone{};
    // Compared under the lock, so no other change can slip in between this test and the update.
    // The record as it now stands goes back with the answer, so that a new choice can start from
    // it.
    if (!(*now == fill.held))
        return record::ChangedMeanwhile{*now};
    // Asked only when the ISBN would change: a title that already shares its ISBN with another can
    // be filled without the question.
    if (typed.description.isbn != now->description.isbn && !fill.evenIfIsbnTaken) {
        if (const std::optional<TitleWithIsbn> taken = titleWithIsbn(database, typed.description.isbn, fill.book))
            return record::IsbnTaken{*taken};
    }
    // The names are resolved before updateRecordWithin starts, as its argument, so the shared
    // query is free again by then.
    updateRecordWithin(query, fill.book, withNames(query, typed, fill.newNames));
    writeSource(query, fill.book, fill.source);
    transaction.commit();
    return record::Changed{};
}

} // namespace rules
