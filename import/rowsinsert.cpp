#include "import/rowsinsert.h"

#include "core/failure.h"
#include "db/driver.h"
#include "db/engineerror.h"
#include "db/markers.h"

namespace bookimport {

namespace {

// "insert into t (a, b) values (:r0c0, :r0c1), (:r1c0, :r1c1)": the names are made
// here, one per value, in the order the values are kept, and each its own (a column's
// name followed by a row's number would make "szerzo2" of row 0 and "szerzo" of row 20
// one parameter).
QString insertText(const QString& table, const QStringList& columns, int rows)
{
    QStringList tuples;
    tuples.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QStringList markers;
        for (qsizetype column = 0; column < columns.size(); ++column)
            markers.append(QStringLiteral(":r%1c%2").arg(row).arg(column));
        tuples.append(u'(' + markers.join(QStringLiteral(", ")) + u')');
    }
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(table, columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
}

} // namespace

RowsInsert::RowsInsert(QSqlDatabase& connection, const db::Driver& driver, QString table, QStringList columns,
                       int rowsPerStatement)
    : m_connection(connection)
    , m_driver(driver)
    , m_table(std::move(table))
    , m_columns(std::move(columns))
    , m_rowsPerStatement(rowsPerStatement)
{
    m_values.reserve(std::size_t(m_rowsPerStatement) * m_columns.size());
}

// Each row must have as many values as there are columns, or the following ones shift. With 3
// columns and 100 rows a statement, the 300th value sends it.
void RowsInsert::add(std::initializer_list<QVariant> row)
{
    m_values.insert(m_values.end(), row);
    if (m_values.size() < std::size_t(m_rowsPerStatement) * m_columns.size())
        return;
    // Prepared at the first full batch and used again for the later ones, whose text is the same.
    if (!m_full)
        m_full.emplace(prepare(m_rowsPerStatement));
    execute(*m_full);
}

void RowsInsert::flush()
{
    if (m_values.empty())
        return;
    Statement rest = prepare(int(m_values.size() / m_columns.size()));
    execute(rest);
}

RowsInsert::Statement RowsInsert::prepare(int rows) const
{
    db::MarkedStatement marked = db::markParameters(insertText(m_table, m_columns, rows));
    Statement statement{QSqlQuery(m_connection), std::move(marked.markers)};
    if (!statement.query.prepare(m_driver.engineStatement(marked.sql)))
        throw Failure(db::engineMessage(statement.query.lastError()));
    return statement;
}

void RowsInsert::execute(Statement& statement)
{
    for (std::size_t marker = 0; marker < statement.markers.size(); ++marker)
        statement.query.bindValue(int(marker), m_values[std::size_t(statement.markers[marker])]);
    if (!statement.query.exec())
        throw Failure(db::engineMessage(statement.query.lastError()));
    m_values.clear();
}

} // namespace bookimport
