#include "records/cells.h"

#include "db/query.h"

#include <algorithm>

DecimalText::DecimalText(std::int32_t value)
{
    // Written from the last digit back; the magnitude of the lowest value needs 64 bits.
    std::int64_t magnitude = value < 0 ? -std::int64_t(value) : value;
    do {
        m_letters[m_size++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        m_letters[m_size++] = u'-';
    std::reverse(m_letters, m_letters + m_size);
}

DecimalText integerCell(const db::Query& query, const QString& column)
{
    return query.isNull(column) ? DecimalText() : DecimalText(query.fieldInteger(column));
}
