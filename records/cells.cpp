#include "records/cells.h"

#include "core/conversions.h"
#include "db/query.h"

QString integerCell(const db::Query& query, const QString& column)
{
    return query.isNull(column) ? QString() : conversions::toText(query.fieldInteger(column));
}
