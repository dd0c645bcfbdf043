/*
 * Reads the cells of a copy into values in two steps: a pattern decides whether the text has an
 * accepted shape, then the conversion checks its range. Text failing either step gives an empty
 * result, not an exception; the cells are not trimmed here.
 */
#include "import/copyvalues.h"

#include <QDate>
#include <QRegularExpression>

#include <limits>

namespace bookimport {

std::optional<QString> readAccessionDay(const QString& cell)
{
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression hungarian(QStringLiteral("^([0-9]{4})\\. ?([0-9]{1,2})\\. ?([0-9]{1,2})\\.?$"));
    QRegularExpressionMatch match = iso.match(cell);
    if (!match.hasMatch())
        match = hungarian.match(cell);
    if (!match.hasMatch())
        return std::nullopt;
    // The patterns check digits only, so "2026.02.30." gets this far and is turned down by the
    // calendar.
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day.toString(Qt::ISODate);
}

std::optional<std::int32_t> readForints(const QString& cell)
{
    // Either proper groups of three or an unbroken run of digits: "1 200" and "1200" match, "12
    // 00" does not.
    static const QRegularExpression amount(
        QStringLiteral("^([0-9]{1,3}(?:[ \\x{00A0}\\x{202F}][0-9]{3})*|[0-9]+)(?:,-)? *(?:Ft\\.?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = amount.match(cell);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    digits.remove(QRegularExpression(QStringLiteral("[ \\x{00A0}\\x{202F}]")));
    bool isNumber = false;
    const qlonglong value = digits.toLongLong(&isNumber);
    if (!isNumber || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

BoundedNumber readPositiveNumber(const QString& cell, std::int32_t largest)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(cell).hasMatch())
        return {};
    // A run of digits too long for any integer is too large all the same.
    bool fits = false;
    const qulonglong value = cell.toULongLong(&fits);
    // With a bound of 100, "250" is too large, "0" is no number at all and "007" reads as 7.
    if (!fits || value > qulonglong(largest))
        return {std::nullopt, true};
    if (value < 1)
        return {};
    return {std::int32_t(value), false};
}

} // namespace bookimport
