#pragma once

#include <QString>

#include <optional>

// A setting typed as a whole number, and the bounds it must lie within.
struct WholeNumberSetting {
    QString text;
    int lowest;
    int highest;
    // How the refusal names the setting and its unit: "A kölcsönzési idő" … "nap".
    QString name;
    QString unit;
};

// The number typed, or nothing when it is not a whole number within its bounds.
std::optional<int> acceptedNumber(const WholeNumberSetting& setting);

// Why the text is refused, naming its bounds: "A kölcsönzési idő 1 és 365 nap között
// lehet, nem „400”."
QString refusal(const WholeNumberSetting& setting);
