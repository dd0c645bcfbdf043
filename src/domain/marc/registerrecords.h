#pragma once

#include "marc/marcrecord.h"

#include <cstdint>
#include <vector>

namespace db {
class Database;
}

namespace marc {

// The register's titles as MARC records, in the order of their ids: every title, or
// those named. A record's 001 is the title's id; its authors are its two and those
// beyond; its copies are those in the stock, a withdrawn copy having left it.
std::vector<MarcRecord> registerRecords(db::Database& database, const std::vector<std::int32_t>& books = {});

} // namespace marc
