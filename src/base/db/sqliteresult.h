#pragma once

#include "db/directresult.h"

#include <QStringDecoder>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3;

namespace db {

// A select's rows as SQLite gave them, read through its own interface past Qt's
// driver, which makes a variant of every cell and turns every text into UTF-16 as
// it steps: each cell is kept as the engine's UTF-8 or number, and turned into a Qt
// value only when it is read. Values are typed as Qt's driver types them.
class SqliteResult final : public DirectResult {
public:
    // The whole result of a statement that only reads and returns rows; none for any
    // other, or where the engine fails it: Qt's driver runs those, and tells their
    // failure as it always has.
    static std::unique_ptr<SqliteResult> read(sqlite3* database, const QString& statement,
                                              const std::vector<QVariant>& values);

    bool returnsRows() const override;
    int changedRows() const override;
    int rowCount() const override;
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

    const Cell& cell(int row, int column) const { return m_cells[std::size_t(row) * m_columnCount + column]; }

    // Kept, as readText() decodes cell after cell of a long list.
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringList m_columns;
    std::size_t m_columnCount = 0;
    int m_rows = 0;
    std::vector<Cell> m_cells;
    std::vector<char> m_texts;
    std::vector<bool> m_int32Columns;
};

} // namespace db
