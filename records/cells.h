#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace db {
class Query;
}

// A whole number's plain decimal text, held without an allocation: a list of a hundred
// thousand rows writes several to each row.
class DecimalText {
public:
    DecimalText() = default; // empty text
    explicit DecimalText(std::int32_t value);

    QStringView view() const { return {m_letters, m_size}; }
    operator QStringView() const { return view(); }
    QString toString() const { return view().toString(); }

private:
    char16_t m_letters[11] = {}; // a sign and ten digits
    qsizetype m_size = 0;
};

// A whole-number column as a list shows it: its decimal text, or empty text where
// the row holds no value, as rows another program wrote may; the list goes on.
DecimalText integerCell(const db::Query& query, const QString& column);
