/*
 * Keeps the measures of the label sheet in the user's settings, one key for each field under
 * "cimkeiv". Reading and writing clamp to the same bounds, so neither a file edited by hand nor a
 * caller's value can bring a number out of range into the layout. What labelSheet returns can be
 * given back to setLabelSheet unchanged.
 */
#include "settings/labelsheet.h"

#include <QSettings>

#include <algorithm>

namespace {

// A missing or unreadable key gives the usual value, but a readable number out of bounds gives the
// nearest bound: for "sorok", "abc" gives 8 and "50" gives 30.
int number(const QSettings& settings, const QString& key, int lowest, int highest, int usual)
{
    bool isNumber = false;
    const int value = settings.value(QStringLiteral("cimkeiv/") + key).toInt(&isNumber);
    return isNumber ? std::clamp(value, lowest, highest) : usual;
}

} // namespace

LabelSheet labelSheet()
{
    const QSettings settings(QStringLiteral("vendira"), QStringLiteral("vendira"));
    const LabelSheet usual;
    // Filled by position, in the order of LabelSheet's fields. All are int, so two swapped lines
    // would still compile.
    return {
        number(settings, QStringLiteral("oszlopok"), 1, mostLabelColumns, usual.columns),
        number(settings, QStringLiteral("sorok"), 1, mostLabelRows, usual.rows),
        number(settings, QStringLiteral("szelesseg"), smallestLabelWidth, sheetWidth, usual.labelWidth),
        number(settings, QStringLiteral("magassag"), smallestLabelHeight, sheetHeight, usual.labelHeight),
        number(settings, QStringLiteral("felso"), 0, sheetHeight, usual.topMargin),
        number(settings, QStringLiteral("bal"), 0, sheetWidth, usual.leftMargin),
        number(settings, QStringLiteral("oszlopkoz"), 0, sheetWidth, usual.columnGap),
        number(settings, QStringLiteral("sorkoz"), 0, sheetHeight, usual.rowGap),
    };
}

void setLabelSheet(const LabelSheet& sheet)
{
    // The names and the keys must match those labelSheet reads, or a stored sheet would be ignored
    // for the usual one.
    QSettings settings(QStringLiteral("vendira"), QStringLiteral("vendira"));
    settings.setValue(QStringLiteral("cimkeiv/oszlopok"), std::clamp(sheet.columns, 1, mostLabelColumns));
    settings.setValue(QStringLiteral("cimkeiv/sorok"), std::clamp(sheet.rows, 1, mostLabelRows));
    settings.setValue(QStringLiteral("cimkeiv/szelesseg"), std::clamp(sheet.labelWidth, smallestLabelWidth, sheetWidth));
    settings.setValue(QStringLiteral("cimkeiv/magassag"), std::clamp(sheet.labelHeight, smallestLabelHeight, sheetHeight));
    settings.setValue(QStringLiteral("cimkeiv/felso"), std::clamp(sheet.topMargin, 0, sheetHeight));
    settings.setValue(QStringLiteral("cimkeiv/bal"), std::clamp(sheet.leftMargin, 0, sheetWidth));
    settings.setValue(QStringLiteral("cimkeiv/oszlopkoz"), std::clamp(sheet.columnGap, 0, sheetWidth));
    settings.setValue(QStringLiteral("cimkeiv/sorkoz"), std::clamp(sheet.rowGap, 0, sheetHeight));
}
