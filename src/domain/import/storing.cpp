#include "import/storing.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/engineerror.h"
#include "db/transaction.h"
#include "import/catalogue.h"
#include "import/copiesstore.h"
#include "import/importplan.h"
#include "import/registerbooks.h"
#include "import/registernames.h"
#include "import/rowsinsert.h"

#include <QSqlDatabase>

#include <algorithm>

namespace bookimport {

namespace {

// Books between two reports of the progress.
constexpr qsizetype booksPerReport = 1000;

constexpr std::int32_t noAuthor = -1;
constexpr std::int32_t noPublisher = 0;

// A text column is never left without a value: the lists read one as empty text, but
// other programs reading the register need not.
QVariant text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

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
                      authors
                          ? QStringList{QStringLiteral("nev"), QStringLiteral("szul"), QStringLiteral("nemzetisege")}
                          : QStringList{QLatin1String(names.nameColumn)},
                      rowsPerInsert);
    for (const QString& name : added) {
        if (authors)
            insert.add({name, text({}), text({})});
        else
            insert.add({name});
    }
    insert.flush();
    return readNames(connection, names);
}

// The first row the register, changed since the preview, makes fare otherwise.
void requireUnchanged(const ImportPlan& shown, const ImportPlan& now, const Catalogue& catalogue)
{
    if (shown.rows == now.rows)
        return;
    const std::size_t rows = std::min(shown.rows.size(), now.rows.size());
    std::size_t first = 0;
    while (first < rows && shown.rows[first] == now.rows[first])
        ++first;
    const qsizetype row = first < shown.rows.size() ? shown.rows[first].row : now.rows[first].row;
    const int line = catalogue.books.at(row).line;
    for (const RowProblem& problem : now.problems) {
        if (problem.line == line)
            throw Failure(QStringLiteral("a(z) %1. sor időközben hibás lett: %2").arg(line).arg(problem.reason));
    }
    throw Failure(QStringLiteral("a nyilvántartás időközben megváltozott a(z) %1. sor könyvénél; "
                                 "nézze meg újra, mit töltene be")
                      .arg(line));
}

class Storing {
public:
    Storing(const Catalogue& catalogue, const ImportPlan& shown, db::Database& database, const Progress& progress,
            const TitleExtras& extras)
        : m_catalogue(catalogue)
        , m_shown(shown)
        , m_connection(database.connection())
        , m_progress(progress)
        , m_extras(extras)
    {
    }

    StoreResult run()
    {
        db::Transaction transaction(m_connection);
        RegisterBooks register_ = readRegisterBooks(m_connection, m_catalogue);
        const ImportPlan plan = planImport(m_catalogue, register_, m_shown.overlap, m_shown.joins);
        requireUnchanged(m_shown, plan, m_catalogue);
        const QHash<QString, std::int32_t> authors =
            withNewNames(m_connection, authorTable, std::move(register_.authors), plan.names.authors);
        const QHash<QString, std::int32_t> publishers =
            withNewNames(m_connection, publisherTable, std::move(register_.publishers), plan.names.publishers);

        const QStringList bookColumns =
            QStringList{QStringLiteral("szerzo"), QStringLiteral("szerzo2"), QStringLiteral("cim"),
                        QStringLiteral("kiado"),  QStringLiteral("kiadev"),  QStringLiteral("leiras")}
            + m_extras.columns;
        // Rows enough a statement, but within SQLite's oldest limit of 999 markers.
        RowsInsert books(m_connection, QStringLiteral("tkonyvek"), bookColumns,
                         std::min(rowsPerInsert, 900 / int(bookColumns.size())), QStringLiteral("konyvazon"));
        m_total = qsizetype(plan.rows.size());
        for (qsizetype index = 0; index < m_total; ++index) {
            const PlannedRow& row = plan.rows[std::size_t(index)];
            if (row.fate == PlannedRow::Fate::NewTitle) {
                const CatalogueBook& book = m_catalogue.books.at(row.row);
                std::vector<QVariant> values{idOf(authors, plan.joins.author(book.author), noAuthor),
                                             idOf(authors, plan.joins.author(book.secondAuthor), noAuthor),
                                             text(book.title),
                                             idOf(publishers, plan.joins.publisher(book.publisher), noPublisher),
                                             book.year ? QVariant(*book.year) : QVariant(QMetaType(QMetaType::Int)),
                                             text(book.description)};
                if (m_extras.values) {
                    const std::vector<QVariant> extra = m_extras.values(row.row);
                    values.insert(values.end(), extra.begin(), extra.end());
                }
                books.add(values);
            }
            if ((index + 1) % booksPerReport == 0 && index + 1 < m_total && !goOn(index + 1))
                return {};
        }
        books.flush();
        const std::vector<CopyRow> copyRows = copiesOf(plan, books.returned());
        const StoredCopies copies = storeCopies(m_connection, copyRows, highestInFile());
        if (m_extras.stored)
            m_extras.stored(m_connection, newTitles(plan, books.returned()));
        if (!goOn(m_total))
            return {};
        transaction.commit();
        return {true,
                plan.count(PlannedRow::Fate::NewTitle),
                plan.names.authors.size(),
                plan.names.publishers.size(),
                copies.ofNewTitles,
                copies.ofRegisterTitles,
                plan.skipped()};
    }

private:
    bool goOn(qsizetype done) const { return !m_progress || m_progress(done, m_total); }

