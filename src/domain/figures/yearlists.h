#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Database;
}

// The lists beside the year's figures: what lies unused on the shelves and who no
// longer comes. "The last N years" are the chosen year and the N - 1 before it.
namespace statistics {

struct UnlentTitle {
    std::int32_t book = 0;
    QString title;
    QString author;
    // Copies come in by the year's end and not withdrawn by then.
    int copies = 0;
};

struct IdleMember {
    std::int32_t member = 0;
    QString name;
    QString address;
    QString phone;
};

// The titles with a copy on the shelves at the year's end that nobody borrowed in the
// last N years, in the order of their ids.
std::vector<UnlentTitle> titlesNotLent(db::Database& database, int year, int years);

// The members registered by the year's end who borrowed nothing in the last N years,
// in the order of their ids.
std::vector<IdleMember> membersWithoutLoans(db::Database& database, int year, int years);

} // namespace statistics
