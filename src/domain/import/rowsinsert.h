#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace bookimport {

// Rows a statement inserts: few round trips to a server, and well within the markers
// an engine takes in one statement (SQLite's oldest limit is 999).
constexpr int rowsPerInsert = 100;

// Inserts rows into one table many at a time: one prepared statement with a row of
// markers per row, so that a server is asked once per batch rather than once per row.
// The rows of a last, shorter batch go in by a statement of their own size.
class RowsInsert {
public:
    // With a returning column, the column's value of every row inserted is kept, such
    // as the id the register gave it.
    RowsInsert(QSqlDatabase& connection, QString table, QStringList columns, int rowsPerStatement,
               QString returning = {});
    RowsInsert(const RowsInsert&) = delete;
    RowsInsert& operator=(const RowsInsert&) = delete;

    // A row of values in the order of the columns; stored once the batch is full.
    void add(std::initializer_list<QVariant> row);
    void add(const std::vector<QVariant>& row);
    // Stores the rows still waiting.
    void flush();
    // The returning column's values of the rows inserted since the last call, in
    // ascending order: for ids, which both engines give rising in the order of the
    // rows, the order the rows were added in.
    std::vector<std::int32_t> takeReturned();

private:
    QSqlQuery prepare(int rows) const;
    void storeFullBatch();
    void execute(QSqlQuery& statement);

    QSqlDatabase& m_connection;
    const QString m_table;
    const QStringList m_columns;
    const int m_rowsPerStatement;
    const QString m_returning;
    std::vector<std::int32_t> m_returned;
    std::vector<QVariant> m_values;
    std::optional<QSqlQuery> m_full;
};

} // namespace bookimport
