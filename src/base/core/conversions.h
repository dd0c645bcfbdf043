#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Whole numbers as the program's handlers see them: 32-bit signed, converted from
// text strictly, with arithmetic that fails instead of wrapping.
namespace conversions {

// Fails with "'<text>' is not a valid integer value" unless the text is an optional
// sign and decimal digits (leading blanks allowed) that fit in 32 bits.
std::int32_t toInteger(const QString& text);

// Plain decimal text, with a minus sign when negative.
QString toText(std::int32_t value);

// toText's text held without an allocation, for the cells of a list of a hundred
// thousand rows; one made without a value is empty text.
class DecimalText {
public:
    DecimalText() = default;
    explicit DecimalText(std::int32_t value);

    QStringView view() const { return {m_letters, m_size}; }
    operator QStringView() const { return view(); }
    QString toString() const { return view().toString(); }

private:
    char16_t m_letters[11] = {}; // a sign and ten digits
    qsizetype m_size = 0;
};

// Fail with "Integer overflow" when the value or result leaves the 32-bit signed range.
std::int32_t narrow(std::int64_t value);
std::int32_t add(std::int32_t a, std::int32_t b);
std::int32_t subtract(std::int32_t a, std::int32_t b);

} // namespace conversions
