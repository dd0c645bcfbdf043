/*
 * Stores the copies of imported books and keeps their inventory numbers from clashing with those
 * in tpeldany. refuseTakenNumbers() moves clashing rows to the catalogue's problems, while
 * storeCopies() looks again at the time of storing and throws, since the register may have changed
 * in between. Both load the taken numbers once, through takenNumbers(), and then test each row
 * against that set with firstTaken(). Copies without a number of their own are numbered from the
 * counter in tpeldany_szamlalo, which is moved forward at the end.
 */
#include "import/copiesstore.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "import/catalogue.h"
#include "import/rowsinsert.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace bookimport {

namespace {

constexpr int rowsPerStatement = 100;

// Values are bound by position, so they must come in the order of the statement's question marks.
QSqlQuery run(QSqlDatabase& connection, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(connection);
    if (!query.prepare(statement))
        throw Failure(db::engineMessage(query.lastError()));
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values.at(index));
    if (!query.exec())
        throw Failure(db::engineMessage(query.lastError()));
    return query;
}

bool copiesKept(QSqlDatabase& connection)
{
    // Qt gives an empty record for a table that does not exist.
    return !connection.record(QStringLiteral("tpeldany")).isEmpty();
}

// The numbers the register's copies have within the file's numbers; none where the
// file gives none.
QSet<std::int32_t> takenNumbers(QSqlDatabase& connection, const QList<CatalogueBook>& books)
{
    // These starting values give way to the first real number, and a highest still at 0 means that
    // no row gives numbers. Rows with 5 to 7 and 20 to 21 lead to one query for 5 to 21. The
    // result may then hold a 10 that no row asked for, which does no harm because firstTaken()
    // looks up the row's own numbers.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int32_t highest = 0;
    for (const CatalogueBook& book : books) {
        const NumberRange numbers = numbersOf(book);
        if (numbers.empty())
            continue;
        lowest = std::min(lowest, numbers.first);
        highest = std::max(highest, numbers.last);
    }
    QSet<std::int32_t> taken;
    if (highest == 0)
        return taken;
    QSqlQuery query = run(connection, QStringLiteral("select leltariszam from tpeldany where leltariszam between ? and ?"),
                          {lowest, highest});
    while (query.next())
        taken.insert(query.value(0).toInt());
    return taken;
}

// The first of the row's numbers that is taken; 0 where none is.
std::int32_t firstTaken(const CatalogueBook& book, const QSet<std::int32_t>& taken)
{
    const NumberRange numbers = numbersOf(book);
    for (std::int32_t number = numbers.first; number <= numbers.last; ++number) {
        if (taken.contains(number))
            return number;
    }
    return 0;
}

// The highest number ever given, brought up to any copy's number; the update takes the
// counter's row, so that the copies window of another librarian waits for the import.
std::int32_t highestNumberGiven(QSqlDatabase& connection)
{
    // With 40 as the highest copy number a counter at 50 stays, and with 60 it becomes 60. The
    // coalesce makes an empty tpeldany count as 0, since a comparison with null would not hold.
    const QSqlQuery update = run(connection, QStringLiteral("update tpeldany_szamlalo set utolso=case "
                                                            "when utolso>=(select coalesce(max(leltariszam),0) from tpeldany) "
                                                            "then utolso else (select max(leltariszam) from tpeldany) end"));
    // No row affected means there is no counter row yet, so one is made from the copies' highest
    // number.
    if (update.numRowsAffected() == 0)
        run(connection, QStringLiteral("insert into tpeldany_szamlalo (utolso) "
                                       "select coalesce(max(leltariszam),0) from tpeldany"));
    QSqlQuery query = run(connection, QStringLiteral("select utolso from tpeldany_szamlalo"));
    if (!query.next())
        throw Failure(db::engineMessage(query.lastError()));
    return query.value(0).toInt();
}

} // namespace

