/*
 * Picks the engine's class by the alias's driver text, compared exactly in lower case, as the
 * alias file's reader stores it; any other text fails, naming the known drivers.
 */
#include "db/driver.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/postgresdriver.h"
#include "db/sqlitedriver.h"

namespace db {

std::unique_ptr<Driver> makeDriver(const Alias& alias)
{
    if (alias.driver == u"sqlite")
        return std::make_unique<SqliteDriver>(alias);
    if (alias.driver == u"postgresql")
        return std::make_unique<PostgresDriver>(alias);
    throw Failure(QStringLiteral("Alias '%1' names an unknown driver '%2' (known: sqlite, postgresql)")
                      .arg(alias.name, alias.driver));
}

} // namespace db
