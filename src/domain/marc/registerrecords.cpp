#include "marc/registerrecords.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "rules/cataloguerecord.h"

#include <QHash>
#include <QSet>

#include <algorithm>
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

// Each statement reads its rows for all titles at once, in the order of the titles'
// ids as the records are, and hands each row to the record of its title: the two
// walk on together, with no look-up.
template <typename Take>
void forEachRow(db::Query& query, const QString& select, const std::vector<std::int32_t>& bookOfRecord, Take take)
{
    query.clear();
    query.add(select);
    query.open();
    const db::Query::Column book = query.column(QStringLiteral("konyv"));
    std::size_t record = 0;
    for (; !query.eof() && record < bookOfRecord.size(); query.next()) {
        const std::int32_t rowBook = query.fieldInteger(book);
        while (record < bookOfRecord.size() && bookOfRecord[record] < rowBook)
            ++record;
        if (record < bookOfRecord.size() && bookOfRecord[record] == rowBook)
            take(record);
    }
    query.close();
}

// The names of a short table (the authors, the publishers) by their ids, each trimmed
// once: the titles share them rather than each reading its own by a join.
QHash<std::int32_t, QString> namesById(db::Query& query, const QString& select)
{
    QHash<std::int32_t, QString> names;
    query.clear();
    query.add(select);
    query.open();
    const db::Query::Column id = query.column(QStringLiteral("azon"));
    const db::Query::Column name = query.column(QStringLiteral("nev"));
    for (; !query.eof(); query.next())
        names.insert(query.fieldInteger(id), query.fieldText(name).trimmed());
    query.close();
    return names;
}

// The name of the id in the column; none where the title names none.
template <typename Column>
std::optional<QString> nameIn(const db::Query& query, const Column& column, const QHash<std::int32_t, QString>& names)
{
    if (query.isNull(column))
        return std::nullopt;
    const auto found = names.constFind(query.fieldInteger(column));
    return found == names.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

// How many records the export will hold: the room for them is made once.
std::size_t titleCount(db::Query& query)
{
    query.clear();
    query.add(QStringLiteral("Select count(*) as db from tkonyvek"));
    query.open();
    const auto count = std::size_t(query.fieldInteger(QStringLiteral("db")));
    query.close();
    return count;
}

} // namespace

std::vector<MarcRecord> registerRecords(db::Database& database, const std::vector<std::int32_t>& books)
{
    const QSet<std::int32_t> chosen(books.begin(), books.end());
    std::vector<MarcRecord> records;
    std::vector<std::int32_t> bookOfRecord;
    db::Query query(QStringLiteral("marckivitel"), database.name());
    const QHash<std::int32_t, QString> authors =
        namesById(query, QStringLiteral("Select szerzoazon as azon, nev from tszerzo"));
    const QHash<std::int32_t, QString> publishers =
        namesById(query, QStringLiteral("Select kiadazon as azon, kiadnev as nev from kiado"));
    records.reserve(chosen.isEmpty() ? titleCount(query) : std::size_t(chosen.size()));
    bookOfRecord.reserve(records.capacity());
    query.clear();
    query.add(QStringLiteral("Select konyvazon, cim, szerzo, szerzo2, kiado, kiadev, leiras, %1 from tkonyvek")
                  .arg(rules::descriptionColumns().join(QStringLiteral(", "))));
    query.add(QStringLiteral("order by konyvazon"));
    query.open();
    const db::Query::Column konyvazon = query.column(QStringLiteral("konyvazon"));
    const db::Query::Column cim = query.column(QStringLiteral("cim"));
    const std::array authorColumns{query.column(QStringLiteral("szerzo")), query.column(QStringLiteral("szerzo2"))};
    const db::Query::Column kiado = query.column(QStringLiteral("kiado"));
    const db::Query::Column kiadev = query.column(QStringLiteral("kiadev"));
    const db::Query::Column leiras = query.column(QStringLiteral("leiras"));
    const auto description = foundDescriptionColumns(query);
    for (; !query.eof(); query.next()) {
        const std::int32_t book = query.fieldInteger(konyvazon);
        if (!chosen.isEmpty() && !chosen.contains(book))
            continue;
        MarcRecord& record = records.emplace_back();
        record.azonosito = QString::number(book);
        record.cim = query.fieldText(cim);
        for (const db::Query::Column& author : authorColumns) {
            if (const std::optional<QString> name = nameIn(query, author, authors); name && !name->isEmpty())
                record.szerzok.append(*name);
        }
        record.kiado = nameIn(query, kiado, publishers).value_or(QString());
        if (!query.isNull(kiadev))
            record.kiadev = query.fieldInteger(kiadev);
        record.leiras = query.fieldText(leiras);
        for (const auto& [column, field] : description)
            record.description.*field = query.fieldText(column);
        bookOfRecord.push_back(book);
    }
    query.close();

    forEachRow(query, QStringLiteral("Select konyv, targyszo from ttargyszavak order by konyv, sorszam"), bookOfRecord,
               [&](std::size_t index) {
                   records[index].description.targyszavak.append(query.fieldText(QStringLiteral("targyszo")));
               });
    forEachRow(query, QStringLiteral("Select konyv, szerzo from ttovabbiszerzok order by konyv, sorszam"), bookOfRecord,
               [&](std::size_t index) {
                   if (const std::optional<QString> name = nameIn(query, QStringLiteral("szerzo"), authors))
                       records[index].szerzok.append(*name);
               });
    forEachRow(query,
               QStringLiteral("Select konyv, leltariszam, jelzet, ar from tpeldany where peldanyazon not in "
                              "(select peldany from ttorlesijegyzek_tetel) order by konyv"),
               bookOfRecord, [&](std::size_t index) {
                   MarcCopy copy;
                   copy.leltariszam = QString::number(query.fieldInteger(QStringLiteral("leltariszam")));
                   copy.jelzet = query.fieldText(QStringLiteral("jelzet"));
                   if (!query.isNull(QStringLiteral("ar")))
                       copy.ar = query.fieldInteger(QStringLiteral("ar"));
                   records[index].peldanyok.push_back(copy);
               });
    // The copies came by their title alone: a title's few are put in the order of
    // their inventory numbers here, cheaper than the engine sorting them all.
    for (MarcRecord& record : records) {
        if (record.peldanyok.size() > 1)
            std::sort(record.peldanyok.begin(), record.peldanyok.end(),
                      [](const MarcCopy& left, const MarcCopy& right) {
                          return left.leltariszam.toInt() < right.leltariszam.toInt();
                      });
    }
    return records;
}

} // namespace marc
