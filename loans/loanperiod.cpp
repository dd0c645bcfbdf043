/*
 * Reads and writes the loan period and the loan limit in the user's settings through QSettings.
 * Both are clamped on the way in and on the way out, so a value edited outside the program still
 * comes back within its range.
 */
#include "loans/loanperiod.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString organisation = QStringLiteral("vendira");
const QString application = QStringLiteral("vendira");
const QString periodKey = QStringLiteral("kolcsonzes/kolcsonzesiIdo");
const QString limitKey = QStringLiteral("kolcsonzes/legfeljebb");

} // namespace

int loanPeriod()
{
    const QSettings settings(organisation, application);
    bool isNumber = false;
    // A missing or unreadable entry leaves isNumber false and gives the usual period; without the
    // flag it would pass for 0 days and be clamped to the shortest one.
    const int days = settings.value(periodKey).toInt(&isNumber);
    return isNumber ? std::clamp(days, shortestLoanPeriod, longestLoanPeriod) : usualLoanPeriod;
}

void setLoanPeriod(int days)
{
    QSettings settings(organisation, application);
    settings.setValue(periodKey, std::clamp(days, shortestLoanPeriod, longestLoanPeriod));
}

int loanLimit()
{
    const QSettings settings(organisation, application);
    bool isNumber = false;
    const int books = settings.value(limitKey).toInt(&isNumber);
    // Here 0 is within the range as well as the value for a missing entry; a stored -3 also comes
    // back as 0.
    return isNumber ? std::clamp(books, 0, largestLoanLimit) : 0;
}

void setLoanLimit(int books)
{
    QSettings settings(organisation, application);
    settings.setValue(limitKey, std::clamp(books, 0, largestLoanLimit));
}
