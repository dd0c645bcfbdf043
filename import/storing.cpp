#include "import/storing.h"

#include "core/failure.h"
#include "db/transaction.h"
#include "db/database.h"
#include "db/engineerror.h"
#include "import/catalogue.h"
#include "import/copiesstore.h"
#include "import/registernames.h"
#include "import/rowsinsert.h"

#include <QSqlDatabase>

namespace bookimport {

namespace {

// Rows a statement inserts: few round trips to a server, and well within the markers
// an engine takes in one statement (SQLite's oldest limit is 999).
constexpr int rowsPerStatement = 100;
// Books between two reports of the progress.
constexpr qsizetype booksPerReport = 1000;

constexpr std::int32_t noAuthor = -1;
constexpr std::int32_t noPublisher = 0;


// A text column is never left without a value: the lists read one as empty text, but
// other programs reading the register need not.
QVariant text(const QString& value)
{
    // Qt's SQL drivers bind a null QString as NULL, whereas an empty string that is not null goes
    // in as text.
    return value.isNull() ? QStringLiteral("") : value;
}

// An empty name gives none. A name that ids does not hold would give 0, the default of
// QHash::value, so ids has to be the map returned by withNewNames, which covers the added names
// too.
QVariant idOf(const QHash<QString, std::int32_t>& ids, const QString& name, std::int32_t none)
{
    return name.isEmpty() ? none : ids.value(name);
}

// Adds the names the table lacks, and gives the ids of all of them: those already
// read while nothing is added, the table's afresh once it has new rows.
QHash<QString, std::int32_t> withNewNames(QSqlDatabase& connection, const NameTable& names,
                                          QHash<QString, std::int32_t> known, const QStringList& added)
{
    if (added.isEmpty())
        return known;
    const bool authors = &names == &authorTable;
    RowsInsert insert(connection, QLatin1String(names.table),
                      authors ? QStringList{QStringLiteral("nev"), QStringLiteral("szul"), QStringLiteral("nemzetisege")}
                              : QStringList{QLatin1String(names.nameColumn)},
                      rowsPerStatement);
    for (const QString& name : added) {
        if (authors)
            insert.add({name, text({}), text({})});
        else
            insert.add({name});
    }
    insert.flush();
    return readNames(connection, names);
}

class Storing {
public:
    Storing(const Catalogue& catalogue, db::Database& database, const Progress& progress)
        : m_catalogue(catalogue), m_connection(database.connection()), m_progress(progress)
    {
    }

    StoreResult run()
    {
        db::Transaction transaction(m_connection);
        QHash<QString, std::int32_t> authors = readNames(m_connection, authorTable);
        QHash<QString, std::int32_t> publishers = readNames(m_connection, publisherTable);
        const NewNames added = newNames(m_catalogue, authors, publishers);
        authors = withNewNames(m_connection, authorTable, std::move(authors), added.authors);
        publishers = withNewNames(m_connection, publisherTable, std::move(publishers), added.publishers);

        RowsInsert books(m_connection, QStringLiteral("tkonyvek"),
                         {QStringLiteral("szerzo"), QStringLiteral("szerzo2"), QStringLiteral("cim"),
                          QStringLiteral("kiado"), QStringLiteral("kiadev"), QStringLiteral("leiras")},
                         rowsPerStatement, QStringLiteral("konyvazon"));
        const qsizetype total = m_catalogue.books.size();
        for (qsizetype index = 0; index < total; ++index) {
            const CatalogueBook& book = m_catalogue.books.at(index);
            books.add({idOf(authors, book.author, noAuthor), idOf(authors, book.secondAuthor, noAuthor), text(book.title),
                       idOf(publishers, book.publisher, noPublisher),
                       book.year ? QVariant(*book.year) : QVariant(QMetaType(QMetaType::Int)),
                       text(book.description)});
            if ((index + 1) % booksPerReport == 0 && index + 1 < total && !goOn(index + 1))
                return {};
        }
        books.flush();
        const qsizetype copies = storeCopies(m_connection, m_catalogue.books, books.returned(), m_catalogue.namesCopies);
        if (!goOn(total))
            return {};
        transaction.commit();
        return {true, total, added.authors.size(), added.publishers.size(), copies};
    }

private:
    bool goOn(qsizetype stored) const { return !m_progress || m_progress(stored, m_catalogue.books.size()); }

    const Catalogue& m_catalogue;
    QSqlDatabase& m_connection;
    const Progress& m_progress;
};

} // namespace

StoreResult storeCatalogue(const Catalogue& catalogue, db::Database& database, const Progress& progress)
{
    try {
        return Storing(catalogue, database, progress).run();
    } catch (const Failure& failure) {
        // The transaction is rolled back by now; a connection the failure broke is
        // given up, so that the program's next statement connects afresh.
        database.checkAfterFailure();
        throw Failure(QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: %1")
                          .arg(failure.message()));
    }
}

} // namespace bookimport
