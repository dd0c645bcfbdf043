#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bench {

// How long the action takes, in milliseconds.
double milliseconds(const std::function<void()>& action);

// The middle one of the figures; of an even number, the higher of the two.
double median(std::vector<double> figures);
// The median of the figures of so many runs, run one after another.
double median(int runs, const std::function<double()>& run);

// How many runs a figure is the median of: VENDIRA_BENCH_RUNS, or the fallback.
int runsWanted(int fallback);

// Writes the alias file and has the program read its aliases from it.
void writeAliases(const QString& file, const QString& content);

enum class Schema { Leave, Make };

// Runs statements on a PostgreSQL connection of its own as ulmara, then makes the
// register's tables when asked.
void administer(const QString& host, int port, const QString& database, const QStringList& statements,
                Schema schema = Schema::Leave);

// Whether the PostgreSQL server holds a database of the name.
bool postgresDatabaseExists(const QString& host, int port, const QString& database);

} // namespace bench
