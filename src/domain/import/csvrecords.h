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

// The separator's name as the preview names it.
QString separatorName(QChar separator);

} // namespace bookimport
