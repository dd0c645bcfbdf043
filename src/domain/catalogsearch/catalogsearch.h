#pragma once

#include "catalogsearch/catalogqueries.h"
#include "marc/marcrecord.h"
#include "settings/catalogtargets.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

// Searching the catalogues chosen, all at once, each within its time limit: what one
// target found, or why it found nothing, never stops the others. Nothing here touches
// the register. A search blocks its thread until every target answered, ran out of
// time or the search was cancelled; the window runs it off its own.
namespace catalogsearch {

// One record a target found: what the list shows, and the record as the register
// takes it.
struct CatalogHit {
    QString target;
    QString cim;
    QString szerzo;
    QString kiado;
    std::optional<std::int32_t> kiadev;
    marc::MarcRecord record;
};

// A target that did not answer, refused, or sent what could not be read, told in a
// sentence for the librarian that names it.
struct TargetFailure {
    QString target;
    QString message;
};

struct CatalogSearchResult {
    std::vector<CatalogHit> hits;
    std::vector<TargetFailure> failures;
    // Stopped before every target had answered: nothing found is told.
    bool cancelled = false;
};

struct SearchLimits {
    // How long each target may take, in seconds (the setting's).
    int timeoutSeconds = usualCatalogTimeout;
    // The records taken from one target at most, the first it lists.
    int recordsPerTarget = 20;
};

// The targets' hits in the targets' order, each target's in its own order; stopped
// within a tenth of a second once the stop is asked for.
CatalogSearchResult searchCatalogs(const std::vector<CatalogTarget>& targets, const CatalogQuery& query,
                                   const SearchLimits& limits, const std::stop_token& stop = {});

// The same searches one after another over connections kept open between them, for
// many titles in a row: each target is connected to once, and again only after it
// failed or a search was cancelled.
class CatalogSession {
public:
    CatalogSession(std::vector<CatalogTarget> targets, const SearchLimits& limits);
    ~CatalogSession();
    CatalogSession(const CatalogSession&) = delete;
    CatalogSession& operator=(const CatalogSession&) = delete;

    CatalogSearchResult search(const CatalogQuery& query, const std::stop_token& stop = {});

private:
    struct Connections;
    const std::vector<CatalogTarget> m_targets;
    const SearchLimits m_limits;
    std::unique_ptr<Connections> m_connections;
};

} // namespace catalogsearch
