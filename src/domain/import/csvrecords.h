#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bookimport {

// One record of a CSV file: its fields, and the line of the file on which it starts
// (counting from 1), which is where a librarian looks for it.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

struct CsvTable {
    QChar separator;
    // The records in file order; blank lines are none.
    QList<CsvRecord> records;
};

// Reads RFC 4180 CSV: a field in double quotes may hold separators, line breaks and
// doubled quotes; records end with CR LF, LF or CR. The separator is the one of ";",
// tab and "," that the first line holds most often outside quotes (";" first on a
// tie: the Hungarian spreadsheets' own). A quote never closed fails, naming its line.
CsvTable readCsv(const QString& text);

// The same records handed over one at a time, in file order, so that a long file is
// never held as records all at once; the separator is the one readCsv would find.
QChar readCsvRecords(const QString& text, const std::function<void(CsvRecord&&)>& take);

// The same records read from a text handed over a piece at a time, so that a long
// file's text is never held whole: a piece may end inside a record, whose rest comes
// with the next; the records are handed over as soon as they are whole.
class CsvPieces {
public:
    explicit CsvPieces(std::function<void(CsvRecord&&)> take);

    void add(const QString& piece);
    // The text's end, which ends its last record; gives the separator readCsv would find.
    QChar finish();

private:
    void read(bool last);

    std::function<void(CsvRecord&&)> m_take;
    QString m_pending;
    QChar m_separator;
    int m_line = 1;
};

// The separator's name as the preview names it.
QString separatorName(QChar separator);

} // namespace bookimport
