#pragma once

#include "catalogsearch/catalogsearch.h"
#include "rules/cataloguerecord.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace db {
class Database;
}

// "Katalógusrekordok pótlása": the titles that have an ISBN and nothing else of a
// catalogue record (those a list brought in), searched by their ISBN over one session,
// and how clearly each one's record was found. Nothing here writes: the librarian
// takes each record (rules/takenrecord.h).
namespace catalogsearch {

struct ThinTitle {
    std::int32_t book = 0;
    // The record as the register held it when it was read: a take fills it only while
    // it still holds that.
    rules::CatalogueRecord held;
};

// The titles with an ISBN whose record has none of the areas beyond the title, the
// names and the year, nor a source, in the order of their ids.
std::vector<ThinTitle> thinTitles(db::Database& database);

enum class Match {
    // One record found, and it gives the title's ISBN: taken at "all clear" too.
    Clear,
    // Several different records, or one that gives another ISBN: the librarian chooses.
    Unclear,
    None,
};

// The same record found in two targets (the same control number and its owner, or
// with none the same title, year and ISBN) counts once.
Match matchOf(const ThinTitle& title, const std::vector<CatalogHit>& hits);

struct TitleHits {
    // The title's place in the list searched.
    std::size_t title = 0;
    std::vector<CatalogHit> hits;
    Match match = Match::None;
    std::vector<TargetFailure> failures;
};

// Each title's ISBN searched in turn, its hits handed over as they come; stops where
// the stop is asked for, within a tenth of a second. False where it stopped.
bool searchTitles(CatalogSession& session, const std::vector<ThinTitle>& titles,
                  const std::function<void(TitleHits)>& found, const std::stop_token& stop = {});

} // namespace catalogsearch
