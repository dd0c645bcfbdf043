#include "marc/takenrecord.h"

#include "db/database.h"
#include "db/query.h"

#include <memory>
#include <utility>
#include <vector>

namespace marc {

namespace {

NameLookup namesOf(db::Database& database, const QString& select)
{
    // std::function copies what it holds, so the list is shared: copies of the lookup use the same
    // names, which live as long as the last copy.
    auto names = std::make_shared<std::vector<std::pair<std::int32_t, QString>>>();
    db::Query query(QStringLiteral("nevkereses"), database.name());
    query.add(select);
    for (query.open(); !query.eof(); query.next())
        names->emplace_back(query.fieldInteger(QStringLiteral("azon")),
                            query.fieldText(QStringLiteral("nev")).simplified());
    query.close();
    return [names](const QString& name) -> std::optional<std::int32_t> {
        const QString sought = name.simplified();
        // The rows came in order of id, so of two names that differ only in case the lowest id is
        // returned.
        for (const auto& [id, known] : *names) {
            if (known.compare(sought, Qt::CaseInsensitive) == 0)
                return id;
        }
        return std::nullopt;
    };
}

} // namespace

NameLookup registerAuthors(db::Database& database)
{
    return namesOf(database, QStringLiteral("Select szerzoazon as azon, nev from tszerzo order by szerzoazon"));
}

NameLookup registerPublishers(db::Database& database)
{
    return namesOf(database, QStringLiteral("Select kiadazon as azon, kiadnev as nev from kiado order by kiadazon"));
}

TakenRecord takenRecord(const MarcRecord& record, const NameLookup& authors, const NameLookup& publishers)
{
    TakenRecord taken;
    rules::CatalogueRecord& catalogue = taken.record;
    catalogue.book.cim = record.cim;
    catalogue.book.kiadev = record.kiadev;
    catalogue.book.leiras = record.leiras;
    catalogue.description = record.description;
    std::vector<std::int32_t> ids;
    std::int32_t nextStandIn = rules::firstStandInId;
    for (const QString& name : record.szerzok) {
        const QString simplified = name.simplified();
        if (simplified.isEmpty())
            continue;
        if (const std::optional<std::int32_t> known = authors(simplified)) {
            ids.push_back(*known);
            continue;
        }
        // A name given twice is one new author.
        std::optional<std::int32_t> standIn;
        for (const auto& [id, newName] : taken.newNames.authors) {
            if (newName.compare(simplified, Qt::CaseInsensitive) == 0)
                standIn = id;
        }
        if (!standIn) {
            standIn = nextStandIn--;
            taken.newNames.authors.emplace(*standIn, simplified);
            taken.unknownNames.append(simplified);
        }
        ids.push_back(*standIn);
    }
    // Places follow the names that were not blank. Of four authors the first two fill szerzo and
    // szerzo2, the third and fourth go to tovabbiSzerzok.
    if (!ids.empty())
        catalogue.book.szerzo = ids[0];
    if (ids.size() > 1)
        catalogue.book.szerzo2 = ids[1];
    if (ids.size() > 2)
        catalogue.tovabbiSzerzok.assign(ids.begin() + 2, ids.end());
    if (const QString publisher = record.kiado.simplified(); !publisher.isEmpty()) {
        catalogue.book.kiado = publishers(publisher);
        if (!catalogue.book.kiado) {
            // A new author may hold the same number; newNames keeps authors and publishers apart,
            // so the two do not clash.
            catalogue.book.kiado = rules::firstStandInId;
            taken.newNames.publishers.emplace(rules::firstStandInId, publisher);
            taken.unknownNames.append(publisher);
        }
    }
    return taken;
}

rules::RecordSource recordSource(const MarcRecord& record, const QString& catalogue, QDate day)
{
    return {catalogue.trimmed(), record.azonosito.trimmed(), record.azonositoForrasa.trimmed(), day};
}

} // namespace marc
