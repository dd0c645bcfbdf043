#include "marc/registerrecords.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "rules/cataloguerecord.h"

#include <QHash>
#include <QSet>

#include <array>

namespace marc {

namespace {

struct DescriptionColumn {
    const char* name;
    QString rules::RecordDescription::*field;
};

// The description's columns of tkonyvek, each read by a column found once: a hundred
// thousand titles read by name would look up each of their fifteen names anew.
constexpr std::array descriptionColumns{
    DescriptionColumn{"isbn", &rules::RecordDescription::isbn},
    DescriptionColumn{"issn", &rules::RecordDescription::issn},
    DescriptionColumn{"alcim", &rules::RecordDescription::alcim},
    DescriptionColumn{"parhuzamoscim", &rules::RecordDescription::parhuzamoscim},
    DescriptionColumn{"szerzosegikozles", &rules::RecordDescription::szerzosegikozles},
    DescriptionColumn{"kiadasjelzes", &rules::RecordDescription::kiadasjelzes},
    DescriptionColumn{"kiadashelye", &rules::RecordDescription::kiadashelye},
    DescriptionColumn{"terjedelem", &rules::RecordDescription::terjedelem},
    DescriptionColumn{"meret", &rules::RecordDescription::meret},
    DescriptionColumn{"sorozat", &rules::RecordDescription::sorozat},
    DescriptionColumn{"sorozatszam", &rules::RecordDescription::sorozatszam},
    DescriptionColumn{"nyelv", &rules::RecordDescription::nyelv},
    DescriptionColumn{"eto", &rules::RecordDescription::eto},
    DescriptionColumn{"megjegyzes", &rules::RecordDescription::megjegyzes},
    DescriptionColumn{"dokumentumtipus", &rules::RecordDescription::dokumentumtipus},
};

// The columns found in the open result; a description column the register has and
// this list lacks would leave the export short, and fails instead.
std::vector<std::pair<db::Query::Column, QString rules::RecordDescription::*>>
foundDescriptionColumns(const db::Query& query)
{
    QStringList names;
    std::vector<std::pair<db::Query::Column, QString rules::RecordDescription::*>> found;
    for (const DescriptionColumn& column : descriptionColumns) {
        names.append(QLatin1String(column.name));
        found.emplace_back(query.column(names.back()), column.field);
    }
    if (names != rules::descriptionColumns())
        throw Failure(QStringLiteral("A MARC-kivitel nem ismeri a katalógusrekord minden oszlopát (%1).")
                          .arg(rules::descriptionColumns().join(QStringLiteral(", "))));
    return found;
}

// Each statement reads its rows for all titles at once, in the titles' order, and
// hands each row to the record of its title.
template <typename Take>
void forEachRow(db::Query& query, const QString& select, const QHash<std::int32_t, std::size_t>& recordOf, Take take)
{
    query.clear();
    query.add(select);
    query.open();
    const db::Query::Column book = query.column(QStringLiteral("konyv"));
    for (; !query.eof(); query.next()) {
        const auto found = recordOf.constFind(query.fieldInteger(book));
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
    query.open();
    const db::Query::Column konyvazon = query.column(QStringLiteral("konyvazon"));
    const db::Query::Column cim = query.column(QStringLiteral("cim"));
    const std::array authorColumns{query.column(QStringLiteral("szerzonev")),
                                   query.column(QStringLiteral("szerzo2nev"))};
    const db::Query::Column kiadnev = query.column(QStringLiteral("kiadnev"));
    const db::Query::Column kiadev = query.column(QStringLiteral("kiadev"));
    const db::Query::Column leiras = query.column(QStringLiteral("leiras"));
    const auto description = foundDescriptionColumns(query);
    for (; !query.eof(); query.next()) {
        const std::int32_t book = query.fieldInteger(konyvazon);
        if (!chosen.isEmpty() && !chosen.contains(book))
            continue;
        MarcRecord record;
        record.azonosito = QString::number(book);
        record.cim = query.fieldText(cim);
        for (const db::Query::Column& author : authorColumns) {
            const QString name = query.fieldText(author).trimmed();
            if (!name.isEmpty())
                record.szerzok.append(name);
        }
        record.kiado = query.fieldText(kiadnev).trimmed();
        if (!query.isNull(kiadev))
            record.kiadev = query.fieldInteger(kiadev);
        record.leiras = query.fieldText(leiras);
        for (const auto& [column, field] : description)
            record.description.*field = query.fieldText(column);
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
