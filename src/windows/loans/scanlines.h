#pragma once

#include <QString>

#include <cstdint>

// A copy as the desk's lines name it: "Egri csillagok (lsz. 12)".
QString scannedCopyText(const QString& title, std::int32_t number);
