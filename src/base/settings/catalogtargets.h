#pragma once

#include <QString>

#include <optional>
#include <vector>

// The catalogue servers a new title's record may be taken from, kept with the user's
// settings: Z39.50 targets and SRU services, each read with its own character set.
// Until the user changes the list, it is the one the program ships with.

enum class CatalogProtocol { Z3950, Sru };

struct CatalogTarget {
    QString name;
    CatalogProtocol protocol = CatalogProtocol::Z3950;
    // Z39.50: where the target listens and which of its databases is searched.
    QString host;
    int port = 210;
    QString database;
    // The record syntax asked for ("usmarc", "marc21", "xml").
    QString recordSyntax = QStringLiteral("usmarc");
    // SRU: the service's address (http or https) and the record schema asked for.
    QString url;
    QString recordSchema = QStringLiteral("marcxml");
    // The character set the target's records and terms are in, as YAZ names it
    // ("utf-8", "marc8", "iso-8859-2"); empty where each record's leader tells
    // (MARC-8 or UTF-8).
    QString characterSet;
    // Searched unless the user left it out.
    bool chosen = true;
    // The address was shipped without being confirmed by the target's keeper: the
    // administrator checks it (see the administrator's guide).
    bool toBeChecked = false;

    bool operator==(const CatalogTarget&) const = default;
};

constexpr int lowestCatalogPort = 1;
constexpr int highestCatalogPort = 65535;

// Why the target cannot be searched as it stands, a sentence for the librarian; none
// where it can.
std::optional<QString> catalogTargetFault(const CatalogTarget& target);

// The list the program ships with: the national library's public targets.
std::vector<CatalogTarget> shippedCatalogTargets();

// The user's list, or the shipped one until the user keeps one of her own.
std::vector<CatalogTarget> catalogTargets();
void setCatalogTargets(const std::vector<CatalogTarget>& targets);

// How long a target may take to answer, in seconds.
constexpr int shortestCatalogTimeout = 1;
constexpr int longestCatalogTimeout = 120;
constexpr int usualCatalogTimeout = 10;
int catalogTimeout();
void setCatalogTimeout(int seconds);
