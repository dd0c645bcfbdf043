#include "db/postgresresult.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace db {

namespace {

// The type oids of PostgreSQL's catalogue (pg_type.dat) that Qt's driver reads as
// other than text.
enum TypeOid : unsigned {
    BoolOid = 16,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    NumericOid = 1700,
};

} // namespace

PostgresResult::PostgresResult(pg_result* result)
    : m_result(result)
{
    const int count = PQnfields(m_result);
    m_columns.reserve(count);
    m_kinds.reserve(count);
    for (int column = 0; column < count; ++column) {
        m_columns.append(QString::fromUtf8(PQfname(m_result, column)));
        switch (PQftype(m_result, column)) {
        case Int2Oid:
        case Int4Oid:
            m_kinds.push_back(Kind::Integer);
            break;
        case Int8Oid:
        case OidOid:
            m_kinds.push_back(Kind::BigInteger);
            break;
        case BoolOid:
            m_kinds.push_back(Kind::Boolean);
            break;
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            m_kinds.push_back(Kind::Real);
            break;
        default:
            // Dates come as text in the ISO style Qt's driver sets on every connection,
            // as Qt's dates read: "2026-12-16".
            m_kinds.push_back(Kind::Text);
        }
    }
}

PostgresResult::~PostgresResult()
{
    PQclear(m_result);
}

bool PostgresResult::returnsRows() const
{
    return PQresultStatus(m_result) == PGRES_TUPLES_OK;
}

int PostgresResult::changedRows()
{
    return std::atoi(PQcmdTuples(m_result));
}

bool PostgresResult::hasRow(int row)
{
    return row < PQntuples(m_result);
}

int PostgresResult::columnIndex(const QString& name) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columns[column].compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QVariant PostgresResult::value(int row, int column) const
{
    if (PQgetisnull(m_result, row, column))
        return {};
    const char* const text = PQgetvalue(m_result, row, column);
    switch (m_kinds[column]) {
    case Kind::Integer:
        return QVariant(int32(row, column));
    case Kind::BigInteger:
        return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
    case Kind::Boolean:
        return QVariant(text[0] == 't');
    case Kind::Real:
        return QVariant(QByteArray::fromRawData(text, PQgetlength(m_result, row, column)).toDouble());
    case Kind::Text:
        break;
    }
    return QVariant(QString::fromUtf8(text, PQgetlength(m_result, row, column)));
}

QString PostgresResult::text(int row, int column) const
{
    if (PQgetisnull(m_result, row, column))
        return {};
    const char* const value = PQgetvalue(m_result, row, column);
    const int length = PQgetlength(m_result, row, column);
    switch (m_kinds[column]) {
    case Kind::Integer:
    case Kind::BigInteger:
        // The engine writes an integer as Qt does, in plain decimal digits.
        return QString::fromLatin1(value, length);
    case Kind::Text:
        return QString::fromUtf8(value, length);
    case Kind::Boolean:
    case Kind::Real:
        break;
    }
    return this->value(row, column).toString();
}

void PostgresResult::appendUtf8(int row, int column, QByteArray& to) const
{
    if (PQgetisnull(m_result, row, column))
        return;
    switch (m_kinds[column]) {
    case Kind::Integer:
    case Kind::BigInteger:
    case Kind::Text:
        // As text() reads them: the engine's own UTF-8 letters and plain digits.
        to.append(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
        return;
    case Kind::Boolean:
    case Kind::Real:
        break;
    }
    to.append(text(row, column).toUtf8());
}

void PostgresResult::readText(int row, int column, QString& into) const
{
    if (PQgetisnull(m_result, row, column)) {
        into.resize(0);
        return;
    }
    switch (m_kinds[column]) {
    case Kind::Integer:
    case Kind::BigInteger:
    case Kind::Text: {
        // Decoded where the buffer keeps its room, so a walk of many rows makes no
        // string a cell.
        const int length = PQgetlength(m_result, row, column);
        into.resize(m_decoder.requiredSpace(length));
        const QChar* const end =
            m_decoder.appendToBuffer(into.data(), QByteArrayView(PQgetvalue(m_result, row, column), length));
        into.resize(end - into.constData());
        return;
    }
    case Kind::Boolean:
    case Kind::Real:
        break;
    }
    into = text(row, column);
}

bool PostgresResult::isNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column);
}

bool PostgresResult::holdsInt32(int column) const
{
    return m_kinds[column] == Kind::Integer;
}

std::int32_t PostgresResult::int32(int row, int column) const
{
    // The engine writes a 32-bit integer as an optional minus sign and at most ten
    // digits, which a 64-bit sum holds.
    const char* digit = PQgetvalue(m_result, row, column);
    const bool negative = *digit == '-';
    if (negative)
        ++digit;
    std::int64_t value = 0;
    for (; *digit >= '0' && *digit <= '9'; ++digit)
        value = value * 10 + (*digit - '0');
    return std::int32_t(negative ? -value : value);
}

} // namespace db
