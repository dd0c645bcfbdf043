#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

// Real catalogue servers on loopback for the tests, each on a free port, stopped with
// their owner: Zebra (Debian's idzebra-2.0) serving the test records over Z39.50 and
// SRU, in two databases, "Default" in UTF-8 and "Marc8" in MARC-8; and YAZ's test
// server (yaz-ztest), whose databases can be made to answer late.
class CatalogServers {
public:
    // Starts both; fails the test (QFAIL's message in failure()) where one cannot start.
    // The "Default" database holds the test's UTF-8 records, or those of the MARCXML
    // file given (the benchmark's).
    explicit CatalogServers(QString utf8Records = {});
    ~CatalogServers();
    CatalogServers(const CatalogServers&) = delete;
    CatalogServers& operator=(const CatalogServers&) = delete;

    // Empty once both listen; otherwise what went wrong.
    QString failure() const { return m_failure; }

    int zebraPort() const { return m_zebraPort; }
    int ztestPort() const { return m_ztestPort; }
    // The SRU address of one of Zebra's databases.
    QString sruUrl(const QString& database) const;

    // A loopback port nothing listens on: a connection to it is refused.
    static int refusedPort();

private:
    bool prepareZebra();
    bool run(const QString& program, const QStringList& arguments, const QString& output = {});
    bool start(QProcess& process, const QString& program, const QStringList& arguments, int port);

    const QString m_utf8Records;
    QTemporaryDir m_folder;
    QProcess m_zebra;
    QProcess m_ztest;
    int m_zebraPort = 0;
    int m_ztestPort = 0;
    QString m_failure;
};

// A server that takes each connection and closes it at once, as one stopped in the
// middle of a search does; on a free loopback port, stopped with its owner.
class ClosingServer {
public:
    ClosingServer();
    ~ClosingServer();
    ClosingServer(const ClosingServer&) = delete;
    ClosingServer& operator=(const ClosingServer&) = delete;

    // 0 where it could not listen.
    int port() const { return m_port; }

private:
    int m_listening = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_acceptor;
};
