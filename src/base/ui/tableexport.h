#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// The texts of a grid or a list as they are copied, saved and printed: the header
// row (empty for a control that has none) and the rows below it.
struct TableText {
    QStringList header;
    QList<QStringList> rows;
};

// A CSV file as spreadsheet programs open it: UTF-8 with a byte order mark, without
// which a spreadsheet on Windows garbles the accents; fields separated by semicolons,
// as a Hungarian spreadsheet expects them, and quoted, quotes doubled, where they hold
// a semicolon, a comma, a quote or a line break; every record, the last one too, ended
// by CR LF. A cell a spreadsheet would run as a formula is saved as text.
QByteArray csvBytes(const TableText& table);

// Rows for the clipboard: cells joined by tabs, rows by line breaks. A tab or a line
// break inside a cell becomes a space, so that each row stays one line. The rows are
// pasted into spreadsheets as often as saved for them: a cell a spreadsheet would run
// as a formula is marked as text, as in the CSV file.
QString clipboardText(const QList<QStringList>& rows);

} // namespace ui
