#pragma once

#include "db/directresult.h"

#include <QStringDecoder>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A select's rows as SQLite steps them, read through its own interface past Qt's
// driver, which makes a variant of every cell and turns every text into UTF-16 as
// it steps: each cell is kept as the engine's UTF-8 or number, and turned into a Qt
// value only when it is read. The rows are read a block at a time into buffers that
// keep their room, so that a list of a million books is never held twice (here and
// in its grid), and a result of a few rows is read whole at once, its statement
// finished and the register's read lock let go. Values are typed as Qt's driver types
// them.
class SqliteResult final : public DirectResult {
public:
    // The result of a statement that only reads and returns rows, its first block
    // read; none for any other, or where the engine fails it before its first block
    // is read: Qt's driver runs those, and tells their failure as it always has.
    static std::unique_ptr<SqliteResult> read(sqlite3* database, const QString& statement,
                                              const std::vector<QVariant>& values);
    ~SqliteResult() override;
    SqliteResult(const SqliteResult&) = delete;
    SqliteResult& operator=(const SqliteResult&) = delete;

    bool returnsRows() const override;
    int changedRows() override;
    bool hasRow(int row) override;
    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;
    QString text(int row, int column) const override;
    void appendUtf8(int row, int column, QByteArray& to) const override;
    void readText(int row, int column, QString& into) const override;
    bool isNull(int row, int column) const override;
    bool holdsInt32(int column) const override;
    std::int32_t int32(int row, int column) const override;

private:
    SqliteResult() = default;

    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob };
    struct Cell {
        Kind kind = Kind::Null;
        // The number, or the text's start in m_texts with its length.
        union {
            std::int64_t integer;
            double real;
            struct {
                std::uint32_t start;
                std::uint32_t length;
            } text;
        };
    };
    enum class Block { Read, Done, Failed };

    // The rows from the next one on, up to a block of them or the engine's failure,
    // over the last block; the last block stays where the statement has no row left.
    Block readBlock();
    // The current row's cells appended to the block; false where the engine gave no
    // text (out of memory).
    bool keepRow();

    const Cell& cell(int row, int column) const
    {
        return m_cells[std::size_t(row - m_blockStart) * m_columnCount + column];
    }

    sqlite3* m_database = nullptr;
    // Until the last row is read.
    sqlite3_stmt* m_statement = nullptr;
    // Kept, as readText() decodes cell after cell of a long list.
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringList m_columns;
    std::size_t m_columnCount = 0;
    // The rows read so far, and the first row of the block held.
    int m_rows = 0;
    int m_blockStart = 0;
    std::vector<Cell> m_cells;
    std::vector<char> m_texts;
    std::vector<bool> m_int32Columns;
    // The engine's words for a step that failed, told once the rows before it are read.
    QString m_failure;
};

} // namespace db
