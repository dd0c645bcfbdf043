#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace rules {

// A member whose membership ended, with the day she joined, if known.
struct ExpiredMember {
    std::int32_t member = 0;
    QString name;
    QDate validUntil{};
    QDate joined{};
};

// "Lejárt tagságok": the members whose membership ended more than the months given
// before today and who hold nothing: no book out, no reservation waiting or held
// for them. Nothing binds the library to keep their data; an erased member is not
// listed again. By the last day, oldest first.
std::vector<ExpiredMember> expiredMemberships(db::Database& database, int months, QDate today);

// The member's name and the last day of her membership, when that is before today;
// none while it lasts, when it was never set, or when no member has the id.
struct EndedMembership {
    QString name;
    QDate validUntil{};
};
std::optional<EndedMembership> membershipEnded(db::Database& database, std::int32_t member, QDate today);

} // namespace rules
