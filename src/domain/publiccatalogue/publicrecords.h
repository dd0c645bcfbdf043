#pragma once

#include "publiccatalogue/readersearch.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The catalogue as a reader sees it: the titles' records and where their copies are,
// read from the catalogue's tables and, of the loans and the exhibition items, the
// copy each names and its days alone, so that nothing of the members, the loans'
// readers or the exhibitions' partners is read here.
namespace publiccatalogue {

enum class Standing { OnShelf, OnLoan, ReadingRoomOnly, OnExhibition };

struct PublicCopy {
    std::int32_t inventoryNumber = 0;
    QString shelfMark;
    Standing standing = Standing::OnShelf;
    // The day a copy on loan is due back; invalid where none is known.
    QDate due;
};

struct PublicRecord {
    std::int32_t id = 0;
    QString title;
    QString subtitle;
    QString parallelTitle;
    QStringList authors;
    QString responsibility;
    QString edition;
    QString place;
    QString publisher;
    std::optional<std::int32_t> year;
    QString extent;
    QString size;
    QString series;
    QString seriesNumber;
    QString language;
    QString isbn;
    QString issn;
    QString udc;
    QString documentType;
    QString description;
    QString notes;
    QStringList subjects;
    // In the order of their inventory numbers; none withdrawn.
    std::vector<PublicCopy> copies;
};

struct ResultPage {
    // Every record the search finds, of which the page holds recordsPerPage at most.
    int found = 0;
    std::vector<PublicRecord> records;
};

// The page of the records the search finds, in the order of their titles, in one
// transaction; a loan's due day counts its loan period of so many days where it was
// never extended. A page past the last is empty, with the number found.
ResultPage searchCatalogue(db::Database& database, const ReaderSearch& search, int loanPeriod);

// The record with the id; none where there is no such title.
std::optional<PublicRecord> publicRecord(db::Database& database, std::int32_t id, int loanPeriod);

// What a page says of a copy's standing ("a polcon", "kölcsönben 2027. 1. 15-ig").
QString standingText(const PublicCopy& copy);

} // namespace publiccatalogue
