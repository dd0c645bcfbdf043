#pragma once

#include "records/table.h"

namespace rules {

// The publisher table as the publisher dialog's editor works on it.
const records::Table& kiadotabla();

} // namespace rules
