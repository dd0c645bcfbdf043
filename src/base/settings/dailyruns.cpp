/*
 * Keeps one ISO date per work name in the user's settings, so the answer outlasts a single run of
 * the program.
 */
#include "settings/dailyruns.h"

#include <QSettings>

namespace {

QString keyOf(const QString& work)
{
    return QStringLiteral("naponta/") + work;
}

} // namespace

QDate lastRun(const QString& work)
{
    return QDate::fromString(
        QSettings(QStringLiteral("vendira"), QStringLiteral("vendira")).value(keyOf(work)).toString(), Qt::ISODate);
}

void setLastRun(const QString& work, QDate day)
{
    QSettings(QStringLiteral("vendira"), QStringLiteral("vendira")).setValue(keyOf(work), day.toString(Qt::ISODate));
}

bool firstRunToday(const QString& work, QDate today)
{
    // An unset or unreadable date is an invalid QDate, unequal to any valid day, so the work
    // counts as due.
    if (lastRun(work) == today)
        return false;
    setLastRun(work, today);
    return true;
}
