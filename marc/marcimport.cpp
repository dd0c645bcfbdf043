/*
 * Turns MARC records that were already read into rows for the book import, and writes what those
 * rows cannot carry once the titles are stored. marcImport() makes one row per copy, sets aside
 * records with an unusable inventory number and notes in recordOfRow which record each row came
 * from. recordWriter() later follows that index back from a stored title to its record, to write
 * the description and the authors after the second.
 */
#include "marc/marcimport.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "import/registernames.h"
#include "rules/cataloguerecord.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace marc {

namespace {

// The copy's inventory number as the register keeps it, or why it cannot be one.
std::variant<std::int32_t, QString> inventoryNumber(const MarcCopy& copy, std::size_t index)
{
    // toLongLong leaves this false for text that is no whole number, and the wide type lets a
    // number too large for the register be seen before it is narrowed: 2147483647 passes,
    // 2147483648 is refused.
    bool whole = false;
    const qlonglong number = copy.leltariszam.toLongLong(&whole);
    if (!whole || number <= 0 || number > std::numeric_limits<std::int32_t>::max())
        return QStringLiteral("a(z) %1. példány leltári száma („%2”) nem pozitív egész szám.").arg(index + 1).arg(copy.leltariszam);
    return std::int32_t(number);
}

// A record with fewer than two authors gives empty names here, as value() returns an empty string
// past the end. Authors from the third on have no place in a row and are left to recordWriter().
bookimport::CatalogueBook titleRow(const MarcRecord& record, int position)
{
    bookimport::CatalogueBook book;
    book.line = position;
    book.title = record.cim;
    book.author = record.szerzok.value(0);
    book.secondAuthor = record.szerzok.value(1);
    book.publisher = record.kiado;
    book.year = record.kiadev;
    book.description = record.leiras;
    return book;
}

} // namespace

MarcImport marcImport(MarcReading reading)
{
    MarcImport import;
    import.bad = std::move(reading.bad);
    // Holds numbers of accepted records only. They are added after the whole record has passed, so
    // a refused record does not block its numbers for a later one.
    QSet<std::int32_t> numbers;
    for (std::size_t index = 0; index < reading.records.size(); ++index) {
        MarcRecord& record = reading.records[index];
        const int position = reading.positions.at(index);
        const bookimport::CatalogueBook title = titleRow(record, position);
        QList<bookimport::CatalogueBook> rows;
        std::optional<QString> refused;
        // One refused copy ends the loop and refuses the whole record; rows built so far are
        // dropped with it.
        for (std::size_t copyIndex = 0; copyIndex < record.peldanyok.size() && !refused; ++copyIndex) {
            const MarcCopy& copy = record.peldanyok[copyIndex];
            bookimport::CatalogueBook row = title;
            // A copy without a number is accepted and its row keeps firstNumber unset.
            if (!copy.leltariszam.isEmpty()) {
                const auto number = inventoryNumber(copy, copyIndex);
                if (const auto* why = std::get_if<QString>(&number)) {
                    refused = *why;
                    break;
                }
                row.firstNumber = std::get<std::int32_t>(number);
                if (numbers.contains(*row.firstNumber)) {
                    refused = QStringLiteral("a(z) %1 leltári számot a fájl egy korábbi rekordja is adja.").arg(*row.firstNumber);
                    break;
                }
            }
            row.shelfMark = copy.jelzet;
            row.price = copy.ar;
            rows.append(row);
        }
        if (refused) {
            import.bad.push_back({position, record.azonosito, *refused});
            continue;
        }
        // A record without copies still brings in its title, as a single row with no copy details.
        if (rows.isEmpty())
            rows.append(title);
        else
            import.catalogue.namesCopies = true;
        // records.size() is the index this record gets when it is moved in below, so the push has
        // to come after this loop. A first record with two copies and a second with none give
        // recordOfRow 0, 0, 1.
        for (const bookimport::CatalogueBook& row : std::as_const(rows)) {
            if (row.firstNumber)
                numbers.insert(*row.firstNumber);
            import.catalogue.books.append(row);
            import.recordOfRow.push_back(import.records.size());
        }
        import.records.push_back(std::move(record));
    }
    // The reader's own bad records came first and those refused here were appended, so sorting
    // brings both into file order.
    std::sort(import.bad.begin(), import.bad.end(),
              [](const BadRecord& left, const BadRecord& right) { return left.position < right.position; });
    return import;
}

MarcImport readMarcImportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("A(z) %1 fájl nem nyitható meg: %2").arg(path, file.errorString()));
    return marcImport(readMarc(file.readAll()));
}

// The returned function holds references to import and database, so both have to outlive it.
bookimport::TitlesStored recordWriter(const MarcImport& import, db::Database& database)
{
    return [&import, &database](QSqlDatabase& connection, const std::vector<bookimport::StoredTitle>& titles) {
        QHash<QString, std::int32_t> authors = bookimport::readNames(connection, bookimport::authorTable);
        db::Query query(QStringLiteral("marcrekordok"), database.name());
        db::Query newAuthor(QStringLiteral("marcszerzo"), database.name());
        newAuthor.add(QStringLiteral("Insert into tszerzo (nev,szul,nemzetisege) values (:nev,'','') returning szerzoazon"));
        for (const bookimport::StoredTitle& title : titles) {
            const MarcRecord& record = import.records.at(import.recordOfRow.at(std::size_t(title.row)));
            std::vector<std::int32_t> further;
            // Skips the two authors already in the row: a record with five authors has three
            // handled here.
            for (const QString& name : record.szerzok.mid(2)) {
                const QString trimmed = name.trimmed();
                auto found = authors.constFind(trimmed);
                if (found == authors.constEnd()) {
                    newAuthor.bindText(QStringLiteral("nev"), trimmed);
                    newAuthor.open();
                    // The new id goes into the map as well, so a later record naming the same
                    // author reuses it instead of inserting a second row.
                    found = authors.insert(trimmed, newAuthor.fieldInteger(QStringLiteral("szerzoazon")));
                    newAuthor.close();
                }
                further.push_back(*found);
            }
            rules::writeRecordDescription(query, title.book, record.description, further);
        }
    };
}

} // namespace marc
