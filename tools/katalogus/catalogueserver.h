#pragma once

#include "clientlimit.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>

namespace db {
class Database;
}

// The catalogue over HTTP: "/" the search and its results, "/konyv/<id>" a record,
// "/stilus.css" the pages' style. Every other address, method or parameter out of
// bounds is answered with a Hungarian page and its status; nothing it sends names a
// file, a version or a statement. It keeps nothing between requests.
class CatalogueServer final : public QAbstractHttpServer {
    Q_OBJECT

public:
    CatalogueServer(db::Database& database, int requestsPerSecond, int loanPeriod);

    struct Answer {
        QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok;
        QByteArray body;
        QByteArray type = QByteArrayLiteral("text/html; charset=utf-8");
    };

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Answer answer(const QHttpServerRequest& request);
    Answer search(const QHttpServerRequest& request);
    Answer record(const QString& idText);

    db::Database& m_database;
    ClientLimit m_limit;
    int m_loanPeriod;
};
