/*
 * Converts between text and 32-bit whole numbers and does checked arithmetic on them, throwing
 * Failure where a value does not fit or a text is no number. Sums and differences are worked in 64
 * bits and then narrowed.
 */
#include "conversions.h"

#include "core/failure.h"

#include <algorithm>
#include <limits>

namespace conversions {

namespace {

Failure notAnInteger(const QString& text)
{
    return Failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace

std::int32_t toInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Blank text or a lone sign has no digits.
    if (i == text.size())
        throw notAnInteger(text);

    // Accumulate as a negative number so that the lowest value fits without overflow.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw notAnInteger(text);
        // For "-42" the value goes 0, -4, -42; checking after each digit also keeps a long text
        // from overflowing the 64 bits.
        value = value * 10 - (c - u'0');
        if (value < lowest)
            throw notAnInteger(text);
    }
    if (!negative) {
        value = -value;
        // "2147483648" passes the loop as the lowest value and is refused here, one above the
        // highest.
        if (value > std::numeric_limits<std::int32_t>::max())
            throw notAnInteger(text);
    }
    return static_cast<std::int32_t>(value);
}

QString toText(std::int32_t value)
{
    return QString::number(value);
}

DecimalText::DecimalText(std::int32_t value)
{
    // Written from the last digit back; the magnitude of the lowest value needs 64 bits.
    std::int64_t magnitude = value < 0 ? -std::int64_t(value) : value;
    // Runs at least once, so 0 gives one digit; -305 is written 5, 0, 3, - and then reversed.
    do {
        m_letters[m_size++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        m_letters[m_size++] = u'-';
    std::reverse(m_letters, m_letters + m_size);
}

std::int32_t narrow(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw Failure(QStringLiteral("Integer overflow"));
    return static_cast<std::int32_t>(value);
}

std::int32_t add(std::int32_t a, std::int32_t b)
{
    // Widening one operand makes the sum 64-bit: 2147483647 + 1 reaches narrow whole and fails
    // there.
    return narrow(std::int64_t(a) + b);
}

std::int32_t subtract(std::int32_t a, std::int32_t b)
{
    return narrow(std::int64_t(a) - b);
}

} // namespace conversions