    std::int32_t highestInFile() const
    {
        std::int32_t highest = 0;
        for (const CatalogueBook& book : m_catalogue.books)
            highest = std::max(highest, numbersOf(book).last);
        return highest;
    }

    // Each row's copies with their book: a new title's id as the insert gave it, in
    // the order of the new titles.
    std::vector<CopyRow> copiesOf(const ImportPlan& plan, const std::vector<std::int32_t>& newIds) const
    {
        if (newIds.size() != std::size_t(plan.count(PlannedRow::Fate::NewTitle)))
            throw Failure(QStringLiteral("a könyvek azonosítói nem olvashatók vissza"));
        QHash<qsizetype, std::int32_t> titleIds;
        std::size_t next = 0;
        std::vector<CopyRow> rows;
        rows.reserve(plan.rows.size());
        for (const PlannedRow& row : plan.rows) {
            const CatalogueBook* book = &m_catalogue.books.at(row.row);
            switch (row.fate) {
            case PlannedRow::Fate::NewTitle:
                titleIds.insert(row.row, newIds[next]);
                rows.push_back({book, newIds[next++]});
                break;
            case PlannedRow::Fate::CopyOfFileTitle:
                rows.push_back({book, titleIds.value(row.titleRow)});
                break;
            case PlannedRow::Fate::CopyOfRegisterTitle:
                rows.push_back({book, row.book, true});
                break;
            case PlannedRow::Fate::AlreadyThere:
            case PlannedRow::Fate::NumbersAlreadyThere:
                break;
            }
        }
        return rows;
    }

    static std::vector<StoredTitle> newTitles(const ImportPlan& plan, const std::vector<std::int32_t>& newIds)
    {
        std::vector<StoredTitle> titles;
        titles.reserve(newIds.size());
        for (const PlannedRow& row : plan.rows) {
            if (row.fate == PlannedRow::Fate::NewTitle)
                titles.push_back({row.row, newIds[titles.size()]});
        }
        return titles;
    }

    const Catalogue& m_catalogue;
    const ImportPlan& m_shown;
    QSqlDatabase& m_connection;
    const Progress& m_progress;
    const TitleExtras& m_extras;
    qsizetype m_total = 0;
};

} // namespace

StoreResult storeCatalogue(const Catalogue& catalogue, const ImportPlan& shown, db::Database& database,
                           const Progress& progress, const TitleExtras& extras)
{
    try {
        return Storing(catalogue, shown, database, progress, extras).run();
    } catch (const Failure& failure) {
        // The transaction is rolled back by now; a connection the failure broke is
        // given up, so that the program's next statement connects afresh.
        database.checkAfterFailure();
        throw Failure(
            QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: %1").arg(failure.message()));
    }
}

} // namespace bookimport
