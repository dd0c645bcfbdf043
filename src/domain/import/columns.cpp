/*
 * Turns a header row into the position of each column kind and names the kinds for messages. Each
 * header text is reduced to a plain form without accents, case or spaces and looked up in a fixed
 * table; a hit stores the text's position under the column's enum value, a miss goes to the list
 * of unknown names. Several spellings may lead to one kind, so duplicates are judged by kind, not
 * by spelling. A repeated kind or a header without a title ends the reading with a Failure.
 */
#include "import/columns.h"

#include "core/failure.h"

#include <utility>

namespace bookimport {

namespace {

// Names in the form header texts are compared in.
const std::array<std::pair<const char16_t*, Column>, 36> knownNames{{
    {u"cim", Column::Title},
    {u"szerzo", Column::Author},
    {u"szerzo2", Column::SecondAuthor},
    {u"tovabbiszerzok", Column::FurtherAuthors},
    {u"kiado", Column::Publisher},
    {u"kiadaseve", Column::Year},
    {u"ev", Column::Year},
    {u"kiadva", Column::Year},
    {u"leiras", Column::Description},
    {u"leltariszam", Column::InventoryNumber},
    {u"jelzet", Column::ShelfMark},
    {u"beszerzes", Column::Accession},
    {u"forras", Column::Source},
    {u"ar", Column::Price},
    {u"peldanyszam", Column::CopyCount},
    {u"megjegyzes", Column::Note},
    {u"megj.", Column::Note},
    {u"megj", Column::Note},
    {u"isbn", Column::Isbn},
    {u"issn", Column::Issn},
    {u"alcim", Column::Subtitle},
    {u"parhuzamoscim", Column::ParallelTitle},
    {u"szerzosegikozles", Column::Responsibility},
    {u"kiadasjelzes", Column::Edition},
    {u"kiadashelye", Column::Place},
    {u"terjedelem", Column::Extent},
    {u"meret", Column::Size},
    {u"sorozat", Column::Series},
    {u"sorozatszam", Column::SeriesNumber},
    {u"nyelv", Column::Language},
    {u"targyszavak", Column::Subjects},
    {u"targyszo", Column::Subjects},
    {u"eto", Column::Udc},
    {u"etojelzet", Column::Udc},
    {u"megjegyzesek", Column::RecordNotes},
    {u"dokumentumtipus", Column::DocumentType},
}};

// Form D splits an accented letter into its base letter and a combining mark, and the marks are
// then dropped: "Kiadás éve" becomes "kiadaseve". Punctuation stays, which is why the table holds
// both "megj." and "megj".
QString comparable(const QString& name)
{
    QString plain;
    for (const QChar character : name.normalized(QString::NormalizationForm_D)) {
        if (character.category() != QChar::Mark_NonSpacing && !character.isSpace())
            plain += character.toLower();
    }
    return plain;
}

// Gives the enum value as an index into ColumnMap::positions, or -1 for a name not in the table.
// The table's entries are compared as they stand, so a new one must already be in the plain form;
// one with an accent, a capital or a space would not match.
int knownColumn(const QString& name)
{
    const QString plain = comparable(name);
    for (const auto& [known, column] : knownNames) {
        if (plain == QStringView(known))
            return int(column);
    }
    return -1;
}

// The list is written out by hand and not built from the table or from columnName, so a new column
// has to be added here as well.
QString expectedColumns()
{
    return QStringLiteral("Az első sorban az oszlopok nevei állnak: cím, szerző, szerző 2, további szerzők, kiadó, "
                          "kiadás éve, leírás, leltári szám, jelzet, beszerzés, forrás, ár, példányszám, megjegyzés, "
                          "ISBN, ISSN, alcím, párhuzamos cím, szerzőségi közlés, kiadásjelzés, kiadás helye, "
                          "terjedelem, méret, sorozat, sorozatszám, nyelv, tárgyszavak, ETO, megjegyzések, "
                          "dokumentumtípus "
                          "(a cím kötelező, a többi elhagyható, a sorrend tetszőleges).");
}

} // namespace

// These are the accented names shown to the user, not the forms headers are compared in. The
// switch has no default, so a compiler that warns about unhandled enumerators can point out a new
// column without a name.
QString columnName(Column column)
{
    switch (column) {
    case Column::Title:
        return QStringLiteral("cím");
    case Column::Author:
        return QStringLiteral("szerző");
    case Column::SecondAuthor:
        return QStringLiteral("szerző 2");
    case Column::FurtherAuthors:
        return QStringLiteral("további szerzők");
    case Column::Publisher:
        return QStringLiteral("kiadó");
    case Column::Year:
        return QStringLiteral("kiadás éve");
    case Column::Description:
        return QStringLiteral("leírás");
    case Column::InventoryNumber:
        return QStringLiteral("leltári szám");
    case Column::ShelfMark:
        return QStringLiteral("jelzet");
    case Column::Accession:
        return QStringLiteral("beszerzés");
    case Column::Source:
        return QStringLiteral("forrás");
    case Column::Price:
        return QStringLiteral("ár");
    case Column::CopyCount:
        return QStringLiteral("példányszám");
    case Column::Note:
        return QStringLiteral("megjegyzés");
    case Column::Isbn:
        return QStringLiteral("ISBN");
    case Column::Issn:
        return QStringLiteral("ISSN");
    case Column::Subtitle:
        return QStringLiteral("alcím");
    case Column::ParallelTitle:
        return QStringLiteral("párhuzamos cím");
    case Column::Responsibility:
        return QStringLiteral("szerzőségi közlés");
    case Column::Edition:
        return QStringLiteral("kiadásjelzés");
    case Column::Place:
        return QStringLiteral("kiadás helye");
    case Column::Extent:
        return QStringLiteral("terjedelem");
    case Column::Size:
        return QStringLiteral("méret");
    case Column::Series:
        return QStringLiteral("sorozat");
    case Column::SeriesNumber:
        return QStringLiteral("sorozatszám");
    case Column::Language:
        return QStringLiteral("nyelv");
    case Column::Subjects:
        return QStringLiteral("tárgyszavak");
    case Column::Udc:
        return QStringLiteral("ETO");
    case Column::RecordNotes:
        return QStringLiteral("megjegyzések");
    case Column::DocumentType:
        return QStringLiteral("dokumentumtípus");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

ColumnMap mapColumns(const QStringList& header)
{
    ColumnMap map;
    // The array has no initial values of its own, and 0 would mean the file's first column, so
    // "not there" has to be -1.
    map.positions.fill(-1);
    for (int position = 0; position < header.size(); ++position) {
        const QString& name = header.at(position);
        const int kind = knownColumn(name);
        if (kind < 0) {
            // Unknown names are kept as the file spells them, only trimmed. One that is blank is
            // told by its place, counted from 1: an empty third header becomes "(névtelen, 3.
            // oszlop)".
            map.unknown.append(name.trimmed().isEmpty() ? QStringLiteral("(névtelen, %1. oszlop)").arg(position + 1)
                                                        : name.trimmed());
            continue;
        }
        // With "év" first and "kiadva" fourth, both are Column::Year: the second finds position 0
        // taken, and the message names "kiadás éve" with columns 1 and 4.
        if (map.positions[kind] >= 0)
            throw Failure(QStringLiteral("A(z) „%1” oszlop kétszer szerepel a fejlécben (%2. és %3. oszlop).")
                              .arg(columnName(Column(kind)))
                              .arg(map.positions[kind] + 1)
                              .arg(position + 1));
        map.positions[kind] = position;
    }
    // Can be checked only after the whole header is read, since the columns may stand in any
    // order.
    if (map.position(Column::Title) < 0)
        throw Failure(QStringLiteral("A fájl első sorában nincs „cím” oszlop, így nem könyvek listája. ")
                      + expectedColumns());
    return map;
}

} // namespace bookimport
