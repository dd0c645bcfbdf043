/*
 * Turns the register's sparse titles into ISBN searches. thinTitles lists them, searchTitles runs
 * them one at a time over the caller's session, and matchOf grades each answer before the callback
 * gets it.
 */
#include "catalogsearch/recordfill.h"

#include <QSet>

namespace catalogsearch {

namespace {

QString recordKey(const CatalogHit& hit)
{
    const marc::MarcRecord& record = hit.record;
    // A control number alone is not unique, so its owner stands before it. Without one the key
    // looks like "some title|1998|isbn", spacing and case evened out and a missing year written as
    // 0.
    if (!record.azonosito.isEmpty())
        return record.azonositoForrasa + u'/' + record.azonosito;
    return hit.cim.simplified().toLower() + u'|' + QString::number(hit.kiadev.value_or(0)) + u'|'
        + record.description.isbn;
}

} // namespace

std::vector<ThinTitle> thinTitles(db::Database& database)
{
    std::vector<ThinTitle> titles;
    for (auto& [book, held] : rules::recordsToFill(database))
        titles.push_back({book, std::move(held)});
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
        // A cancelled search is dropped whole, so the callback never gets a title graded on part
        // of its hits.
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
