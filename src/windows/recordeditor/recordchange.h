#pragma once

#include "records/statement.h"

#include <QString>

#include <cstdint>

namespace db {
class Query;
}

// What every window does with a change or a delete of one record named by its id:
// the record may be gone, deleted by another program meanwhile, or changed by it
// since the window loaded it.
namespace records {

// Tells the user "A bejegyzés már nem létezik!".
void tellRecordGone();

// "A bejegyzést közben más módosította: <what it holds now>. Felülírja?" True for Yes.
bool askOverwrite(const QStringList& valuesNow);

// Runs the prepared change or delete, its values bound. When it meets no row the
// user is told the record is gone, and the result is false.
bool executeOnRecord(db::Query& query);

// Asks the question and on Yes runs the delete with the id bound to the id column,
// telling the user when the record was gone already. True when the answer was Yes.
bool deleteRecord(db::Query& query, const Statement& statement, const QString& idColumn, std::int32_t id,
                  const QString& question = QStringLiteral("Biztos hogy törli a bejegyzést?"));

} // namespace records
