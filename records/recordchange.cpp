/*
 * Asks before a delete, runs it, and tells the user when the statement touched no row.
 */
#include "records/recordchange.h"

#include "db/query.h"
#include "ui/dialogs.h"

namespace records {

void tellRecordGone()
{
    ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
}

bool executeOnRecord(db::Query& query)
{
    if (query.execute() > 0)
        return true;
    tellRecordGone();
    return false;
}

QString deleteQuestion()
{
    return QStringLiteral("Biztos hogy törli a bejegyzést?");
}

// True means the user agreed, not that a row went: a record already gone brings the notice and
// still returns true.
bool deleteRecord(db::Query& query, const Statement& statement, const QString& idColumn, std::int32_t id,
                  const QString& question)
{
    if (!ui::askQuestion(question))
        return false;
    setStatement(query, statement);
    query.bindInteger(idColumn, id);
    executeOnRecord(query);
    return true;
}

} // namespace records
