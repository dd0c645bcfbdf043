#include "records/statement.h"

#include "db/query.h"

namespace records {

bool holds(const db::Query& query, const Statement& statement)
{
    return query.text() == statement.join(u'\n');
}

void setStatement(db::Query& query, const Statement& statement)
{
    // A walk that failed earlier may have left the query open mid-way.
    query.close();
    if (holds(query, statement))
        return;
    query.clear();
    for (const QString& line : statement)
        query.add(line);
}

QString containsCondition(const QString& column, const QString& parameter)
{
    return QStringLiteral("strpos(lower(%1), lower(:%2)) > 0").arg(column, parameter);
}

} // namespace records
