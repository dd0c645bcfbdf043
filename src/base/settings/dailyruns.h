#pragma once

#include <QDate>
#include <QString>

// The day some once-a-day work last ran on this computer, by the work's name
// ("lejart-felretetelek"): what runs at start and again at close runs once a day.
QDate lastRun(const QString& work);
void setLastRun(const QString& work, QDate day);

// Whether the work is still to run today; marks it run when it is.
bool firstRunToday(const QString& work, QDate today);
