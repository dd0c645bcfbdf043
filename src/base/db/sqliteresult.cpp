#include "db/sqliteresult.h"

#include "core/failure.h"
#include "db/engineerror.h"

#include <sqlite3.h>

#include <limits>

namespace db {

namespace {

// As Qt's driver binds: a null of any type, and a null text, bind no value.
bool boundAsNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isNull();
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().isNull();
    return false;
}

bool bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (boundAsNull(value))
        return sqlite3_bind_null(statement, position) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, position, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble()) == SQLITE_OK;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, position, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8)
            == SQLITE_OK;
    }
    default:
        // Another type (a date, bytes) is left to Qt's driver, which binds it as it always has.
        return false;
    }
}

// Rows read at a time: a block of a long list stays in the processor's cache, and a
// lookup's few rows are read whole at once.
constexpr int blockRows = 256;

} // namespace

std::unique_ptr<SqliteResult> SqliteResult::read(sqlite3* database, const QString& statement,
                                                 const std::vector<QVariant>& values)
{
    const QByteArray text = statement.toUtf8();
    std::unique_ptr<SqliteResult> result(new SqliteResult);
    result->m_database = database;
    if (sqlite3_prepare_v2(database, text.constData(), int(text.size()), &result->m_statement, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_stmt* const prepared = result->m_statement;
    // A statement that writes may fail on a constraint or a lock: Qt's driver tells
    // those, as every other failure, as the program always has.
    if (!prepared || !sqlite3_stmt_readonly(prepared) || sqlite3_column_count(prepared) == 0
        || sqlite3_bind_parameter_count(prepared) != int(values.size()))
        return nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!bind(prepared, int(i) + 1, values[i]))
            return nullptr;
    }

    result->m_columnCount = std::size_t(sqlite3_column_count(prepared));
    for (int column = 0; column < int(result->m_columnCount); ++column)
        result->m_columns.append(QString::fromUtf8(sqlite3_column_name(prepared, column)));
    // Read again by Qt's driver, which tells the failure as it always has: the
    // statement only reads, and nothing of it has been handed on yet.
    if (result->readBlock() == Block::Failed)
        return nullptr;
    return result;
}

SqliteResult::~SqliteResult()
{
    sqlite3_finalize(m_statement);
}

SqliteResult::Block SqliteResult::readBlock()
{
    if (!m_failure.isEmpty())
        return Block::Failed;
    if (!m_statement)
        return Block::Done;
    int step = sqlite3_step(m_statement);
    const bool found = step == SQLITE_ROW;
    if (found) {
        m_blockStart = m_rows;
        m_cells.clear();
        m_texts.clear();
        m_int32Columns.assign(m_columnCount, true);
        for (int read = 0; read < blockRows && step == SQLITE_ROW; ++read) {
            if (!keepRow()) {
                step = SQLITE_NOMEM;
                break;
            }
            ++m_rows;
            if (read + 1 < blockRows)
                step = sqlite3_step(m_statement);
        }
        if (step == SQLITE_ROW)
            return Block::Read;
    }
    if (step != SQLITE_DONE) {
        // The rows before the failure are handed on first, as Qt's driver hands them;
        // the engine's words are taken now, before another statement changes them.
        const QSqlError failed(QStringLiteral("Unable to fetch row"),
                               step == SQLITE_NOMEM ? QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM))
                                                    : QString::fromUtf8(sqlite3_errmsg(m_database)),
                               QSqlError::ConnectionError,
                               QString::number(step == SQLITE_NOMEM ? step : sqlite3_extended_errcode(m_database)));
        m_failure = engineMessage(failed);
    }
    // Finished at once: a statement left open keeps the register's read lock.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    if (!found && !m_failure.isEmpty())
        return Block::Failed;
    return found ? Block::Read : Block::Done;
}

