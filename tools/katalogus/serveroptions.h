#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <variant>

// Where the catalogue listens and which register it reads, from the command line.
struct ServerOptions {
    // Loopback unless told otherwise: a catalogue opened to a network is a decision.
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 8080;
    // An SQLite register's file, or an alias file and the alias in it; neither is the
    // embedded register of the user who runs it.
    QString registerFile;
    QString aliasFile;
    QString alias = QStringLiteral("_vendira");
    // Requests a second per client, 0 for no limit.
    int perSecond = 20;
};

extern const char* const katalogusUsage;

// The options, or the sentence that says what is wrong with them.
std::variant<ServerOptions, QString> readServerOptions(QStringList arguments);
