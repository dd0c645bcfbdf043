/*
 * Gives a nullable whole number as text, testing for null before reading it.
 */
#include "records/cells.h"

#include "db/query.h"

conversions::DecimalText integerCell(const db::Query& query, const QString& column)
{
    return query.isNull(column) ? conversions::DecimalText() : conversions::DecimalText(query.fieldInteger(column));
}
