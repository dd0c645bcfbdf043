#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace db {

// The result of a statement that a driver ran on its engine's client library itself,
// past Qt's driver. Values are typed as Qt's driver types them, so that a query
// object reads the same either way. Rows are read forward, as a cursor reads them:
// a result may hold only the rows about the last one asked for.
class DirectResult {
public:
    virtual ~DirectResult() = default;

    virtual bool returnsRows() const = 0;
    // Rows the statement changed, or for a select the rows it found (reading the
    // rows it had not read yet).
    virtual int changedRows() = 0;
    // Whether the result has the row, reading on to it where the rows are read as the
    // engine steps: rows are asked for one after another from the first, and only the
    // last one found is read again. The last one found stays readable when the next
    // is not there. Fails, with the engine's words, where the engine fails on the way.
    virtual bool hasRow(int row) = 0;
    // The first column of that name, without regard to case; -1 when there is none.
    virtual int columnIndex(const QString& name) const = 0;
    // An invalid variant where the column holds no value.
    virtual QVariant value(int row, int column) const = 0;
    // The value as text, as value(...).toString() reads it, without the variant;
    // empty text where the column holds no value.
    virtual QString text(int row, int column) const = 0;
    // text(...) in UTF-8, appended to the buffer; nothing where the column holds no value.
    virtual void appendUtf8(int row, int column, QByteArray& to) const = 0;
    // text(...) written over the buffer, which keeps its room from cell to cell.
    virtual void readText(int row, int column, QString& into) const = 0;

    // A list reads every cell of a long result, so these skip the variant too.
    virtual bool isNull(int row, int column) const = 0;
    // Whether the column's values are 32-bit whole numbers, in the rows about the last
    // one found at least: then they read by int32(), and text() is their plain
    // decimal text.
    virtual bool holdsInt32(int column) const = 0;
    // The value of a column that holdsInt32(), where it is not null.
    virtual std::int32_t int32(int row, int column) const = 0;
};

} // namespace db
