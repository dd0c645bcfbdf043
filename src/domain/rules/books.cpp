/*
 * Writes a book's basic columns to tkonyvek. insertBook runs on the caller's query, while
 * changeBook opens its own transaction and either overwrites the row or updates it only where it
 * still holds the loaded values. When an update meets no row, the row is read again to tell a
 * deleted book from a changed one. Both ways of writing share the same binding and the same base
 * statement.
 */
#include "rules/books.h"

#include "core/conversions.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "records/cells.h"

namespace rules {

namespace {

// None is bound explicitly as a null, so the parameter does not stay unbound or keep a value from
// an earlier run.
void bindOptional(db::Query& query, const QString& parameter, std::optional<std::int32_t> value)
{
    if (value)
        query.bindInteger(parameter, *value);
    else
        query.bindNoInteger(parameter);
}

// Binds the six values that the insert and the update name alike; konyvazon is left to the caller,
// as the insert has no such parameter.
void bindBook(db::Query& query, const Book& book)
{
    bindOptional(query, QStringLiteral("szerzo"), book.szerzo);
    bindOptional(query, QStringLiteral("szerzo2"), book.szerzo2);
    // An empty text is no value, as an empty id or year is.
    query.bindTextOrNone(QStringLiteral("cim"), book.cim);
    bindOptional(query, QStringLiteral("kiado"), book.kiado);
    bindOptional(query, QStringLiteral("kiadev"), book.kiadev);
    query.bindTextOrNone(QStringLiteral("leiras"), book.leiras);
}

// Ends in the where clause on konyvazon, so that further lines starting with "and" can narrow it.
void prepareChange(db::Query& query)
{
    query.clear();
    query.add(QStringLiteral("Update tkonyvek set szerzo=:szerzo,"));
    query.add(QStringLiteral("szerzo2=:szerzo2,cim=:cim, kiado=:kiado,"));
    query.add(QStringLiteral("kiadev=:kiadev, leiras=:leiras where konyvazon=:konyvazon"));
}

// The change, met only by a row that still holds what was loaded; texts stored as
// none count as empty, as they load.
int changeIfAsLoaded(db::Query& query, const BookChange& change)
{
    // The caller must have made sure that loaded holds a value.
    const Book& loaded = *change.loaded;
    prepareChange(query);
    query.add(QStringLiteral("and coalesce(cim,'')=coalesce(:regi_cim,'')"));
    // In SQL a comparison with null is not true, so a column loaded as none needs "is null". A
    // loaded kiadev of 1869 adds "and kiadev=:regi_kiadev"; a loaded none adds "and kiadev is
    // null".
    const std::pair<const char*, std::optional<std::int32_t>> wholes[] = {
        {"szerzo", loaded.szerzo}, {"szerzo2", loaded.szerzo2}, {"kiado", loaded.kiado}, {"kiadev", loaded.kiadev}};
    for (const auto& [column, value] : wholes)
        query.add(value ? QStringLiteral("and %1=:regi_%1").arg(QLatin1String(column))
                        : QStringLiteral("and %1 is null").arg(QLatin1String(column)));
    query.add(QStringLiteral("and coalesce(leiras,'')=coalesce(:regi_leiras,'')"));
    bindBook(query, change.typed);
    query.bindInteger(QStringLiteral("konyvazon"), change.book);
    query.bindText(QStringLiteral("regi_cim"), loaded.cim);
    // Only the columns with a loaded value have a regi_ parameter in the statement, so only those
    // are bound.
    for (const auto& [column, value] : wholes) {
        if (value)
            query.bindInteger(QStringLiteral("regi_") + QLatin1String(column), *value);
    }
    query.bindText(QStringLiteral("regi_leiras"), loaded.leiras);
    return query.execute();
}

// Gives the row's present values, or none where the id is no longer there. It reuses the caller's
// query, replacing the statement in it.
std::optional<bookchange::ChangedMeanwhile> storedBook(db::Query& query, std::int32_t book)
{
    query.clear();
    query.add(QStringLiteral("Select * from tkonyvek where konyvazon=:konyvazon"));
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.open();
    std::optional<bookchange::ChangedMeanwhile> stored;
    if (!query.eof())
        stored = bookchange::ChangedMeanwhile{query.fieldText(QStringLiteral("cim")),
                                              query.fieldText(QStringLiteral("szerzo")),
                                              query.fieldText(QStringLiteral("szerzo2")),
                                              query.fieldText(QStringLiteral("kiado")),
                                              integerCell(query, QStringLiteral("kiadev")).toString(),
                                              query.fieldText(QStringLiteral("leiras"))};
    query.close();
    return stored;
}

} // namespace

std::int32_t insertBook(db::Query& query, const Book& book)
{
    query.clear();
    query.add(QStringLiteral("insert into tkonyvek"));
    query.add(QStringLiteral("(szerzo,szerzo2,cim,kiado,kiadev,leiras)"));
    // The statement returns a row with the new id, which is why it is opened and read like a
    // select.
    query.add(QStringLiteral("values (:szerzo, :szerzo2, :cim, :kiado, :kiadev, :leiras) returning konyvazon"));
    bindBook(query, book);
    query.open();
    const std::int32_t id = query.fieldInteger(QStringLiteral("konyvazon"));
    query.close();
    return id;
}

BookChangeOutcome changeBook(db::Database& database, const BookChange& change)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("konyvmodositas"), database.name());
    // With overwrite the id alone decides, so an update that meets no row can only mean that the
    // book is gone.
    if (change.overwrite) {
        prepareChange(query);
        bindBook(query, change.typed);
        query.bindInteger(QStringLiteral("konyvazon"), change.book);
        if (query.execute() == 0)
            return bookchange::Gone{};
    } else if (!change.loaded || changeIfAsLoaded(query, change) == 0) {
        // No row held the id with the values loaded: gone, or changed by another program.
        const std::optional<bookchange::ChangedMeanwhile> now = storedBook(query, change.book);
        if (!now)
            return bookchange::Gone{};
        // Returns before the commit, as nothing was written on this path; the caller gets the
        // stored values to show.
        return *now;
    }
    transaction.commit();
    return bookchange::Changed{};
}

} // namespace rules
