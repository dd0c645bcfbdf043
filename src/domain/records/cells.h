#pragma once

#include "core/conversions.h"

#include <QString>

namespace db {
class Query;
}

// A whole-number column as a list shows it: its decimal text, or empty text where
// the row holds no value, as rows another program wrote may; the list goes on.
conversions::DecimalText integerCell(const db::Query& query, const QString& column);
