#pragma once

#include <QDate>

namespace db {
class Database;
}

// What runs once a day, at start or, where the program ran past midnight, at close:
// holds not picked up by their day pass to the next in line, so that the desk and the
// list see each line as it stands. Marked run before it runs, so that a failure is
// told once a day, not at every start.
void runDailyWork(db::Database& database, QDate today);
