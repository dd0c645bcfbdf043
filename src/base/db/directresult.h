#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace db {

// The whole result of a statement that a driver ran on its engine's client library
// itself, past Qt's driver. Values are typed as Qt's driver types them, so that a
// query object reads the same either way.
class DirectResult {
public:
    virtual ~DirectResult() = default;

    virtual bool returnsRows() const = 0;
    // Rows the statement changed, or for a select the rows it found.
    virtual int changedRows() const = 0;
    virtual int rowCount() const = 0;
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
    // Whether the column's type is a 32-bit whole number: then its values read by
    // int32(), and text() is their plain decimal text.
    virtual bool holdsInt32(int column) const = 0;
    // The value of a column that holdsInt32(), where it is not null.
    virtual std::int32_t int32(int row, int column) const = 0;
};

} // namespace db
