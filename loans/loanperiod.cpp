#include "loans/loanperiod.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString organisation = QStringLiteral("vendira");
const QString application = QStringLiteral("vendira");
const QString periodKey = QStringLiteral("kolcsonzes/kolcsonzesiIdo");

} // namespace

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
