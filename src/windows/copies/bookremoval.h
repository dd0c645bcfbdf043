#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace copies {

// The delete question's part about the copies that go with a book, by inventory
// number: empty for a book of none.
QString copiesGoingWithBook(const std::vector<std::int32_t>& numbers);

// Why a book stays: copies of it are in the stock's records, and the way out.
QString bookKeptNotice(const std::vector<std::int32_t>& numbers);

} // namespace copies
