#pragma once

#include "records/table.h"

namespace rules {

// The author table as the author dialog's editor works on it.
const records::Table& szerzotabla();

} // namespace rules
