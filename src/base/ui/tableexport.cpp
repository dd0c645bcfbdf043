#include "tableexport.h"

#include <QRegularExpression>

namespace ui {

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");
const QString recordEnd = QStringLiteral("\r\n");
// A Hungarian spreadsheet opened by a double click splits at semicolons, as its
// locale's decimal comma leaves the comma to the numbers.
constexpr QChar separator = u';';

// A spreadsheet runs a cell that starts with one of these as a formula, which a text
// typed into the register must never become: such a cell gets a leading quote, the
// spreadsheets' own mark of a text. A whole number keeps its sign untouched (a year
// before Christ): it runs nothing, and the quote would spoil it.
bool opensAsFormula(const QString& cell)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-][0-9]+$"));
    if (cell.isEmpty())
        return false;
    switch (cell.front().unicode()) {
    case u'=':
    // The full-width sign of East Asian input, which spreadsheets read as "=".
    case u'\uFF1D':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'+':
    case u'-':
        return !wholeNumber.match(cell).hasMatch();
    default:
        return false;
    }
}

// The cell as a spreadsheet must take it: as text, never as a formula.
QString asSpreadsheetText(const QString& cell)
{
    return opensAsFormula(cell) ? QLatin1Char('\'') + cell : cell;
}

QString csvField(const QString& cell)
{
    QString field = asSpreadsheetText(cell);
    // A comma is quoted too, so that a program that splits at commas keeps the cell whole.
    static const QRegularExpression needsQuotes(QStringLiteral("[;,\"\r\n]"));
    if (!field.contains(needsQuotes))
        return field;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString csvRecord(const QStringList& cells)
{
    QStringList fields;
    fields.reserve(cells.size());
    for (const QString& cell : cells)
        fields.append(csvField(cell));
    return fields.join(separator) + recordEnd;
}

} // namespace

QByteArray csvBytes(const TableText& table)
{
    QString text;
    if (!table.header.isEmpty())
        text += csvRecord(table.header);
    for (const QStringList& row : table.rows)
        text += csvRecord(row);
    return byteOrderMark + text.toUtf8();
}

QString clipboardText(const QList<QStringList>& rows)
{
    static const QRegularExpression breaksRow(QStringLiteral("\r\n|[\t\r\n]"));
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& cell : row)
            cells.append(asSpreadsheetText(QString(cell).replace(breaksRow, QStringLiteral(" "))));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ui
