/*
 * Reads the names of authors and publishers with their ids, and finds which names in a catalogue
 * are not among them. readNames() serves both tables through a NameTable, and newNames() passes
 * each book's names to addIfNew(), which keeps the first mention of an unknown one.
 */
#include "import/registernames.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "import/catalogue.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace bookimport {

const NameTable authorTable{"tszerzo", "szerzoazon", "nev"};
const NameTable publisherTable{"kiado", "kiadazon", "kiadnev"};

namespace {

void addIfNew(const QString& name, const QHash<QString, std::int32_t>& known, QSet<QString>& seen, QStringList& found)
{
    if (name.isEmpty() || known.contains(name) || seen.contains(name))
        return;
    seen.insert(name);
    found.append(name);
}

} // namespace

QHash<QString, std::int32_t> readNames(QSqlDatabase& connection, const NameTable& names)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    // Table and column names cannot be bound as values, so they are written into the statement.
    // Ordering by id makes the lowest id the one kept when a name occurs twice.
    const QString select = QStringLiteral("select %1, %2 from %3 order by %1")
                               .arg(QLatin1String(names.idColumn), QLatin1String(names.nameColumn),
                                    QLatin1String(names.table));
    if (!query.exec(select))
        throw Failure(db::engineMessage(query.lastError()));
    QHash<QString, std::int32_t> ids;
    while (query.next()) {
        // Names that differ only in outer spaces become one here, which is why the check follows
        // the trimming.
        const QString name = query.value(1).toString().trimmed();
        if (!ids.contains(name))
            ids.insert(name, query.value(0).toInt());
    }
    // The loop also ends on a read error, which would otherwise make existing names look new.
    if (query.lastError().isValid())
        throw Failure(db::engineMessage(query.lastError()));
    return ids;
}

NewNames newNames(const Catalogue& catalogue, const QHash<QString, std::int32_t>& authors,
                  const QHash<QString, std::int32_t>& publishers)
{
    NewNames found;
    QSet<QString> seenAuthors;
    QSet<QString> seenPublishers;
    for (const CatalogueBook& book : catalogue.books) {
        // First and second authors share one seen set, so a name used in both places is listed
        // once.
        addIfNew(book.author, authors, seenAuthors, found.authors);
        addIfNew(book.secondAuthor, authors, seenAuthors, found.authors);
        addIfNew(book.publisher, publishers, seenPublishers, found.publishers);
    }
    return found;
}

NewNames newNames(const Catalogue& catalogue, QSqlDatabase& connection)
{
    return newNames(catalogue, readNames(connection, authorTable), readNames(connection, publisherTable));
}

} // namespace bookimport
