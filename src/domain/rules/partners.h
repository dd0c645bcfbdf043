#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace db {
class Database;
}

// The institutions the library lends to for exhibitions: a name of its own each, an
// address and a contact, so that an agreement names whom it binds and how to reach
// them. An agreement keeps the institution's name as it was made, whatever becomes
// of the partner since.
namespace rules {

struct Partner {
    // None for a new one.
    std::int32_t id = 0;
    QString name;
    QString address;
    QString contact;
};

namespace partner {
struct Saved {
    std::int32_t id = 0;
};
struct Refused {
    QString reason;
};
struct NameTaken { };
struct Gone { };
} // namespace partner

using SavePartnerOutcome = std::variant<partner::Saved, partner::Refused, partner::NameTaken, partner::Gone>;

// A new partner where its id is none, otherwise the partner with the id changed.
SavePartnerOutcome savePartner(db::Database& database, const Partner& partner);
// False where it was gone already.
bool removePartner(db::Database& database, std::int32_t partner);
// Every partner by name.
std::vector<Partner> partners(db::Database& database);
// The partner of the name, as an agreement names it; none where there is none.
std::optional<Partner> partnerNamed(db::Database& database, const QString& name);

} // namespace rules
