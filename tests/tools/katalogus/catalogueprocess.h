#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// The real vendira-katalogus, started on a free loopback port for one test and
// stopped when the object goes; and what a client gets back from it.
class CatalogueProcess {
public:
    // Starts it with the options; fails the test where it does not say it runs.
    explicit CatalogueProcess(const QStringList& options);
    ~CatalogueProcess();
    CatalogueProcess(const CatalogueProcess&) = delete;
    CatalogueProcess& operator=(const CatalogueProcess&) = delete;

    bool running() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString address(const QString& path) const;
    // What it wrote to its log so far.
    QString log();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_log;
};

// The program's run to its end, for options it refuses: exit code and what it said.
QPair<int, QString> runToEnd(const QStringList& options);

struct HttpAnswer {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Milliseconds from the first request sent until this answer was in, or the
    // connection closed.
    qint64 answeredAfter = -1;

    QByteArray header(const QByteArray& name) const;
    QString text() const { return QString::fromUtf8(body); }
};

// One request over a connection of its own, the path sent as it is, without a client
// library putting it right.
HttpAnswer fetch(quint16 port, const QByteArray& path, const QByteArray& method = "GET");

// As many requests at once, each over a connection of its own; the answers in the
// order sent.
QList<HttpAnswer> fetchAtOnce(quint16 port, const QByteArray& path, int count, const QByteArray& method = "GET");

// Each path over a connection of its own, all at once; the answers in the order sent.
QList<HttpAnswer> fetchEachAtOnce(quint16 port, const QList<QByteArray>& paths, const QByteArray& method = "GET");
