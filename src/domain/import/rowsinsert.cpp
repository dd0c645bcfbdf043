/*
 * Gathers rows as one flat list of values and writes them by inserts of many rows. add() appends a
 * row and, once rowsPerStatement rows wait, runs a statement that is prepared once and used again;
 * flush() writes the shorter rest and has to be called after the last add(), since no destructor
 * does it. Both go through execute(), which binds the list, empties it and gathers the returning
 * column's values for takeReturned().
 */
#include "import/rowsinsert.h"

#include "core/failure.h"
#include "db/engineerror.h"

#include <algorithm>
#include <utility>

namespace bookimport {

namespace {

// "insert into t (a, b) values (?, ?), (?, ?)": the values are bound in the order
// they are kept, row after row.
QString insertText(const QString& table, const QStringList& columns, int rows, const QString& returning)
{
    const QString tuple = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    const QString text =
        QStringLiteral("insert into %1 (%2) values %3")
            .arg(table, columns.join(QStringLiteral(", ")), QStringList(rows, tuple).join(QStringLiteral(", ")));
    return returning.isEmpty() ? text : text + QStringLiteral(" returning ") + returning;
}

} // namespace

RowsInsert::RowsInsert(QSqlDatabase& connection, QString table, QStringList columns, int rowsPerStatement,
                       QString returning)
    : m_connection(connection)
    , m_table(std::move(table))
    , m_columns(std::move(columns))
    , m_rowsPerStatement(rowsPerStatement)
    , m_returning(std::move(returning))
{
    m_values.reserve(std::size_t(m_rowsPerStatement) * m_columns.size());
}

void RowsInsert::add(std::initializer_list<QVariant> row)
{
    m_values.insert(m_values.end(), row);
    storeFullBatch();
}

void RowsInsert::add(const std::vector<QVariant>& row)
{
    m_values.insert(m_values.end(), row.begin(), row.end());
    storeFullBatch();
}

void RowsInsert::storeFullBatch()
{
    // The list counts values, not rows: with 3 columns and 100 rows a statement, a batch is full
    // at 300. Each row must therefore bring one value per column, or the rows after it shift.
    if (m_values.size() < std::size_t(m_rowsPerStatement) * m_columns.size())
        return;
    if (!m_full)
        m_full.emplace(prepare(m_rowsPerStatement));
    execute(*m_full);
}

void RowsInsert::flush()
{
    if (m_values.empty())
        return;
    QSqlQuery rest = prepare(int(m_values.size() / m_columns.size()));
    execute(rest);
}

QSqlQuery RowsInsert::prepare(int rows) const
{
    QSqlQuery statement(m_connection);
    if (!statement.prepare(insertText(m_table, m_columns, rows, m_returning)))
        throw Failure(db::engineMessage(statement.lastError()));
    return statement;
}

void RowsInsert::execute(QSqlQuery& statement)
{
    // Markers are bound by position from 0: with 3 columns, row 2's first value is marker 3.
    for (std::size_t value = 0; value < m_values.size(); ++value)
        statement.bindValue(int(value), m_values[value]);
    if (!statement.exec())
        throw Failure(db::engineMessage(statement.lastError()));
    while (!m_returning.isEmpty() && statement.next())
        m_returned.push_back(statement.value(0).toInt());
    m_values.clear();
}

std::vector<std::int32_t> RowsInsert::takeReturned()
{
    std::vector<std::int32_t> values = std::exchange(m_returned, {});
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace bookimport