bool SqliteResult::keepRow()
{
    for (std::size_t column = 0; column < m_columnCount; ++column) {
        Cell cell;
        // The cell's value taken once, under the connection's lock, and read from
        // there: each sqlite3_column_* call takes and leaves the lock again, four
        // times a text cell, a tenth of a long list's time. The connection is used
        // by this thread alone, as Qt's are, and nothing runs on it meanwhile.
        sqlite3_value* const value = sqlite3_column_value(m_statement, int(column));
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            cell.kind = Kind::Integer;
            cell.integer = sqlite3_value_int64(value);
            if (cell.integer < std::numeric_limits<std::int32_t>::min()
                || cell.integer > std::numeric_limits<std::int32_t>::max())
                m_int32Columns[column] = false;
            break;
        case SQLITE_FLOAT:
            cell.kind = Kind::Real;
            cell.real = sqlite3_value_double(value);
            m_int32Columns[column] = false;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool isText = sqlite3_value_type(value) == SQLITE_TEXT;
            const auto* bytes = isText ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                       : static_cast<const char*>(sqlite3_value_blob(value));
            const auto length = std::size_t(sqlite3_value_bytes(value));
            if ((!bytes && (isText || length > 0))
                || m_texts.size() + length > std::numeric_limits<std::uint32_t>::max())
                return false;
            cell.kind = isText ? Kind::Text : Kind::Blob;
            cell.text = {std::uint32_t(m_texts.size()), std::uint32_t(length)};
            if (length > 0)
                m_texts.insert(m_texts.end(), bytes, bytes + length);
            m_int32Columns[column] = false;
            break;
        }
        default:
            cell.integer = 0;
            break;
        }
        m_cells.push_back(cell);
    }
    return true;
}

bool SqliteResult::returnsRows() const
{
    return true;
}

int SqliteResult::changedRows()
{
    while (hasRow(m_rows)) { }
    return m_rows;
}

bool SqliteResult::hasRow(int row)
{
    if (row < m_rows)
        return true;
    switch (readBlock()) {
    case Block::Read:
        return true;
    case Block::Done:
        return false;
    case Block::Failed:
        break;
    }
    throw Failure(m_failure);
}

int SqliteResult::columnIndex(const QString& name) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columns[column].compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QVariant SqliteResult::value(int row, int column) const
{
    const Cell& at = cell(row, column);
    switch (at.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant(qlonglong(at.integer));
    case Kind::Real:
        return QVariant(at.real);
    case Kind::Text:
        return QVariant(QString::fromUtf8(m_texts.data() + at.text.start, at.text.length));
    case Kind::Blob:
        return QVariant(QByteArray(m_texts.data() + at.text.start, at.text.length));
    }
    return {};
}

QString SqliteResult::text(int row, int column) const
{
    const Cell& at = cell(row, column);
    switch (at.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QString::number(at.integer);
    case Kind::Text:
        return QString::fromUtf8(m_texts.data() + at.text.start, at.text.length);
    case Kind::Real:
    case Kind::Blob:
        break;
    }
    return value(row, column).toString();
}

void SqliteResult::appendUtf8(int row, int column, QByteArray& to) const
{
    const Cell& at = cell(row, column);
    switch (at.kind) {
    case Kind::Null:
        return;
    case Kind::Text:
        to.append(m_texts.data() + at.text.start, at.text.length);
        return;
    case Kind::Integer:
        to.append(QByteArray::number(at.integer));
        return;
    case Kind::Real:
    case Kind::Blob:
        break;
    }
    to.append(value(row, column).toString().toUtf8());
}

void SqliteResult::readText(int row, int column, QString& into) const
{
    const Cell& at = cell(row, column);
    switch (at.kind) {
    case Kind::Null:
        into.resize(0);
        return;
    case Kind::Text: {
        // Decoded where the buffer keeps its room, so a walk of many rows makes no
        // string a cell.
        into.resize(m_decoder.requiredSpace(at.text.length));
        const QChar* const end =
            m_decoder.appendToBuffer(into.data(), QByteArrayView(m_texts.data() + at.text.start, at.text.length));
        into.resize(end - into.constData());
        return;
    }
    case Kind::Integer:
    case Kind::Real:
    case Kind::Blob:
        break;
    }
    into = text(row, column);
}

bool SqliteResult::isNull(int row, int column) const
{
    return cell(row, column).kind == Kind::Null;
}

bool SqliteResult::holdsInt32(int column) const
{
    return m_int32Columns[std::size_t(column)];
}

std::int32_t SqliteResult::int32(int row, int column) const
{
    return std::int32_t(cell(row, column).integer);
}

} // namespace db
