#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class QSqlDatabase;

namespace bookimport {

// Inserts rows into one table many at a time: one prepared statement with a row of
// markers per row, so that a server is asked once per batch rather than once per row.
// The rows of a last, shorter batch go in by a statement of their own size.
class RowsInsert {
public:
    RowsInsert(QSqlDatabase& connection, QString table, QStringList columns, int rowsPerStatement);
    RowsInsert(const RowsInsert&) = delete;
    RowsInsert& operator=(const RowsInsert&) = delete;

    // A row of values in the order of the columns; stored once the batch is full.
    void add(std::initializer_list<QVariant> row);
    // Stores the rows still waiting.
    void flush();

private:
    QSqlQuery prepare(int rows) const;
    void execute(QSqlQuery& statement);

    QSqlDatabase& m_connection;
    const QString m_table;
    const QStringList m_columns;
    const int m_rowsPerStatement;
    std::vector<QVariant> m_values;
    std::optional<QSqlQuery> m_full;
};

} // namespace bookimport
