#include "catalogsearch/recordfill.h"

#include "db/database.h"
#include "db/query.h"

#include <QSet>

namespace catalogsearch {

namespace {

QString recordKey(const CatalogHit& hit)
{
    const marc::MarcRecord& record = hit.record;
    if (!record.azonosito.isEmpty())
        return record.azonositoForrasa + u'/' + record.azonosito;
    return hit.cim.simplified().toLower() + u'|' + QString::number(hit.kiadev.value_or(0)) + u'|'
        + record.description.isbn;
}

} // namespace

std::vector<ThinTitle> thinTitles(db::Database& database)
{
    db::Query query(QStringLiteral("vekonyrekordok"), database.name());
    query.add(QStringLiteral("Select konyvazon from tkonyvek where isbn is not null and forras_katalogus is null"));
    query.add(QStringLiteral("and alcim is null and parhuzamoscim is null and szerzosegikozles is null"));
    query.add(QStringLiteral("and kiadasjelzes is null and kiadashelye is null and terjedelem is null"));
    query.add(QStringLiteral("and meret is null and sorozat is null and eto is null order by konyvazon"));
    std::vector<std::int32_t> books;
    for (query.open(); !query.eof(); query.next())
        books.push_back(query.fieldInteger(QStringLiteral("konyvazon")));
    query.close();
    std::vector<ThinTitle> titles;
    titles.reserve(books.size());
    for (const std::int32_t book : books) {
        if (std::optional<rules::CatalogueRecord> held = rules::readCatalogueRecord(database, book))
            titles.push_back({book, std::move(*held)});
    }
    return titles;
}

Match matchOf(const ThinTitle& title, const std::vector<CatalogHit>& hits)
{
    if (hits.empty())
        return Match::None;
    QSet<QString> records;
    for (const CatalogHit& hit : hits)
        records.insert(recordKey(hit));
    if (records.size() > 1)
        return Match::Unclear;
    return hits.front().record.description.isbn == title.held.description.isbn ? Match::Clear : Match::Unclear;
}

bool searchTitles(CatalogSession& session, const std::vector<ThinTitle>& titles,
                  const std::function<void(TitleHits)>& found, const std::stop_token& stop)
{
    for (std::size_t index = 0; index < titles.size(); ++index) {
        if (stop.stop_requested())
            return false;
        CatalogSearchResult result = session.search(IsbnQuery{titles[index].held.description.isbn}, stop);
        if (result.cancelled)
            return false;
        TitleHits hits;
        hits.title = index;
        hits.match = matchOf(titles[index], result.hits);
        hits.hits = std::move(result.hits);
        hits.failures = std::move(result.failures);
        found(std::move(hits));
    }
    return true;
}

} // namespace catalogsearch
