#include "app/lookup.h"

#include "db/query.h"

namespace {

QString readFirst(db::Query& query, const QString& column)
{
    query.open();
    // Right after an open, the end mark means the statement found no row.
    const QString text = query.eof() ? QString() : query.fieldText(column);
    query.close();
    return text;
}

void prepare(db::Query& query, const QString& statement)
{
    query.clear();
    query.add(statement);
}

} // namespace

QString lookUpText(db::Query& query, const QString& statement, const QString& parameter, const QString& id,
                   const QString& column)
{
    // A row without the id (one another program wrote) names nobody.
    if (id.isEmpty())
        return {};
    prepare(query, statement);
    query.bindText(parameter, id);
    return readFirst(query, column);
}

QString lookUpText(db::Query& query, const QString& statement, const QString& parameter, std::int32_t id,
                   const QString& column)
{
    prepare(query, statement);
    query.bindInteger(parameter, id);
    return readFirst(query, column);
}

bool rowExists(db::Query& query, const QString& statement, const QString& parameter, std::int32_t id)
{
    prepare(query, statement);
    query.bindInteger(parameter, id);
    query.open();
    const bool found = !query.eof();
    query.close();
    return found;
}
