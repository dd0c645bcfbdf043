/*
 * Reads and writes the label sheet's measures in the user's settings, and checks whether they fit
 * the paper together. Reading and writing bound each value by itself, so measures that are all
 * allowed may still run off the sheet in sum. Only sheetOverflow finds that, and neither
 * labelSheet nor setLabelSheet calls it.
 */
#include "settings/labelsheet.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace {

// A missing or non-numeric entry makes toInt report failure and gives the usual value; a number is
// clamped instead. With columns bounded by 1 and 10, a stored 12 reads as 10, but "abc" reads as
// 3.
int number(const QSettings& settings, const QString& key, int lowest, int highest, int usual)
{
    bool isNumber = false;
    const int value = settings.value(QStringLiteral("cimkeiv/") + key).toInt(&isNumber);
    return isNumber ? std::clamp(value, lowest, highest) : usual;
}

// One direction across the sheet, so that width and height go through the same sum. The lengths
// are in millimetres, and the names are UTF-8 words for the message.
struct Direction {
    const char* name;
    int margin;
    int count;
    int length;
    int gap;
    int sheet;
    const char* marginName;
};

QString overflowOf(const Direction& direction)
{
    // There is one gap fewer than there are labels, and only the left or top margin counts. Three
    // 70 mm columns without gaps need exactly 210 mm and fit; with 2 mm gaps they need 0 + 210 + 4
    // = 214 mm, 4 too many.
    const int needed = direction.margin + direction.count * direction.length + (direction.count - 1) * direction.gap;
    if (needed <= direction.sheet)
        return QString();
    // Each arg call fills the lowest numbered place left, so the calls must follow the order %1 to
    // %10.
    return QStringLiteral("Az ív %1 nem férnek el a címkék: %2 mm %3 margó, %4 × %5 mm címke és %6 × %7 mm köz "
                          "együtt %8 mm, %9 mm-rel több az ív %10 mm-énél.")
        .arg(QString::fromUtf8(direction.name))
        .arg(direction.margin)
        .arg(QString::fromUtf8(direction.marginName))
        .arg(direction.count)
        .arg(direction.length)
        .arg(direction.count - 1)
        .arg(direction.gap)
        .arg(needed)
        .arg(needed - direction.sheet)
        .arg(direction.sheet);
}

} // namespace

QString sheetOverflow(const LabelSheet& sheet)
{
    QStringList overflows;
    for (const Direction& direction : {Direction{"szélességében", sheet.leftMargin, sheet.columns, sheet.labelWidth,
                                                 sheet.columnGap, sheetWidth, "bal"},
                                       Direction{"magasságában", sheet.topMargin, sheet.rows, sheet.labelHeight,
                                                 sheet.rowGap, sheetHeight, "felső"}}) {
        if (const QString overflow = overflowOf(direction); !overflow.isEmpty())
            overflows.append(overflow);
    }
    return overflows.join(QLatin1Char(' '));
}

LabelSheet labelSheet()
{
    const QSettings settings(QStringLiteral("vendira"), QStringLiteral("vendira"));
    const LabelSheet usual;
    // Filled by position: the order must be that of LabelSheet's fields. All are int, so a swapped
    // pair would still compile.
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
    QSettings settings(QStringLiteral("vendira"), QStringLiteral("vendira"));
    // At least one column and one row are stored, so the number of gaps, count - 1, cannot be
    // negative for a sheet read back.
    settings.setValue(QStringLiteral("cimkeiv/oszlopok"), std::clamp(sheet.columns, 1, mostLabelColumns));
    settings.setValue(QStringLiteral("cimkeiv/sorok"), std::clamp(sheet.rows, 1, mostLabelRows));
    settings.setValue(QStringLiteral("cimkeiv/szelesseg"),
                      std::clamp(sheet.labelWidth, smallestLabelWidth, sheetWidth));
    settings.setValue(QStringLiteral("cimkeiv/magassag"),
                      std::clamp(sheet.labelHeight, smallestLabelHeight, sheetHeight));
    settings.setValue(QStringLiteral("cimkeiv/felso"), std::clamp(sheet.topMargin, 0, sheetHeight));
    settings.setValue(QStringLiteral("cimkeiv/bal"), std::clamp(sheet.leftMargin, 0, sheetWidth));
    settings.setValue(QStringLiteral("cimkeiv/oszlopkoz"), std::clamp(sheet.columnGap, 0, sheetWidth));
    settings.setValue(QStringLiteral("cimkeiv/sorkoz"), std::clamp(sheet.rowGap, 0, sheetHeight));
}
