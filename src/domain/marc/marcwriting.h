#pragma once

#include "marc/marcrecord.h"

#include <QByteArray>

#include <vector>

namespace marc {

enum class MarcFormat { Iso2709, Marcxml };

// The records as YAZ writes them, in UTF-8: one ISO 2709 record after another, or a
// MARCXML collection.
QByteArray writeMarc(const std::vector<MarcRecord>& records, MarcFormat format);

} // namespace marc
