/*
 * Turns the records read into catalogue rows and supplies what the store writes beyond them.
 * marcImport makes a row for each copy, refuses a whole record when one of its inventory numbers
 * is malformed or was given by an earlier accepted record, and keeps for each row the index of its
 * record. The callbacks from recordWriter follow that index from a title back to its record, first
 * for the description's columns, then, with the book's key known, for subject headings and further
 * authors.
 */
#include "marc/marcimport.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "import/registernames.h"
#include "import/rowsinsert.h"
#include "rules/cataloguerecord.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace marc {

namespace {

// The copy's inventory number as the register keeps it, or why it cannot be one.
std::variant<std::int32_t, QString> inventoryNumber(const MarcCopy& copy, std::size_t index)
{
    bool whole = false;
    // Read as 64 bits so that the range can be tested before narrowing: 3000000000 parses, but is
    // above 2147483647 and is refused.
    const qlonglong number = copy.leltariszam.toLongLong(&whole);
    if (!whole || number <= 0 || number > std::numeric_limits<std::int32_t>::max())
        return QStringLiteral("a(z) %1. példány leltári száma („%2”) nem pozitív egész szám.")
            .arg(index + 1)
            .arg(copy.leltariszam);
    return std::int32_t(number);
}

bookimport::CatalogueBook titleRow(const MarcRecord& record, int position)
{
    bookimport::CatalogueBook book;
    book.line = position;
    book.title = record.cim;
    // value gives an empty text past the list's end, so a record with one author or none needs no
    // test. Authors from the third on have no place in the row; recordWriter stores them.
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
    // Holds the numbers of accepted records only. If a record has copies 10 and "x", it is refused
    // and 10 stays free for a later record.
    QSet<std::int32_t> numbers;
    for (std::size_t index = 0; index < reading.records.size(); ++index) {
        MarcRecord& record = reading.records[index];
        const int position = reading.positions.at(index);
        const bookimport::CatalogueBook title = titleRow(record, position);
        QList<bookimport::CatalogueBook> rows;
        // Rows gather in a list of their own until every copy has passed, so a refusal at the
        // third copy leaves nothing of the first two in the catalogue.
        std::optional<QString> refused;
        for (std::size_t copyIndex = 0; copyIndex < record.peldanyok.size() && !refused; ++copyIndex) {
            const MarcCopy& copy = record.peldanyok[copyIndex];
            bookimport::CatalogueBook row = title;
            if (!copy.leltariszam.isEmpty()) {
                const auto number = inventoryNumber(copy, copyIndex);
                if (const auto* why = std::get_if<QString>(&number)) {
                    refused = *why;
                    break;
                }
                row.firstNumber = std::get<std::int32_t>(number);
                if (numbers.contains(*row.firstNumber)) {
                    refused = QStringLiteral("a(z) %1 leltári számot a fájl egy korábbi rekordja is adja.")
                                  .arg(*row.firstNumber);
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
        if (rows.isEmpty())
            rows.append(title);
        // The record is pushed only after this loop, so records.size() is already the index it
        // will get; books and recordOfRow grow together and must stay equal in length.
        for (const bookimport::CatalogueBook& row : std::as_const(rows)) {
            if (row.firstNumber)
                numbers.insert(*row.firstNumber);
            import.catalogue.books.append(row);
            import.recordOfRow.push_back(import.records.size());
        }
        import.records.push_back(std::move(record));
    }
    // The reader's bad records come first in the list and the ones refused here after them;
    // sorting puts both in file order.
    std::sort(import.bad.begin(), import.bad.end(),
              [](const BadRecord& left, const BadRecord& right) { return left.position < right.position; });
    return import;
}

// Only a file that cannot be opened throws; content that cannot be read comes back as entries in
// bad.
MarcImport readMarcImportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("A(z) %1 fájl nem nyitható meg: %2").arg(path, file.errorString()));
    return marcImport(readMarc(file.readAll()));
}

bookimport::TitleExtras recordWriter(const MarcImport& import, db::Database& database)
{
    // The callbacks hold the import and the database by reference, so both must outlive the extras
    // returned. A row here is an index into the catalogue's books.
    const auto recordOf = [&import](qsizetype row) -> const MarcRecord& {
        return import.records.at(import.recordOfRow.at(std::size_t(row)));
    };
    bookimport::TitleExtras extras;
    extras.columns = rules::descriptionColumns();
    extras.values = [recordOf](qsizetype row, const bookimport::CatalogueBook&) {
        return rules::descriptionValues(recordOf(row).description);
    };
    extras.stored = [recordOf, &database](QSqlDatabase& connection,
                                          const std::vector<bookimport::StoredTitle>& titles) {
        QHash<QString, std::int32_t> authors = bookimport::readNames(connection, bookimport::authorTable);
        db::Query newAuthor(QStringLiteral("marcszerzo"), database.name());
        newAuthor.add(
            QStringLiteral("Insert into tszerzo (nev,szul,nemzetisege) values (:nev,'','') returning szerzoazon"));
        bookimport::RowsInsert headings(
            connection, QStringLiteral("ttargyszavak"),
            {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("targyszo")},
            bookimport::rowsPerInsert);
        bookimport::RowsInsert further(connection, QStringLiteral("ttovabbiszerzok"),
                                       {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("szerzo")},
                                       bookimport::rowsPerInsert);
        for (const bookimport::StoredTitle& title : titles) {
            const MarcRecord& record = recordOf(title.row);
            for (qsizetype index = 0; index < record.description.targyszavak.size(); ++index)
                headings.add({title.book, int(index + 1), record.description.targyszavak[index]});
            // The first two authors are in the title's row, so the third, at index 2, gets sorszam
            // 1.
            for (qsizetype index = 2; index < record.szerzok.size(); ++index) {
                const QString name = record.szerzok[index].trimmed();
                auto found = authors.constFind(name);
                if (found == authors.constEnd()) {
                    newAuthor.bindText(QStringLiteral("nev"), name);
                    newAuthor.open();
                    // The new key joins the hash at once, so the same name in a later title finds
                    // it instead of adding a second author.
                    found = authors.insert(name, newAuthor.fieldInteger(QStringLiteral("szerzoazon")));
                    newAuthor.close();
                }
                further.add({title.book, int(index - 1), *found});
            }
        }
        headings.flush();
        further.flush();
    };
    return extras;
}

} // namespace marc
