#pragma once

#include "db/directresult.h"

#include <QStringDecoder>
#include <QStringList>

#include <memory>

struct pg_result;

namespace db {

// A result as libpq received it: rows stay in libpq's own memory and each value is
// turned into a Qt value only when it is read.
class PostgresResult final : public DirectResult {
public:
    explicit PostgresResult(pg_result* result);
    ~PostgresResult() override;
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;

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
    enum class Kind { Integer, BigInteger, Boolean, Real, Text };

    pg_result* m_result;
    // Kept, as readText() decodes cell after cell of a long list.
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringList m_columns;
    std::vector<Kind> m_kinds;
};

} // namespace db
