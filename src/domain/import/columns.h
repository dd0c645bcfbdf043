#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace bookimport {

// The columns a catalogue may have, each at most once.
enum class Column {
    Title,
    Author,
    SecondAuthor,
    // The authors beyond the second, their names parted by ";".
    FurtherAuthors,
    Publisher,
    Year,
    Description,
    InventoryNumber,
    ShelfMark,
    Accession,
    Source,
    Price,
    CopyCount,
    Note,
    // The catalogue record's areas (rules/cataloguerecord.h).
    Isbn,
    Issn,
    Subtitle,
    ParallelTitle,
    Responsibility,
    Edition,
    Place,
    Extent,
    Size,
    Series,
    SeriesNumber,
    Language,
    Subjects,
    Udc,
    RecordNotes,
    DocumentType
};
constexpr int columnKinds = 30;

// The column's name as messages give it.
QString columnName(Column column);

// Where each column is in the records (-1 where the file has none), and the header's
// other names, which are ignored.
struct ColumnMap {
    std::array<int, columnKinds> positions;
    QStringList unknown;

    int position(Column column) const { return positions[std::size_t(column)]; }
};

// Reads the header row: names in any order, their case and accents and spaces
// ignored: "cím"; "szerző"; "szerző 2"; "további szerzők"; "kiadó"; "kiadás éve", "év", or "kiadva" as
// the program's own book list exports it; "leírás"; the copies' columns, and
// "megjegyzés" or "megj." for the copies' note; the record's areas ("ISBN", "kiadás
// helye", "sorozat", "tárgyszavak", "ETO" or "ETO jelzet", "megjegyzések" for the
// record's notes, and the rest by their names). Fails, saying what is expected,
// without a title column or with a column named twice.
ColumnMap mapColumns(const QStringList& header);

} // namespace bookimport