void refuseTakenNumbers(Catalogue& catalogue, QSqlDatabase& connection)
{
    if (!copiesKept(connection))
        return;
    const QSet<std::int32_t> taken = takenNumbers(connection, catalogue.books);
    if (taken.isEmpty())
        return;
    QList<CatalogueBook> free;
    // The books kept are moved into a new list in file order. The old list then holds moved-from
    // books and must be replaced as a whole.
    for (CatalogueBook& book : catalogue.books) {
        if (const std::int32_t number = firstTaken(book, taken))
            catalogue.problems.append(
                {book.line, QStringLiteral("leltári szám"), QStringLiteral("a(z) %1 leltári szám már foglalt").arg(number)});
        else
            free.append(std::move(book));
    }
    catalogue.books = std::move(free);
    // The new problems were appended after those found earlier, so they are sorted into place by
    // line; the stable sort keeps the order of several problems on one line.
    std::stable_sort(catalogue.problems.begin(), catalogue.problems.end(),
                     [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; });
}

qsizetype storeCopies(QSqlDatabase& connection, const QList<CatalogueBook>& books,
                      const std::vector<std::int32_t>& bookIds, bool fileNamesCopies)
{
    if (!copiesKept(connection)) {
        if (fileNamesCopies)
            throw Failure(QStringLiteral("az adatbázis nem tárolja a példányokat, így a fájl leltári adatait sem"));
        return 0;
    }
    // Ids and books are paired by index below, so a differing count would attach copies to the
    // wrong book or read past the end.
    if (bookIds.size() != std::size_t(books.size()))
        throw Failure(QStringLiteral("a könyvek azonosítói nem olvashatók vissza"));
    const QSet<std::int32_t> taken = takenNumbers(connection, books);
    std::int64_t highestInFile = 0;
    for (const CatalogueBook& book : books) {
        if (const std::int32_t number = firstTaken(book, taken))
            throw Failure(QStringLiteral("a(z) %1. sor %2 leltári száma időközben foglalt lett").arg(book.line).arg(number));
        highestInFile = std::max<std::int64_t>(highestInFile, numbersOf(book).last);
    }
    // With the counter at 120 and a file naming numbers up to 150, numbering starts at 151, so a
    // generated number cannot meet one that a later row gives. The sum is done in 64 bits because
    // adding one to the largest 32-bit number would overflow.
    std::int64_t next = std::max<std::int64_t>(highestNumberGiven(connection), highestInFile) + 1;
    RowsInsert copies(connection, QStringLiteral("tpeldany"),
                      {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                       QStringLiteral("beszerzes"), QStringLiteral("forras"), QStringLiteral("ar"),
                       QStringLiteral("megjegyzes")},
                      rowsPerStatement);
    qsizetype stored = 0;
    for (qsizetype index = 0; index < books.size(); ++index) {
        const CatalogueBook& book = books.at(index);
        for (int copy = 0; copy < book.copies; ++copy) {
            std::int64_t number = 0;
            // A first number of 200 with three copies gives 200, 201 and 202. Without one, each
            // copy takes the next number, so the numbers run on from book to book.
            if (book.firstNumber)
                number = std::int64_t(*book.firstNumber) + copy;
            else
                number = next++;
            if (number > std::numeric_limits<std::int32_t>::max())
                throw Failure(QStringLiteral("elfogytak a kiadható leltári számok"));
            // The values follow the order of the column list given to RowsInsert. A missing
            // accession or price goes in as a typed null, not as an empty text or 0.
            copies.add({bookIds[std::size_t(index)], int(number), book.shelfMark,
                        book.accession.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(book.accession),
                        book.source, book.price ? QVariant(*book.price) : QVariant(QMetaType(QMetaType::Int)),
                        QStringLiteral("")});
            ++stored;
        }
    }
    // Rows that do not fill a whole statement wait in RowsInsert until this call.
    copies.flush();
    // If nothing was numbered here, next - 1 is still the highest number from before. The where
    // clause keeps the counter from ever being moved back.
    const std::int64_t highest = std::max(next - 1, highestInFile);
    run(connection, QStringLiteral("update tpeldany_szamlalo set utolso=? where utolso<?"),
        {int(highest), int(highest)});
    return stored;
}

} // namespace bookimport
