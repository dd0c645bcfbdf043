/*
 * Reads from the database what the labels and cards show. The three label functions share one
 * select and differ in the condition each adds to it; readLabels then runs the query and fills in
 * the provenance in a second pass. The card functions read the members' table alone.
 */
#include "labels/labelrows.h"

#include "db/database.h"
#include "db/query.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"

#include <algorithm>

namespace labels {

namespace {

void selectLabels(db::Query& query)
{
    // Clearing first lets one query object serve several selects in turn. The author is left
    // joined so that a copy whose book has no author still gets its row.
    query.clear();
    query.add(QStringLiteral("Select p.leltariszam,p.jelzet,k.cim,k.eto,s.nev as szerzo from tpeldany p"));
    query.add(QStringLiteral("join tkonyvek k on k.konyvazon=p.konyv left join tszerzo s on s.szerzoazon=k.szerzo"));
}

void onShelves(db::Query& query)
{
    // The condition starts with "and", so a where clause must already stand in the query.
    query.add(QStringLiteral("and not exists (select 1 from ttorlesijegyzek_tetel w where w.peldany=p.peldanyazon)"));
}

void readLabels(db::Query& query, std::vector<CopyLabel>& labels)
{
    // Labels may hold rows from earlier calls; the second pass starts here so that it reads
    // provenance for the new rows only.
    const std::size_t first = labels.size();
    for (query.open(); !query.eof(); query.next())
        labels.push_back({query.fieldInteger(QStringLiteral("leltariszam")), query.fieldText(QStringLiteral("szerzo")),
                          query.fieldText(QStringLiteral("cim")), query.fieldText(QStringLiteral("jelzet")),
                          query.fieldText(QStringLiteral("eto")), QString()});
    // The rows are read to the end and the query closed before the loop below, which hands the
    // same query object on for the provenance.
    query.close();
    // A museum's label names the marks its copy bears, so that the copy on the shelf
    // is told from another of the same title.
    for (std::size_t at = first; at < labels.size(); ++at)
        labels[at].provenance = rules::provenanceLineOfNumber(query, labels[at].number);
}

} // namespace

std::vector<CopyLabel> labelsOfCopies(db::Database& database, const std::vector<std::int32_t>& copies)
{
    std::vector<CopyLabel> labels;
    db::Query query(QStringLiteral("cimkek"), database.name());
    // One select runs for each id: an id without a row adds no label, and an id given twice adds
    // two. Withdrawn copies are not filtered out here.
    for (const std::int32_t copy : copies) {
        selectLabels(query);
        query.add(QStringLiteral("where p.peldanyazon=:peldanyazon"));
        query.bindInteger(QStringLiteral("peldanyazon"), copy);
        readLabels(query, labels);
    }
    // The rows came in the order the ids were given, so the inventory order has to be made here.
    std::sort(labels.begin(), labels.end(), [](const CopyLabel& a, const CopyLabel& b) { return a.number < b.number; });
    return labels;
}

std::vector<CopyLabel> labelsOfNumbers(db::Database& database, std::int32_t first, std::int32_t last)
{
    std::vector<CopyLabel> labels;
    db::Query query(QStringLiteral("cimkek"), database.name());
    selectLabels(query);
    // Both ends belong to the range: 5 to 5 gives the one copy numbered 5, and a first above the
    // last gives none.
    query.add(QStringLiteral("where p.leltariszam between :elso and :utolso"));
    onShelves(query);
    query.add(QStringLiteral("order by p.leltariszam"));
    query.bindInteger(QStringLiteral("elso"), first);
    query.bindInteger(QStringLiteral("utolso"), last);
    readLabels(query, labels);
    return labels;
}

std::vector<CopyLabel> labelsSince(db::Database& database, QDate since)
{
    std::vector<CopyLabel> labels;
    db::Query query(QStringLiteral("cimkek"), database.name());
    selectLabels(query);
    // The dates are 'YYYY-MM-DD' texts, which order as the days do.
    query.add(QStringLiteral("where p.beszerzes>=:tol"));
    // A copy with no accession date is left out as well, since comparing null with the day is
    // never true in SQL.
    onShelves(query);
    query.add(QStringLiteral("order by p.leltariszam"));
    query.bindText(QStringLiteral("tol"), rules::accessionValue(since));
    readLabels(query, labels);
    return labels;
}

std::optional<MemberCard> cardOf(db::Database& database, std::int32_t member)
{
    db::Query query(QStringLiteral("olvasojegy"), database.name());
    query.add(QStringLiteral("Select tagazon,nev from tagok where tagazon=:tagazon"));
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.open();
    std::optional<MemberCard> card;
    if (!query.eof())
        card = MemberCard{query.fieldInteger(QStringLiteral("tagazon")), query.fieldText(QStringLiteral("nev"))};
    query.close();
    return card;
}

std::vector<MemberCard> everyMembersCard(db::Database& database)
{
    db::Query query(QStringLiteral("olvasojegy"), database.name());
    // The id settles the order among members of the same name, so that repeated printings keep it.
    query.add(QStringLiteral("Select tagazon,nev from tagok order by nev,tagazon"));
    std::vector<MemberCard> cards;
    for (query.open(); !query.eof(); query.next())
        cards.push_back({query.fieldInteger(QStringLiteral("tagazon")), query.fieldText(QStringLiteral("nev"))});
    query.close();
    return cards;
}

} // namespace labels
