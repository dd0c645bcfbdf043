#pragma once

#include <QString>

#include <cstdint>

// Whole numbers as the program's handlers see them: 32-bit signed, converted from
// text strictly, with arithmetic that fails instead of wrapping.
namespace conversions {

// Fails with "'<text>' is not a valid integer value" unless the text is an optional
// sign and decimal digits (leading blanks allowed) that fit in 32 bits.
std::int32_t toInteger(const QString& text);

// Plain decimal text, with a minus sign when negative.
QString toText(std::int32_t value);

// Fail with "Integer overflow" when the value or result leaves the 32-bit signed range.
std::int32_t narrow(std::int64_t value);
std::int32_t add(std::int32_t a, std::int32_t b);
std::int32_t subtract(std::int32_t a, std::int32_t b);

} // namespace conversions
