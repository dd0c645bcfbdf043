#include "marc/registerrecords.h"

#include "db/database.h"
#include "db/query.h"
#include "rules/cataloguerecord.h"

#include <QHash>
#include <QSet>

namespace marc {

namespace {

// Each statement reads its rows for all titles at once, in the titles' order, and
// hands each row to the record of its title.
template <typename Take>
void forEachRow(db::Query& query, const QString& select, const QHash<std::int32_t, std::size_t>& recordOf, Take take)
{
    query.clear();
    query.add(select);
    for (query.open(); !query.eof(); query.next()) {
        const auto found = recordOf.constFind(query.fieldInteger(QStringLiteral("konyv")));
        if (found != recordOf.constEnd())
            take(*found);
    }
    query.close();
}

} // namespace

std::vector<MarcRecord> registerRecords(db::Database& database, const std::vector<std::int32_t>& books)
{
    const QSet<std::int32_t> chosen(books.begin(), books.end());
    std::vector<MarcRecord> records;
    QHash<std::int32_t, std::size_t> recordOf;
    db::Query query(QStringLiteral("marckivitel"), database.name());
    query.add(QStringLiteral("Select k.*, a.nev as szerzonev, b.nev as szerzo2nev, p.kiadnev from tkonyvek k"));
    query.add(
        QStringLiteral("left join tszerzo a on a.szerzoazon=k.szerzo left join tszerzo b on b.szerzoazon=k.szerzo2"));
    query.add(QStringLiteral("left join kiado p on p.kiadazon=k.kiado order by k.konyvazon"));
    for (query.open(); !query.eof(); query.next()) {
        const std::int32_t book = query.fieldInteger(QStringLiteral("konyvazon"));
        if (!chosen.isEmpty() && !chosen.contains(book))
            continue;
        MarcRecord record;
        record.azonosito = QString::number(book);
        record.cim = query.fieldText(QStringLiteral("cim"));
        for (const char* author : {"szerzonev", "szerzo2nev"}) {
            const QString name = query.fieldText(QLatin1String(author)).trimmed();
            if (!name.isEmpty())
                record.szerzok.append(name);
        }
        record.kiado = query.fieldText(QStringLiteral("kiadnev")).trimmed();
        if (!query.isNull(QStringLiteral("kiadev")))
            record.kiadev = query.fieldInteger(QStringLiteral("kiadev"));
        record.leiras = query.fieldText(QStringLiteral("leiras"));
        record.description = rules::rowDescription(query);
        recordOf.insert(book, records.size());
        records.push_back(std::move(record));
    }
    query.close();

    forEachRow(query, QStringLiteral("Select konyv, targyszo from ttargyszavak order by konyv, sorszam"), recordOf,
               [&](std::size_t index) {
                   records[index].description.targyszavak.append(query.fieldText(QStringLiteral("targyszo")));
               });
    forEachRow(query,
               QStringLiteral("Select f.konyv, s.nev from ttovabbiszerzok f join tszerzo s on s.szerzoazon=f.szerzo "
                              "order by f.konyv, f.sorszam"),
               recordOf, [&](std::size_t index) {
                   records[index].szerzok.append(query.fieldText(QStringLiteral("nev")).trimmed());
               });
    forEachRow(query,
               QStringLiteral("Select konyv, leltariszam, jelzet, ar from tpeldany where peldanyazon not in "
                              "(select peldany from ttorlesijegyzek_tetel) order by konyv, leltariszam"),
               recordOf, [&](std::size_t index) {
                   MarcCopy copy;
                   copy.leltariszam = QString::number(query.fieldInteger(QStringLiteral("leltariszam")));
                   copy.jelzet = query.fieldText(QStringLiteral("jelzet"));
                   if (!query.isNull(QStringLiteral("ar")))
                       copy.ar = query.fieldInteger(QStringLiteral("ar"));
                   records[index].peldanyok.push_back(copy);
               });
    return records;
}

} // namespace marc
