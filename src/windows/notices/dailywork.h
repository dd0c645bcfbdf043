#pragma once

#include <QDate>

namespace db {
class Database;
}

// What runs once a day, at start or, where the program ran past midnight, at close:
// holds not picked up by their day pass to the next in line, so that the desk and the
// list see each line as it stands; where the settings say so, the notices due are
// sent in their window, a notice that failed yesterday tried again. Each marked run
// before it runs, so that a failure is told once a day, not at every start.
enum class DayPoint { Start, Close };
// The notices go at start only: a program closing opens no window.
void runDailyWork(db::Database& database, QDate today, DayPoint point);
