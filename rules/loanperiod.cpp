/*
 * Keeps the loan period, the loan limit and the library's name and address in the user's settings.
 * The two numbers are clamped both when written and when read, so a stored value changed elsewhere
 * still comes back within bounds.
 */
#include "rules/loanperiod.h"

#include <QSettings>

#include <algorithm>

namespace {

// These names and the keys below locate the stored values; changing one makes settings already
// saved read as unset.
const QString organisation = QStringLiteral("vendira");
const QString application = QStringLiteral("vendira");
const QString periodKey = QStringLiteral("kolcsonzes/kolcsonzesiIdo");
const QString limitKey = QStringLiteral("kolcsonzes/legfeljebb");
const QString libraryNameKey = QStringLiteral("konyvtar/nev");
const QString libraryAddressKey = QStringLiteral("konyvtar/cim");

} // namespace

// A missing or non-numeric value gives 30; a stored 0 gives 1 and 400 gives 365.
int loanPeriod()
{
    const QSettings settings(organisation, application);
    bool isNumber = false;
    const int days = settings.value(periodKey).toInt(&isNumber);
    return isNumber ? std::clamp(days, shortestLoanPeriod, longestLoanPeriod) : usualLoanPeriod;
}

void setLoanPeriod(int days)
{
    QSettings settings(organisation, application);
    settings.setValue(periodKey, std::clamp(days, shortestLoanPeriod, longestLoanPeriod));
}

// A missing, non-numeric or negative value gives 0, which is no limit; 1500 gives 999.
int loanLimit()
{
    const QSettings settings(organisation, application);
    bool isNumber = false;
    const int books = settings.value(limitKey).toInt(&isNumber);
    return isNumber ? std::clamp(books, 0, largestLoanLimit) : 0;
}

void setLoanLimit(int books)
{
    QSettings settings(organisation, application);
    settings.setValue(limitKey, std::clamp(books, 0, largestLoanLimit));
}

QString libraryName()
{
    return QSettings(organisation, application).value(libraryNameKey).toString();
}

void setLibraryName(const QString& name)
{
    QSettings(organisation, application).setValue(libraryNameKey, name);
}

QString libraryAddress()
{
    return QSettings(organisation, application).value(libraryAddressKey).toString();
}

void setLibraryAddress(const QString& address)
{
    QSettings(organisation, application).setValue(libraryAddressKey, address);
}
