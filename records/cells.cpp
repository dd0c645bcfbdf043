#include "records/cells.h"

#include "db/query.h"

QString integerCell(const db::Query& query, const QString& column)
{
    return query.isNull(column) ? QString() : query.fieldIntegerText(column);
}
