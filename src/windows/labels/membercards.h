#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace db {
class Database;
}

namespace labels {

// "Olvasójegy nyomtatása…": the card of the member, or with none given every member's
// card, through the print dialog. A member deleted meanwhile is told so.
void printCardsOfMembers(QWidget* parent, db::Database& database, std::optional<std::int32_t> member);

} // namespace labels
