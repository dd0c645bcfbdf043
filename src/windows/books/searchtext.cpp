/*
 * Reads typed search text as a span of years or as distinct words, by pattern and splitting alone.
 */
#include "books/searchtext.h"

#include <QRegularExpression>

namespace searchtext {

namespace {

// toInt() also fails on overflow, so digits beyond 32 bits give none.
std::optional<std::int32_t> year(const QString& digits)
{
    bool ok = false;
    const std::int32_t value = digits.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<Years> years(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)(?:\\s*[-\\x{2013}]\\s*(\\d+))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<std::int32_t> from = year(match.captured(1));
    // A single year is a range of itself: "1869" gives 1869 to 1869.
    const std::optional<std::int32_t> to = match.hasCaptured(2) ? year(match.captured(2)) : from;
    if (!from || !to || *from > *to)
        return std::nullopt;
    return Years{*from, *to};
}

QStringList words(const QString& text)
{
    QStringList distinct;
    // The comparison minds case, so "Ady ady Ady" gives "Ady" and "ady".
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!distinct.contains(word))
            distinct.append(word);
    }
    return distinct;
}

} // namespace searchtext
