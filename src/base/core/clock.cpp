/*
 * Gives today's date, which a FixedToday object can override through one date shared by the whole
 * program.
 */
#include "core/clock.h"

namespace wallclock {

namespace {
QDate fixedToday;
} // namespace

QDate today()
{
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

FixedToday::FixedToday(QDate date)
{
    set(date);
}

FixedToday::~FixedToday()
{
    fixedToday = QDate();
}

void FixedToday::set(QDate date)
{
    fixedToday = date;
}

} // namespace wallclock
