/*
 * Reads from the register what a file is compared with, in whole-table or range queries rather
 * than one query a row. The keys of books with matching titles come first, since both the title
 * index and the owners of copy numbers are built from them; the names follow. A failed statement
 * ends the reading with a Failure, so a caller never gets a half-filled result.
 */
#include "import/registerbooks.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "import/catalogue.h"
#include "import/registernames.h"
#include "import/titlekey.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace bookimport {

namespace {

// Values are bound by position, in the order of the question marks. Forward-only must be set
// before the query runs; it spares keeping rows already passed, and the callers here read each
// result once from start to end.
QSqlQuery readQuery(QSqlDatabase& connection, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw Failure(db::engineMessage(query.lastError()));
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values.at(index));
    if (!query.exec())
        throw Failure(db::engineMessage(query.lastError()));
    return query;
}

// next() returns false both at the end and on an error, so each loop is followed by this check.
// Without it a broken read would pass for a shorter table.
void checkFinished(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw Failure(db::engineMessage(query.lastError()));
}

QHash<std::int32_t, QString> namesById(QSqlDatabase& connection, const NameTable& names)
{
    QSqlQuery query =
        readQuery(connection,
                  QStringLiteral("select %1, %2 from %3")
                      .arg(QLatin1String(names.idColumn), QLatin1String(names.nameColumn), QLatin1String(names.table)));
    QHash<std::int32_t, QString> byId;
    while (query.next())
        byId.insert(query.value(0).toInt(), query.value(1).toString());
    checkFinished(query);
    return byId;
}

// The keys of the books whose titles the file has, and of a few more, by their ids; a
// book without an author, or whose author is gone, has none, as the lists show it.
// Only the titles are compared for the rest, so that a large register costs a read,
// not a key a book.
QHash<std::int32_t, TitleDigest> keysById(QSqlDatabase& connection, const BookKeys& file)
{
    const std::vector<std::size_t>& fileTitles = file.titleHashes;
    const QHash<std::int32_t, QString> authors = namesById(connection, authorTable);
    const QHash<std::int32_t, QString> publishers = namesById(connection, publisherTable);
    QSqlQuery query =
        readQuery(connection, QStringLiteral("select konyvazon, cim, szerzo, szerzo2, kiado, kiadev from tkonyvek"));
    QHash<std::int32_t, TitleDigest> keys;
    while (query.next()) {
        const QString title = query.value(1).toString();
        // The search needs the file's hashes sorted. Two titles may share a hash, which lets an
        // extra book through; that does no harm, as its digest is made from the full key.
        if (!std::binary_search(fileTitles.cbegin(), fileTitles.cend(), titleHash(title)))
            continue;
        const QVariant year = query.value(5);
        // An unset year is passed as none, because toInt() would make it 0, a year like any other.
        // An author or publisher id absent from its table gives an empty name.
        keys.insert(
            query.value(0).toInt(),
            titleDigest(titleKey(title, authors.value(query.value(2).toInt()), authors.value(query.value(3).toInt()),
                                 publishers.value(query.value(4).toInt()),
                                 year.isNull() ? std::nullopt : std::optional<std::int32_t>(year.toInt()))));
    }
    checkFinished(query);
    return keys;
}

void readNumbers(QSqlDatabase& connection, const BookKeys& file, const QHash<std::int32_t, TitleDigest>& keys,
                 RegisterBooks& books)
{
    QHash<std::int32_t, std::optional<TitleDigest>>& owners = books.numberOwners;
    const std::int32_t lowest = file.lowestNumber;
    const std::int32_t highest = file.highestNumber;
    // An empty range means there are no numbers to look up.
    if (highest < lowest)
        return;
    QSqlQuery query = readQuery(
        connection, QStringLiteral("select leltariszam, konyv from tpeldany where leltariszam between ? and ?"),
        {lowest, highest});
    while (query.next()) {
        const auto key = keys.constFind(query.value(1).toInt());
        // A copy of a book without a key is still entered, with no digest: its number is taken,
        // though not by a title of the file. With a file's numbers from 100 to 250, copy 120 of
        // such a book is kept so, and copy 300 is not read.
        owners.insert(query.value(0).toInt(), key == keys.cend() ? std::nullopt : std::optional<TitleDigest>(*key));
    }
    checkFinished(query);
    QSqlQuery given = readQuery(
        connection, QStringLiteral("select leltariszam from tleltariszamok where leltariszam between ? and ?"),
        {lowest, highest});
    while (given.next()) {
        // Numbers still held by a copy are left out, which is why the owners must be complete
        // before this loop.
        if (!owners.contains(given.value(0).toInt()))
            books.numbersGivenBefore.insert(given.value(0).toInt());
    }
    checkFinished(given);
}

} // namespace

RegisterBooks readRegisterBooks(QSqlDatabase& connection, const Catalogue& catalogue)
{
    RegisterBooks books;
    // Held here so that the keys outlive both reads that use them.
    const std::shared_ptr<const BookKeys> file = catalogue.keys();
    const QHash<std::int32_t, TitleDigest> keys = keysById(connection, *file);
    books.titles.reserve(keys.size());
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        const auto known = books.titles.find(entry.value());
        // The hash gives its entries in no set order, so the lowest id is chosen expressly: books
        // 41 and 17 with one key always give 17.
        if (known == books.titles.end())
            books.titles.insert(entry.value(), entry.key());
        else if (entry.key() < known.value())
            known.value() = entry.key();
    }
    readNumbers(connection, *file, keys, books);
    books.authors = readNames(connection, authorTable);
    books.publishers = readNames(connection, publisherTable);
    return books;
}

} // namespace bookimport
