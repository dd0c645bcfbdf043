/*
 * Reads a typed whole number against inclusive bounds and words its refusal: with bounds 1 and
 * 365, " 30 " gives 30, while "400", "x" and empty text give nothing.
 */
#include "settingswindow/settingsrules.h"

std::optional<int> acceptedNumber(const WholeNumberSetting& setting)
{
    bool isNumber = false;
    const int value = setting.text.trimmed().toInt(&isNumber);
    if (!isNumber || value < setting.lowest || value > setting.highest)
        return std::nullopt;
    return value;
}

QString refusal(const WholeNumberSetting& setting)
{
    return QStringLiteral("%1 %2 és %3 %4 között lehet, nem „%5”.")
        .arg(setting.name)
        .arg(setting.lowest)
        .arg(setting.highest)
        .arg(setting.unit, setting.text.trimmed());
}
