/*
 * Turns the bytes of a CSV file into a Catalogue. The text is decoded and split into records, and
 * the first record is mapped to columns as the header. A RowReader then goes through the later
 * records that are not blank and adds each to the books or, with its reasons, to the problems. A
 * bad row does not stop the reading, but an empty file or one that cannot be opened throws a
 * Failure.
 */
#include "import/catalogue.h"

#include "core/conversions.h"
#include "core/failure.h"
#include "import/columns.h"
#include "import/csvrecords.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace bookimport {

namespace {

// The program's CSV export marks a cell a spreadsheet would run as a formula with a
// leading quote; the text itself is what comes back.
QString cellText(const QString& field)
{
    QString text = field.trimmed();
    // The second character decides: "'=A1" becomes "=A1", while "'abc" keeps its quote. The size
    // check comes first because a lone quote has no second character to look at.
    if (text.size() > 1 && text.front() == u'\'' && QStringView(u"=@+-").contains(text.at(1)))
        text.remove(0, 1);
    return text;
}

bool blank(const QString& field)
{
    // An empty field counts as blank too, since all_of holds where there are no characters.
    return std::all_of(field.cbegin(), field.cend(), [](QChar character) { return character.isSpace(); });
}

bool allBlank(const QStringList& fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), blank);
}

class RowReader {
public:
    RowReader(const ColumnMap& columns, int headerWidth, Catalogue& catalogue)
        : m_columns(columns), m_headerWidth(headerWidth), m_catalogue(catalogue)
    {
    }

    void read(const CsvRecord& record)
    {
        m_record = &record;
        // A problem does not end the reading of the row, so one row can report a missing title, a
        // bad year and a surplus field together.
        bool taken = true;
        CatalogueBook book;
        book.line = record.line;
        book.title = cell(Column::Title);
        book.author = cell(Column::Author);
        book.secondAuthor = cell(Column::SecondAuthor);
        book.publisher = cell(Column::Publisher);
        book.description = cell(Column::Description);
        if (book.title.isEmpty())
            taken = problem(columnName(Column::Title), QStringLiteral("nincs cím"));
        const QString year = cell(Column::Year);
        if (!year.isEmpty()) {
            try {
                book.year = conversions::toInteger(year);
            } catch (const Failure&) {
                taken = problem(columnName(Column::Year), QStringLiteral("„%1” nem egész szám").arg(year));
            }
        }
        // Blank fields past the header's width are let through, so trailing separators do no harm.
        // With a header of 5 columns, text at index 5 is reported as column 6, and the loop stops
        // there so that a row gets one such problem at most.
        for (qsizetype extra = m_headerWidth; extra < record.fields.size(); ++extra) {
            if (!blank(record.fields.at(extra))) {
                taken = problem(QStringLiteral("%1. oszlop").arg(extra + 1),
                                QStringLiteral("több mező van a sorban, mint ahány oszlopot a fejléc megnevez (%1)")
                                    .arg(m_headerWidth));
                break;
            }
        }
        if (taken)
            m_catalogue.books.append(std::move(book));
    }

private:
    QString cell(Column column) const
    {
        const int position = m_columns.position(column);
        // A column the header lacks has a negative position and reads as empty. So does a field
        // missing from a short row, because value() gives an empty string past the end where at()
        // would not allow the index.
        return position < 0 ? QString() : cellText(m_record->fields.value(position));
    }

    // Always false: the row is not taken.
    bool problem(const QString& column, const QString& reason)
    {
        m_catalogue.problems.append({m_record->line, column, reason});
        return false;
    }

    const ColumnMap& m_columns;
    const int m_headerWidth;
    Catalogue& m_catalogue;
    // Set at the start of read(), before cell() and problem() use it; the record belongs to the
    // caller.
    const CsvRecord* m_record = nullptr;
};

} // namespace

Catalogue readCatalogue(const QByteArray& bytes)
{
    DecodedText decoded = decodeText(bytes);
    const CsvTable table = readCsv(decoded.text);
    decoded.text.clear();
    if (table.records.isEmpty())
        throw Failure(QStringLiteral("A fájl üres."));

    const QStringList& header = table.records.front().fields;
    const ColumnMap columns = mapColumns(header);
    Catalogue catalogue;
    catalogue.encoding = decoded.encoding;
    catalogue.separator = table.separator;
    catalogue.unknownColumns = columns.unknown;
    catalogue.books.reserve(table.records.size() - 1);
    RowReader rows(columns, int(header.size()), catalogue);
    for (qsizetype index = 1; index < table.records.size(); ++index) {
        if (!allBlank(table.records.at(index).fields))
            rows.read(table.records.at(index));
    }
    return catalogue;
}

Catalogue readCatalogueFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Nem sikerült megnyitni: %1 (%2)").arg(QDir::toNativeSeparators(path),
                                                                            file.errorString()));
    return readCatalogue(file.readAll());
}

} // namespace bookimport
