/*
 * Reads the bibliographic cells of a row into a record description, and prepares what the store
 * needs to write them. Plain text cells are copied by a table, while identifiers, subject headings
 * and the document type are each checked or normalised on the way. The writer hands the store two
 * functions that share one hash: the first gathers subject headings by row as titles are written,
 * the second stores them once the titles have ids.
 */
#include "import/recordcells.h"

#include "import/catalogue.h"
#include "import/rowsinsert.h"
#include "rules/isbn.h"

#include <QHash>

#include <array>
#include <memory>
#include <utility>

namespace bookimport {

namespace {

using TextField = QString rules::RecordDescription::*;

// The cells taken over as they are; those needing a reading of their own are handled in
// readRecordCells. The size must match the entries: a missing one would leave a null field
// pointer, which the loop there would write through.
const std::array<std::pair<Column, TextField>, 12> textCells{{
    {Column::Subtitle, &rules::RecordDescription::alcim},
    {Column::ParallelTitle, &rules::RecordDescription::parhuzamoscim},
    {Column::Responsibility, &rules::RecordDescription::szerzosegikozles},
    {Column::Edition, &rules::RecordDescription::kiadasjelzes},
    {Column::Place, &rules::RecordDescription::kiadashelye},
    {Column::Extent, &rules::RecordDescription::terjedelem},
    {Column::Size, &rules::RecordDescription::meret},
    {Column::Series, &rules::RecordDescription::sorozat},
    {Column::SeriesNumber, &rules::RecordDescription::sorozatszam},
    {Column::Language, &rules::RecordDescription::nyelv},
    {Column::Udc, &rules::RecordDescription::eto},
    {Column::RecordNotes, &rules::RecordDescription::megjegyzes},
}};

// An empty cell is no error and leaves the field as it was, as does a refused one; only a
// successful reading sets it.
void readIdentifier(const QString& typed, rules::IdentifierReading (*read)(const QString&), QString& field,
                    Column column, const std::function<void(Column, const QString&)>& refused)
{
    if (typed.isEmpty())
        return;
    const rules::IdentifierReading reading = read(typed);
    if (const auto* refusal = std::get_if<rules::identifier::Refused>(&reading))
        refused(column, refusal->message);
    else
        field = std::get<rules::identifier::Read>(reading).value;
}

} // namespace

bool hasRecordColumns(const ColumnMap& columns)
{
    // Relies on the record's columns standing together in the enumeration, from Isbn to
    // DocumentType. One placed outside that range would not be noticed here.
    for (int kind = int(Column::Isbn); kind <= int(Column::DocumentType); ++kind)
        if (columns.position(Column(kind)) >= 0)
            return true;
    return false;
}

void readRecordCells(const std::function<QString(Column)>& cell, rules::RecordDescription& record,
                     const std::function<void(Column, const QString&)>& refused)
{
    for (const auto& [column, field] : textCells)
        record.*field = cell(column);
    readIdentifier(cell(Column::Isbn), rules::readIsbn, record.isbn, Column::Isbn, refused);
    readIdentifier(cell(Column::Issn), rules::readIssn, record.issn, Column::Issn, refused);
    // Blank parts and repeats are dropped, the order kept: "jog; ;adó;jog" gives "jog" and "adó".
    // Repeats are compared with case, so "Jog" would be a third.
    for (const QString& heading : cell(Column::Subjects).split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = heading.trimmed();
        if (!trimmed.isEmpty() && !record.targyszavak.contains(trimmed))
            record.targyszavak.append(trimmed);
    }
    // Has to remain the last cell read, since an empty or a recognised type returns from the
    // function.
    const QString type = cell(Column::DocumentType);
    if (type.isEmpty())
        return;
    for (const QString& known : rules::documentTypes()) {
        if (known.compare(type, Qt::CaseInsensitive) == 0) {
            // The register's own spelling is stored, not the one typed.
            record.dokumentumtipus = known;
            return;
        }
    }
    refused(
        Column::DocumentType,
        QStringLiteral("„%1” nem dokumentumtípus (%2)").arg(type, rules::documentTypes().join(QStringLiteral(", "))));
}

TitleExtras recordCellsWriter(const Catalogue& catalogue)
{
    TitleExtras extras;
    if (!catalogue.recordAreas)
        return extras;
    // The new titles' subject headings by their rows, stored once the titles have ids.
    auto headings = std::make_shared<QHash<qsizetype, QStringList>>();
    extras.columns = rules::descriptionColumns();
    extras.values = [headings](qsizetype row, const CatalogueBook& book) {
        // A book without areas still gives the values of an empty description, so that every
        // title's values match the columns named above.
        if (!book.areas)
            return rules::descriptionValues({});
        if (!book.areas->targyszavak.isEmpty())
            headings->insert(row, book.areas->targyszavak);
        return rules::descriptionValues(*book.areas);
    };
    // Finds the headings by the row number they were filed under, so both functions must be given
    // the same numbering. A title without headings yields an empty list and adds nothing. Headings
    // are numbered from 1: the first of three gets 1, the last 3.
    extras.stored = [headings](QSqlDatabase& connection, const std::vector<StoredTitle>& titles) {
        RowsInsert insert(connection, QStringLiteral("ttargyszavak"),
                          {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("targyszo")},
                          rowsPerInsert);
        for (const StoredTitle& title : titles) {
            const QStringList subjects = headings->value(title.row);
            for (qsizetype index = 0; index < subjects.size(); ++index)
                insert.add({title.book, int(index + 1), subjects[index]});
        }
        insert.flush();
    };
    return extras;
}

} // namespace bookimport
