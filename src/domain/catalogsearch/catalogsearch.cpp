#include "catalogsearch/catalogsearch.h"

#include "catalogsearch/zoomhandles.h"
#include "marc/marcreading.h"

#include <QByteArray>
#include <QRegularExpression>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

namespace catalogsearch {

namespace {

bool isUtf8(const QString& characterSet)
{
    const QString name = characterSet.trimmed().toLower();
    return name == QStringLiteral("utf-8") || name == QStringLiteral("utf8");
}

// One target's search under way: its connection (the session's) and the result set it
// fills, freed before the connection.
struct Search {
    const CatalogTarget* target = nullptr;
    ZOOM_connection connection = nullptr;
    ZoomResultset results;
};

ZoomConnection connectionTo(const CatalogTarget& target, const SearchLimits& limits)
{
    const ZoomOptions options(ZOOM_options_create());
    ZOOM_options_set(options.get(), "async", "1");
    ZOOM_options_set_int(options.get(), "timeout", limits.timeoutSeconds);
    // The first records come back with the search itself, in one round trip.
    ZOOM_options_set_int(options.get(), "count", limits.recordsPerTarget);
    ZOOM_options_set(options.get(), "elementSetName", "F");
    if (target.protocol == CatalogProtocol::Sru) {
        ZOOM_options_set(options.get(), "sru", "get");
        if (const QString schema = target.recordSchema.trimmed(); !schema.isEmpty())
            ZOOM_options_set(options.get(), "schema", schema.toUtf8().constData());
    } else {
        ZOOM_options_set(options.get(), "databaseName", target.database.trimmed().toUtf8().constData());
        ZOOM_options_set(options.get(), "preferredRecordSyntax", target.recordSyntax.trimmed().toUtf8().constData());
        // UTF-8 is offered to the target at the start (one that does not negotiate
        // ignores it); another set is not, as a target may drop the connection on one
        // it cannot negotiate (Zebra does on MARC-8), and the terms are turned into it
        // here instead. The librarian's are UTF-8.
        if (const QString characterSet = target.characterSet.trimmed(); isUtf8(characterSet))
            ZOOM_options_set(options.get(), "charset", "UTF-8");
        else if (!characterSet.isEmpty())
            ZOOM_options_set(options.get(), "rpnCharset", characterSet.toUtf8().constData());
    }
    ZoomConnection connection(ZOOM_connection_create(options.get()));
    const QByteArray address = target.protocol == CatalogProtocol::Sru
        ? target.url.trimmed().toUtf8()
        : QStringLiteral("tcp:%1:%2").arg(target.host.trimmed()).arg(target.port).toUtf8();
    ZOOM_connection_connect(connection.get(), address.constData(), 0);
    return connection;
}

ZoomQuery zoomQueryFor(const CatalogTarget& target, const CatalogQuery& query)
{
    ZoomQuery zoomQuery(ZOOM_query_create());
    if (target.protocol == CatalogProtocol::Sru)
        ZOOM_query_cql(zoomQuery.get(), cqlQuery(query).toUtf8().constData());
    else
        ZOOM_query_prefix(zoomQuery.get(), prefixQuery(query).toUtf8().constData());
    return zoomQuery;
}

// The diagnostics a target set up wrongly gives, as the administrator can mend them;
// none for the others, which are told in the target's own words.
std::optional<QString> toldDiagnostic(const QByteArray& set, int code, const CatalogTarget& target)
{
    const bool bib1 = set.compare("Bib-1", Qt::CaseInsensitive) == 0;
    const bool sru = set.startsWith("info:srw/diagnostic/1");
    if (bib1 && (code == 109 || code == 235))
        return QStringLiteral("nem ismeri a(z) „%1” adatbázist").arg(target.database);
    if (bib1 && code == 114)
        return QStringLiteral("nem keres ilyen szempont szerint (ISBN, cím vagy szerző)");
    if ((bib1 && (code == 238 || code == 239)) || (sru && code == 66))
        return QStringLiteral("nem adja a rekordokat a kért formában („%1”)")
            .arg(target.protocol == CatalogProtocol::Sru ? target.recordSchema : target.recordSyntax);
    return std::nullopt;
}

// Why the target found nothing, as the librarian reads it; none where it answered.
std::optional<QString> failureOf(const Search& search, const SearchLimits& limits)
{
    const char* message = nullptr;
    const char* additional = nullptr;
    const int code = ZOOM_connection_error(search.connection, &message, &additional);
    if (code == ZOOM_ERROR_NONE)
        return std::nullopt;
    const QString name = search.target->name;
    switch (code) {
    case ZOOM_ERROR_TIMEOUT:
        return QStringLiteral("„%1” nem válaszolt %2 másodpercen belül.").arg(name).arg(limits.timeoutSeconds);
    case ZOOM_ERROR_CONNECT:
        return QStringLiteral("„%1” nem érhető el: a kiszolgáló nem fogadta a kapcsolatot.").arg(name);
    case ZOOM_ERROR_CONNECTION_LOST:
        return QStringLiteral("„%1” megszakította a kapcsolatot, mielőtt válaszolt volna.").arg(name);
    case ZOOM_ERROR_INIT:
        return QStringLiteral("„%1” nem fogadta a bejelentkezést.").arg(name);
    default:
        break;
    }
    QString detail = QString::fromUtf8(message ? message : "");
    if (additional && *additional)
        detail += QStringLiteral(": ") + QString::fromUtf8(additional);
    const char* set = ZOOM_connection_diagset(search.connection);
    if (const std::optional<QString> told = toldDiagnostic(set ? set : "", code, *search.target))
        return QStringLiteral("„%1” %2 (%3).").arg(name, *told, detail);
    return QStringLiteral("„%1” hibát jelzett: %2.").arg(name, detail);
}

// The record's bytes in a form marc/ reads: MARCXML or ISO 2709 as sent where each
// record tells its own character set, or MARCXML in UTF-8 turned from the target's.
QByteArray recordBytes(ZOOM_record record, const CatalogTarget& target)
{
    int length = 0;
    const QString characterSet = target.characterSet.trimmed();
    if (!characterSet.isEmpty() && !isUtf8(characterSet) && target.protocol == CatalogProtocol::Z3950) {
        const QByteArray type = QStringLiteral("xml; charset=%1,utf-8").arg(characterSet).toUtf8();
        const char* converted = ZOOM_record_get(record, type.constData(), &length);
        if (converted && length > 0)
            return QByteArray(converted, length);
    }
    const char* raw = ZOOM_record_get(record, "raw", &length);
    return raw && length > 0 ? QByteArray(raw, length) : QByteArray();
}

void collect(const Search& search, const SearchLimits& limits, CatalogSearchResult& result)
{
    const CatalogTarget& target = *search.target;
    if (const std::optional<QString> failure = failureOf(search, limits)) {
        result.failures.push_back({target.name, *failure});
        return;
    }
    const std::size_t found = std::min(ZOOM_resultset_size(search.results.get()), std::size_t(limits.recordsPerTarget));
    int unreadable = 0;
    QString firstReason;
    for (std::size_t position = 0; position < found; ++position) {
        ZOOM_record record = ZOOM_resultset_record_immediate(search.results.get(), position);
        const char* diagnostic = nullptr;
        const char* additional = nullptr;
        if (!record || ZOOM_record_error(record, &diagnostic, &additional, nullptr) != 0) {
            ++unreadable;
            if (firstReason.isEmpty())
                firstReason = QString::fromUtf8(diagnostic ? diagnostic : "a rekord nem érkezett meg");
            continue;
        }
        marc::MarcReading reading = marc::readMarc(recordBytes(record, target));
        if (reading.records.empty()) {
            ++unreadable;
            if (firstReason.isEmpty())
                firstReason = reading.bad.empty() ? QStringLiteral("üres rekord") : reading.bad.front().reason;
            continue;
        }
        for (marc::MarcRecord& read : reading.records) {
            CatalogHit hit;
            hit.target = target.name;
            hit.cim = read.cim;
            hit.szerzo = read.szerzok.isEmpty() ? QString() : read.szerzok.front();
            hit.kiado = read.kiado;
            hit.kiadev = read.kiadev;
            hit.record = std::move(read);
            result.hits.push_back(std::move(hit));
        }
    }
    if (unreadable > 0)
        result.failures.push_back({target.name,
                                   QStringLiteral("„%1” %2 rekordot küldött, amelyet a program nem tud olvasni (%3).")
                                       .arg(target.name)
                                       .arg(unreadable)
                                       .arg(firstReason.trimmed().remove(QRegularExpression(QStringLiteral("\\.$"))))});
}

// How often a search under way looks whether it was cancelled.
constexpr int cancelCheckMilliseconds = 100;

int zoomMask(short returned)
{
    int mask = 0;
    if (returned & POLLIN)
        mask |= ZOOM_SELECT_READ;
    if (returned & POLLOUT)
        mask |= ZOOM_SELECT_WRITE;
    if (returned & (POLLPRI | POLLERR | POLLHUP | POLLNVAL))
        mask |= ZOOM_SELECT_EXCEPT;
    return mask;
}

// Every target's connection, search and records go on at once; each ends on its own,
// by its answer, its failure, or its time running out with nothing heard from it.
// ZOOM's own wait cannot be interrupted, so the sockets are watched here, a short
// while at a time. False where the search was cancelled.
bool runToTheEnd(std::vector<Search>& searches, const SearchLimits& limits, const std::stop_token& stop)
{
    using Clock = std::chrono::steady_clock;
    std::vector<ZOOM_connection> connections;
    for (const Search& search : searches)
        connections.push_back(search.connection);
    std::vector<Clock::time_point> heardFrom(connections.size(), Clock::now());
    const auto limit = std::chrono::seconds(limits.timeoutSeconds);
    for (;;) {
        while (!connections.empty() && ZOOM_event_nonblock(int(connections.size()), connections.data()) != 0) { }
        if (stop.stop_requested())
            return false;
        std::vector<pollfd> sockets;
        std::vector<std::size_t> watched;
        for (std::size_t index = 0; index < connections.size(); ++index) {
            const int socket = ZOOM_connection_get_socket(connections[index]);
            const int mask = ZOOM_connection_get_mask(connections[index]);
            if (socket < 0 || mask == 0)
                continue;
            short events = 0;
            if (mask & ZOOM_SELECT_READ)
                events |= POLLIN;
            if (mask & ZOOM_SELECT_WRITE)
                events |= POLLOUT;
            if (mask & ZOOM_SELECT_EXCEPT)
                events |= POLLPRI;
            sockets.push_back({socket, events, 0});
            watched.push_back(index);
        }
        if (sockets.empty())
            return true;
        if (::poll(sockets.data(), nfds_t(sockets.size()), cancelCheckMilliseconds) < 0) {
            if (errno == EINTR)
                continue;
            // The sockets cannot be watched: each search left is given up as unanswered,
            // never taken as one that found nothing.
            for (const std::size_t index : watched)
                ZOOM_connection_fire_event_timeout(connections[index]);
            continue;
        }
        const Clock::time_point now = Clock::now();
        for (std::size_t polled = 0; polled < sockets.size(); ++polled) {
            const std::size_t index = watched[polled];
            if (const int mask = zoomMask(sockets[polled].revents); mask != 0) {
                heardFrom[index] = now;
                ZOOM_connection_fire_event_socket(connections[index], mask);
            } else if (now - heardFrom[index] >= limit) {
                ZOOM_connection_fire_event_timeout(connections[index]);
            }
        }
    }
}

} // namespace

struct CatalogSession::Connections {
    // One a target, none until it is searched, or after it failed.
    std::vector<ZoomConnection> open;
};

CatalogSession::CatalogSession(std::vector<CatalogTarget> targets, const SearchLimits& limits)
    : m_targets(std::move(targets))
    , m_limits(limits)
    , m_connections(std::make_unique<Connections>())
{
    m_connections->open.resize(m_targets.size());
}

CatalogSession::~CatalogSession() = default;

CatalogSearchResult CatalogSession::search(const CatalogQuery& query, const std::stop_token& stop)
{
    CatalogSearchResult result;
    std::vector<Search> searches;
    searches.reserve(m_targets.size());
    std::vector<std::size_t> searched;
    for (std::size_t index = 0; index < m_targets.size(); ++index) {
        const CatalogTarget& target = m_targets[index];
        if (const std::optional<QString> fault = catalogTargetFault(target)) {
            result.failures.push_back({target.name, *fault});
            continue;
        }
        ZoomConnection& connection = m_connections->open[index];
        if (!connection)
            connection = connectionTo(target, m_limits);
        Search search;
        search.target = &target;
        search.connection = connection.get();
        const ZoomQuery zoomQuery = zoomQueryFor(target, query);
        search.results.reset(ZOOM_connection_search(connection.get(), zoomQuery.get()));
        searches.push_back(std::move(search));
        searched.push_back(index);
    }
    if (!runToTheEnd(searches, m_limits, stop)) {
        // A search broken off leaves its connections halfway: the next one starts anew.
        searches.clear();
        for (ZoomConnection& connection : m_connections->open)
            connection.reset();
        result = {};
        result.cancelled = true;
        return result;
    }
    for (std::size_t at = 0; at < searches.size(); ++at) {
        collect(searches[at], m_limits, result);
        if (ZOOM_connection_error(searches[at].connection, nullptr, nullptr) != ZOOM_ERROR_NONE) {
            searches[at].results.reset();
            m_connections->open[searched[at]].reset();
        }
    }
    return result;
}

CatalogSearchResult searchCatalogs(const std::vector<CatalogTarget>& targets, const CatalogQuery& query,
                                   const SearchLimits& limits, const std::stop_token& stop)
{
    return CatalogSession(targets, limits).search(query, stop);
}

} // namespace catalogsearch
