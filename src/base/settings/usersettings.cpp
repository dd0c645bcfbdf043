/*
 * Keeps the lending, library, backup and membership settings, each under its own key in one user
 * store. The public functions mostly come down to a key, its bounds and a usual value, which they
 * hand to a few shared helpers. Whole numbers are clamped both when written and when read, so an
 * entry changed outside the program still reaches callers within bounds. Nothing is cached: each
 * read opens the store again.
 */
#include "settings/usersettings.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString organisation = QStringLiteral("vendira");
const QString application = QStringLiteral("vendira");
// Saved settings are found by these texts: after a key is changed, the old entry is no longer read
// and the setting counts as unset.
const QString periodKey = QStringLiteral("kolcsonzes/kolcsonzesiIdo");
const QString limitKey = QStringLiteral("kolcsonzes/legfeljebb");
const QString overdueRefusalKey = QStringLiteral("kolcsonzes/lejarttalNem");
const QString extensionLimitKey = QStringLiteral("kolcsonzes/hosszabbitasok");
const QString extensionOverdueKey = QStringLiteral("kolcsonzes/hosszabbitasKeses");
const QString pickupDaysKey = QStringLiteral("kolcsonzes/felretetelNapjai");
const QString libraryNameKey = QStringLiteral("konyvtar/nev");
const QString libraryAddressKey = QStringLiteral("konyvtar/cim");
const QString dailyBackupsKey = QStringLiteral("mentes/napi");
const QString monthlyBackupsKey = QStringLiteral("mentes/havi");
const QString historyDaysKey = QStringLiteral("tagok/elozmenyAnonimizalasNap");
const QString expiredMonthsKey = QStringLiteral("tagok/lejartTagsagHonap");

// Only a missing or non-numeric entry gives the usual value; a number is moved to the nearest
// bound. For the loan period, 400 reads as 365, 0 as 1, and an unset entry as 30.
int wholeNumber(const QString& key, int lowest, int highest, int usual)
{
    const QSettings settings(organisation, application);
    bool isNumber = false;
    const int value = settings.value(key).toInt(&isNumber);
    return isNumber ? std::clamp(value, lowest, highest) : usual;
}

// The last argument is the value to store, where wholeNumber takes the usual one.
void setWholeNumber(const QString& key, int lowest, int highest, int value)
{
    QSettings(organisation, application).setValue(key, std::clamp(value, lowest, highest));
}

QString text(const QString& key)
{
    return QSettings(organisation, application).value(key).toString();
}

void setText(const QString& key, const QString& value)
{
    QSettings(organisation, application).setValue(key, value);
}

} // namespace

int loanPeriod()
{
    return wholeNumber(periodKey, shortestLoanPeriod, longestLoanPeriod, usualLoanPeriod);
}

void setLoanPeriod(int days)
{
    setWholeNumber(periodKey, shortestLoanPeriod, longestLoanPeriod, days);
}

int loanLimit()
{
    // The final 0 is the usual value. It is also the lowest, so a stored -5 is raised to 0 and
    // sets no limit either.
    return wholeNumber(limitKey, 0, largestLoanLimit, 0);
}

void setLoanLimit(int books)
{
    setWholeNumber(limitKey, 0, largestLoanLimit, books);
}

bool refusesMembersWithOverdue()
{
    // QVariant reads an empty text, "0" and "false" as false and other text as true, so a garbled
    // entry turns the refusal on.
    return QSettings(organisation, application).value(overdueRefusalKey, false).toBool();
}

void setRefusesMembersWithOverdue(bool refuses)
{
    QSettings(organisation, application).setValue(overdueRefusalKey, refuses);
}

int extensionLimit()
{
    return wholeNumber(extensionLimitKey, 0, mostExtensionLimit, 0);
}

void setExtensionLimit(int extensions)
{
    setWholeNumber(extensionLimitKey, 0, mostExtensionLimit, extensions);
}

int extensionOverdueLimit()
{
    // Shares its upper bound with the loan period, so changing longestLoanPeriod changes this
    // setting's range too.
    return wholeNumber(extensionOverdueKey, 0, longestLoanPeriod, 0);
}

void setExtensionOverdueLimit(int days)
{
    setWholeNumber(extensionOverdueKey, 0, longestLoanPeriod, days);
}

int pickupDays()
{
    // The lowest is 1, so a stored 0 reads as one day and does not switch the holding off.
    return wholeNumber(pickupDaysKey, shortestPickupDays, longestPickupDays, usualPickupDays);
}

void setPickupDays(int days)
{
    setWholeNumber(pickupDaysKey, shortestPickupDays, longestPickupDays, days);
}

QString libraryName()
{
    return text(libraryNameKey);
}

void setLibraryName(const QString& name)
{
    // Stored as given, without trimming.
    setText(libraryNameKey, name);
}

QString libraryAddress()
{
    return text(libraryAddressKey);
}

void setLibraryAddress(const QString& address)
{
    setText(libraryAddressKey, address);
}

int keptDailyBackups()
{
    // A stored 0 is within bounds and stays 0; only an unset entry gives 14.
    return wholeNumber(dailyBackupsKey, 0, mostDailyBackups, usualDailyBackups);
}

void setKeptDailyBackups(int count)
{
    setWholeNumber(dailyBackupsKey, 0, mostDailyBackups, count);
}

int keptMonthlyBackups()
{
    return wholeNumber(monthlyBackupsKey, 0, mostMonthlyBackups, usualMonthlyBackups);
}

void setKeptMonthlyBackups(int count)
{
    setWholeNumber(monthlyBackupsKey, 0, mostMonthlyBackups, count);
}

int historyAnonymisationDays()
{
    // Unset and negative entries both read as 0, so the history is kept whole unless a positive
    // number of days was stored.
    return wholeNumber(historyDaysKey, 0, longestHistoryDays, 0);
}

void setHistoryAnonymisationDays(int days)
{
    setWholeNumber(historyDaysKey, 0, longestHistoryDays, days);
}

int expiredMembershipMonths()
{
    return wholeNumber(expiredMonthsKey, 0, mostExpiredMembershipMonths, usualExpiredMembershipMonths);
}

void setExpiredMembershipMonths(int months)
{
    setWholeNumber(expiredMonthsKey, 0, mostExpiredMembershipMonths, months);
}
