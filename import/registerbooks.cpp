/*
 * Reads from the register what an import plan is compared with: titles, owners of inventory
 * numbers, and the names of authors and publishers. keysById() works out each book's title key
 * once. The result is then used twice, turned round into a lookup from key to book id and passed
 * to numberOwners() to give each copy the key of its book. A query that fails to start or breaks
 * off while being read throws a Failure.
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
#include <limits>

namespace bookimport {

namespace {

QSqlQuery readQuery(QSqlDatabase& connection, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(connection);
    // Must be set before the query runs; it spares the driver from caching rows already passed, so
    // the result can be walked with next() alone.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw Failure(db::engineMessage(query.lastError()));
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values.at(index));
    if (!query.exec())
        throw Failure(db::engineMessage(query.lastError()));
    return query;
}

// next() returns false both at the end and on an error. Without this call after the loop, a read
// that broke off would pass for a shorter table.
void checkFinished(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw Failure(db::engineMessage(query.lastError()));
}

// Every book's key by its id: a book without an author, or whose author is gone,
// has none, as the lists show it.
QHash<std::int32_t, QString> keysById(QSqlDatabase& connection)
{
    QSqlQuery query = readQuery(connection, QStringLiteral(
        "select k.konyvazon, k.cim, a.nev, b.nev, p.kiadnev, k.kiadev from tkonyvek k "
        "left join tszerzo a on a.szerzoazon = k.szerzo "
        "left join tszerzo b on b.szerzoazon = k.szerzo2 "
        "left join kiado p on p.kiadazon = k.kiado"));
    QHash<std::int32_t, QString> keys;
    while (query.next()) {
        // toInt() would turn a null year into 0, so null is told apart here and reaches the key as
        // no year.
        const QVariant year = query.value(5);
        keys.insert(query.value(0).toInt(),
                    titleKey(query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                             query.value(4).toString(),
                             year.isNull() ? std::nullopt : std::optional<std::int32_t>(year.toInt())));
    }
    checkFinished(query);
    return keys;
}

QHash<std::int32_t, QString> numberOwners(QSqlDatabase& connection, const Catalogue& catalogue,
                                          const QHash<std::int32_t, QString>& keys)
{
    QHash<std::int32_t, QString> owners;
    // Without a copies table no number has an owner, and planning treats the file's numbers as
    // unowned.
    if (connection.record(QStringLiteral("tpeldany")).isEmpty())
        return owners;
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int32_t highest = 0;
    for (const CatalogueBook& book : catalogue.books) {
        const NumberRange numbers = numbersOf(book);
        if (numbers.empty())
            continue;
        lowest = std::min(lowest, numbers.first);
        highest = std::max(highest, numbers.last);
    }
    // No row gives numbers, so there is nothing to ask for. Otherwise one query covers the span
    // from lowest to highest, including numbers between them that no row names.
    if (highest == 0)
        return owners;
    QSqlQuery query = readQuery(connection,
                                QStringLiteral("select leltariszam, konyv from tpeldany where leltariszam between ? and ?"),
                                {lowest, highest});
    while (query.next())
        owners.insert(query.value(0).toInt(), keys.value(query.value(1).toInt()));
    checkFinished(query);
    return owners;
}

} // namespace

RegisterBooks readRegisterBooks(QSqlDatabase& connection, const Catalogue& catalogue)
{
    RegisterBooks books;
    const QHash<std::int32_t, QString> keys = keysById(connection);
    books.titles.reserve(keys.size());
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        // Several books can share a key, and the lowest id is kept: 12 and 7 give 7 in whichever
        // order they come. A QHash has no fixed order, so taking the first one met could choose
        // differently from run to run.
        const auto known = books.titles.find(entry.value());
        if (known == books.titles.end())
            books.titles.insert(entry.value(), entry.key());
        else if (entry.key() < known.value())
            known.value() = entry.key();
    }
    books.numberOwners = numberOwners(connection, catalogue, keys);
    books.authors = readNames(connection, authorTable);
    books.publishers = readNames(connection, publisherTable);
    return books;
}

} // namespace bookimport
