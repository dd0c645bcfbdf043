#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace bookimport {

// A copy's cells as Hungarian spreadsheets and registers write them.

// An accession day: "2026-03-12", or the Hungarian "2026.03.12." with or without its
// final dot and with or without spaces after the dots ("2026. 3. 12."). The day as
// 'YYYY-MM-DD', or nothing where the cell is no real day.
std::optional<QString> readAccessionDay(const QString& cell);

// A whole amount of forints: "1200", "1 200", "1 200 Ft", "1200 Ft.", "1 200,- Ft", the
// groups of thousands parted by ordinary or non-breaking spaces. Nothing for anything
// else (a fraction, a negative amount, another currency).
std::optional<std::int32_t> readForints(const QString& cell);

// How a whole number cell reads as a positive number within the bound: the number,
// too large (all digits, above the bound), or none at all.
struct BoundedNumber {
    std::optional<std::int32_t> value;
    bool tooLarge = false;
};
BoundedNumber readPositiveNumber(const QString& cell, std::int32_t largest);

} // namespace bookimport
