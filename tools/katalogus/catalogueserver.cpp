/*
 * Turns an HTTP request into an Answer in two stages. On the server's thread, handleRequest lets
 * answerAtOnce settle whatever needs no register; a search or a record goes on to a pool thread,
 * where answerFromRegister builds the whole page. The finished Answer returns to the server's
 * thread by a continuation, and both ways end in send. The rate limit is touched only on the
 * server's thread and so needs no lock, while the workers share just the constant loan period and
 * m_connections.
 */
#include "catalogueserver.h"

#include "cataloguepages.h"
#include "core/failure.h"
#include "core/overloaded.h"
#include "publiccatalogue/publicrecords.h"
#include "publiccatalogue/readersearch.h"
#include "readerlogin.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <QtConcurrent>

using Status = QHttpServerResponder::StatusCode;

namespace {

CatalogueServer::Answer page(Status status, const QString& heading, const QString& message)
{
    return {status, cataloguepages::messagePage(heading, message), QByteArrayLiteral("text/html; charset=utf-8")};
}

// A form sends its blanks as "+", which a URL's query otherwise keeps as a letter.
QUrlQuery formValues(const QUrl& url)
{
    // The swap must come before decoding, while a typed plus is still "%2B": "q=a+b%2Bc" becomes
    // "q=a%20b%2Bc" and is read as "a b+c". Decoded first, the two could no longer be told apart.
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    query.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(query));
}

QString formValue(const QUrlQuery& values, const QString& key)
{
    // A key that is missing gives an empty string, the same as a field left blank; of a key given
    // twice the first counts.
    return values.queryItemValue(key, QUrl::FullyDecoded);
}

// The register's own words stay in the service's log, for its administrator; the
// reader is told only that the catalogue cannot answer now.
void logFailure(const QString& message)
{
    QTextStream(stderr) << "vendira-katalogus: " << message << Qt::endl;
}

using Answer = CatalogueServer::Answer;

Answer unavailable()
{
    return page(Status::ServiceUnavailable, QStringLiteral("A katalógus most nem érhető el"),
                QStringLiteral("A keresés most nem sikerült. Próbálja újra néhány perc múlva; ha ez sem "
                               "segít, szóljon a könyvtárosnak."));
}

} // namespace

CatalogueServer::CatalogueServer(const db::Alias& alias, int requestsPerSecond, int loanPeriod, int workers)
    : m_limit(requestsPerSecond)
    , m_loanPeriod(loanPeriod)
    , m_connections(alias, workers)
{
    // The same number goes to m_connections, so no more threads ask for a connection than it was
    // told of.
    m_workers.setMaxThreadCount(workers);
    // A worker and its connection are kept while the server runs.
    m_workers.setExpiryTimeout(-1);
}

CatalogueServer::~CatalogueServer()
{
    // No request is taken any more; the answers of those under way are dropped with
    // this object, their statements end within the statement limit.
    for (QTcpServer* listening : servers())
        listening->close();
    // Drops the tasks still queued; waitForDone then waits for the running ones, which use this
    // object through their captured pointer and must end before its members go.
    m_workers.clear();
    m_workers.waitForDone();
}

bool CatalogueServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (const std::optional<Answer> atOnce = answerAtOnce(request)) {
        send(request, socket, *atOnce, request.method() != QHttpServerRequest::Method::Head);
        return true;
    }
    // The request lives as long as its connection, and is read again for the next one
    // on it; the worker gets its own copy of what it needs.
    const QPointer<QTcpSocket> client(socket);
    // Followed only once the client is found alive and connected, since the request goes with its
    // connection.
    const QHttpServerRequest* const asked = &request;
    // Noted now, because the continuation runs later and should not depend on what the request
    // object holds by then.
    const bool withBody = request.method() != QHttpServerRequest::Method::Head;
    // The worker gets the address by value. Naming this object as the continuation's context
    // brings the answer back to the server's thread, where the socket may be written to.
    QtConcurrent::run(&m_workers, [this, url = request.url()] {
        return answerFromRegister(url);
    }).then(this, [this, client, asked, withBody](const Answer& answered) {
        if (client && client->state() == QAbstractSocket::ConnectedState)
            send(*asked, client, answered, withBody);
    });
    // True although nothing is written yet: the answer is on its way, and false would have the
    // library call missingHandler for the same request.
    return true;
}

void CatalogueServer::send(const QHttpServerRequest& request, QTcpSocket* socket, const Answer& answered, bool withBody)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    // A HEAD request goes through the same work as a GET and gets its status and these headers,
    // but no body.
    const QByteArray body = withBody ? answered.body : QByteArray();
    // The pages load their style from here and nothing else, run no script, are shown
    // in no other site's frame and tell no other site where the reader came from.
    responder.write(body,
                    {{"Content-Type", answered.type},
                     {"Content-Security-Policy",
                      "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
                      "frame-ancestors 'none'; base-uri 'none'"},
                     {"X-Frame-Options", "DENY"},
                     {"X-Content-Type-Options", "nosniff"},
                     {"Referrer-Policy", "no-referrer"},
                     {"Cache-Control", "no-cache"}},
                    answered.status);
}

void CatalogueServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // handleRequest answers every request; this is the library's fallback all the same.
    makeResponder(request, socket).write(Status::NotFound);
}

std::optional<CatalogueServer::Answer> CatalogueServer::answerAtOnce(const QHttpServerRequest& request)
{
    // Asked first, so that refused methods, unknown addresses and the style sheet use up the
    // client's allowance too. With a limit of 20 the bucket holds 40 requests, and a page loaded
    // with its style sheet takes two of them.
    if (!m_limit.admit(request.remoteAddress()))
        return page(Status::TooManyRequests, QStringLiteral("Túl sok kérés"),
                    QStringLiteral("Erről a gépről túl sok kérés érkezett rövid idő alatt. Várjon egy kicsit, "
                                   "aztán próbálja újra."));
    if (request.method() != QHttpServerRequest::Method::Get && request.method() != QHttpServerRequest::Method::Head)
        return page(Status::MethodNotAllowed, QStringLiteral("Nem engedélyezett kérés"),
                    QStringLiteral("A katalógus csak olvasható: keresni és lapozni lehet benne."));
    const QString path = request.url().path(QUrl::FullyEncoded);
    // Whatever follows "/konyv/" is let through here; record decides whether it is an id.
    if (path == u"/" || path.startsWith(QStringLiteral("/konyv/")))
        return std::nullopt;
    if (path == u"/stilus.css")
        return Answer{Status::Ok, cataloguepages::styleSheet(), QByteArrayLiteral("text/css; charset=utf-8")};
    return page(Status::NotFound, QStringLiteral("Nincs ilyen oldal"),
                QStringLiteral("A katalógusban nincs ilyen oldal. Keressen a lenti mezőben."));
}

CatalogueServer::Answer CatalogueServer::answerFromRegister(const QUrl& url)
{
    // Nothing derived from std::exception may leave this method: kept in the future, it would skip
    // the continuation that takes an Answer, and the reader would wait for a reply that never
    // comes.
    try {
        // Must be asked on the worker itself, as the connection belongs to the calling thread.
        db::Database& database = m_connections.ofThisThread();
        const QString path = url.path(QUrl::FullyEncoded);
        if (path == u"/")
            return search(database, url);
        // answerAtOnce passes on only "/" and addresses under "/konyv/", so this is a record. The
        // prefix is 7 characters long: "/konyv/123" leaves "123".
        return record(database, path.mid(7));
    } catch (const std::exception& failure) {
        // A Failure carries its text as a QString; other exceptions have only the bytes of what(),
        // read in the system's encoding.
        const auto* known = dynamic_cast<const Failure*>(&failure);
        logFailure(known ? known->message() : QString::fromLocal8Bit(failure.what()));
        return unavailable();
    }
}

CatalogueServer::Answer CatalogueServer::search(db::Database& database, const QUrl& url)
{
    const QUrlQuery values = formValues(url);
    const QString typed = formValue(values, QStringLiteral("q"));
    const publiccatalogue::SearchReading reading = publiccatalogue::readSearch(
        formValue(values, QStringLiteral("alap")), typed, formValue(values, QStringLiteral("oldal")));
    return std::visit(
        core::Overloaded{
            [](const publiccatalogue::search::Empty& empty) {
                return Answer{Status::Ok, cataloguepages::searchPage(empty.basis)};
            },
            [&](const publiccatalogue::search::Refused& refused) {
                // The reader's text goes back into the box for correction, cut to longestText so
                // that an overlong one is not sent back whole. The basis falls back to
                // messagePage's default.
                return Answer{Status::BadRequest,
                              cataloguepages::messagePage(QStringLiteral("Hibás keresés"), refused.message,
                                                          typed.left(publiccatalogue::longestText))};
            },
            [&](const publiccatalogue::search::Read& read) {
                // The deadline is kept per thread, so the clock has to be made on the thread that
                // runs the statements. It is one limit for the whole search, not one for each
                // statement.
                const readerlogin::StatementClock clock;
                return Answer{Status::Ok,
                              cataloguepages::resultsPage(
                                  read.search, publiccatalogue::searchCatalogue(database, read.search, m_loanPeriod))};
            },
        },
        reading);
}

CatalogueServer::Answer CatalogueServer::record(db::Database& database, const QString& idText)
{
    const std::optional<std::int32_t> id = publiccatalogue::readRecordId(idText);
    std::optional<publiccatalogue::PublicRecord> found;
    // A text that is no id runs no statement and ends in the same 404 as an id the register does
    // not have.
    if (id) {
        // The inner block ends the clock once the record is read; found is declared outside it to
        // outlive it.
        const readerlogin::StatementClock clock;
        found = publiccatalogue::publicRecord(database, *id, m_loanPeriod);
    }
    if (!found)
        return page(Status::NotFound, QStringLiteral("Nincs ilyen könyv"),
                    QStringLiteral("A katalógusban nincs ilyen könyv; lehet, hogy azóta törölték. Keressen a lenti "
                                   "mezőben."));
    return {Status::Ok, cataloguepages::recordPage(*found)};
}
