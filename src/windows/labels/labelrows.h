#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace labels {

// What one copy's label carries besides the library's name.
struct CopyLabel {
    std::int32_t number = 0;
    // The book's first author; empty where it names none.
    QString author;
    QString title;
    QString shelfMark;
    // The title's UDC notation (ETO jelzet); empty where it has none.
    QString udc;
    // The provenance marks the copy bears, as one line; empty where it bears none.
    QString provenance;
};

// The copies, in inventory-number order: the ones chosen by id; those numbered within
// the range; those come in on or after the day. A withdrawn copy is no longer on the
// shelves, so the range and the day leave it out.
std::vector<CopyLabel> labelsOfCopies(db::Database& database, const std::vector<std::int32_t>& copies);
std::vector<CopyLabel> labelsOfNumbers(db::Database& database, std::int32_t first, std::int32_t last);
std::vector<CopyLabel> labelsSince(db::Database& database, QDate since);

// What one member's card carries besides the library's name.
struct MemberCard {
    std::int32_t member = 0;
    QString name;
};

// The member's card, none where the member is gone; or every member's, by name.
std::optional<MemberCard> cardOf(db::Database& database, std::int32_t member);
std::vector<MemberCard> everyMembersCard(db::Database& database);

} // namespace labels
