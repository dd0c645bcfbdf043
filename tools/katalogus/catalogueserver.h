#pragma once

#include "clientlimit.h"
#include "workerconnections.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>
#include <QThreadPool>
#include <QUrl>

#include <optional>

namespace db {
struct Alias;
class Database;
} // namespace db

// The catalogue over HTTP: "/" the search and its results, "/konyv/<id>" a record,
// "/stilus.css" the pages' style. Every other address, method or parameter out of
// bounds is answered with a Hungarian page and its status; nothing it sends names a
// file, a version or a statement. It keeps nothing between requests.
//
// The register's statements of a request run on one of `workers` threads, each with a
// reader's connection of its own, so that a slow search holds up no other reader;
// the rest (the rate limit, the answer's writing) stays on the server's own thread.
// A server that goes waits for the statements under way and answers them no more.
class CatalogueServer final : public QAbstractHttpServer {
    Q_OBJECT

public:
    CatalogueServer(const db::Alias& alias, int requestsPerSecond, int loanPeriod, int workers);
    ~CatalogueServer() override;

    struct Answer {
        QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok;
        QByteArray body;
        QByteArray type = QByteArrayLiteral("text/html; charset=utf-8");
    };

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // The answer that needs no statement, or none when the register must be read.
    std::optional<Answer> answerAtOnce(const QHttpServerRequest& request);
    // On a worker thread.
    Answer answerFromRegister(const QUrl& url);
    Answer search(db::Database& database, const QUrl& url);
    Answer record(db::Database& database, const QString& idText);
    void send(const QHttpServerRequest& request, QTcpSocket* socket, const Answer& answered, bool withBody);

    ClientLimit m_limit;
    const int m_loanPeriod;
    WorkerConnections m_connections;
    // Last, so that its threads end, closing their connections, before the rest goes.
    QThreadPool m_workers;
};
