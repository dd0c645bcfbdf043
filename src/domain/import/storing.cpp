/*
 * Writes a planned import into the register in one transaction. run() adds the new names, then
 * walks the catalogue again; take() works out each row's fate anew, throws if it differs from the
 * plan shown, and holds the rows that store something. storeBatch() inserts the held new titles,
 * reads back their ids and uses these for the further authors and the copies. The batches share
 * the name ids and m_titleIds, which carries a new title's id to later rows. A Failure or a stop
 * leaves run() before the commit.
 */
#include "import/storing.h"

#include "core/failure.h"
#include "db/database.h"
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

// The rows of a batch, stored together, and between two reports of the progress.
constexpr qsizetype rowsPerBatch = 1000;

constexpr std::int32_t noAuthor = -1;
constexpr std::int32_t noPublisher = 0;

// A text column is never left without a value: the lists read one as empty text, but
// other programs reading the register need not.
QVariant text(const QString& value)
{
    // A null QString would be bound as SQL NULL, so it is replaced by text that is empty but not
    // null.
    return value.isNull() ? QStringLiteral("") : value;
}

// The ids of a table's names, those the register lacks added: all the plan names at
// once, and one the register lost since the preview when a row names it.
class NameIds {
public:
    NameIds(QSqlDatabase& connection, const NameTable& names, QHash<QString, std::int32_t> known)
        : m_connection(connection)
        , m_names(names)
        , m_ids(std::move(known))
    {
    }

    void add(const QStringList& names)
    {
        // A name given twice in one call would be inserted twice, since m_ids is read again only
        // at the end. Names must come trimmed, as readNames() keys them so.
        QStringList missing;
        for (const QString& name : names) {
            if (!m_ids.contains(name))
                missing.append(name);
        }
        if (missing.isEmpty())
            return;
        // The table is told by its address, so NameIds has to be given authorTable itself; a copy
        // of it would be filled as a publisher table.
        const bool authors = &m_names == &authorTable;
        RowsInsert insert(
            m_connection, QLatin1String(m_names.table),
            authors ? QStringList{QStringLiteral("nev"), QStringLiteral("szul"), QStringLiteral("nemzetisege")}
                    : QStringList{QLatin1String(m_names.nameColumn)},
            rowsPerInsert);
        for (const QString& name : std::as_const(missing)) {
            if (authors)
                insert.add({name, text({}), text({})});
            else
                insert.add({name});
        }
        insert.flush();
        m_added += missing.size();
        // The new ids come from reading the whole table again, which is why names are best added
        // many at a time: 50 new authors in one call cost one reading, one by one they cost 50.
        m_ids = readNames(m_connection, m_names);
    }

    QVariant id(const QString& name, std::int32_t none)
    {
        if (name.isEmpty())
            return none;
        auto found = m_ids.constFind(name);
        if (found == m_ids.cend()) {
            add({name});
            found = m_ids.constFind(name);
        }
        return *found;
    }

    qsizetype added() const { return m_added; }

private:
    QSqlDatabase& m_connection;
    const NameTable& m_names;
    QHash<QString, std::int32_t> m_ids;
    qsizetype m_added = 0;
};

// The librarian's stop, heard between two batches.
struct Stopped { };

// A row held until its batch is stored.
struct HeldRow {
    qsizetype index = 0;
    CatalogueBook book;
    RowFate fate = RowFate::NewTitle;
    TitleDigest key;
    bool copiedLater = false;
    // The id of the register's title this row is a copy of, 0 for a row of any other fate.
    std::int32_t registerBook = 0;
};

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
        // Fates are looked up by row index alone, so a plan of another length would be read past
        // its end or matched to the wrong rows.
        if (m_shown.fates.size() != std::size_t(m_catalogue.size()))
            throw Failure(QStringLiteral("a terv nem ennek a fájlnak a sorairól szól"));
        // Opened before the register is read, so that the check of each row and the writing after
        // it belong to one transaction. Each way out of run() but the last passes no commit.
        db::Transaction transaction(m_connection);
        m_register = readRegisterBooks(m_connection, m_catalogue);
        // The names are moved out of m_register here; from now on NameIds alone holds them and
        // keeps them up to date.
        m_authors.emplace(m_connection, authorTable, std::move(m_register.authors));
        m_authors->add(m_shown.names.authors);
        m_publishers.emplace(m_connection, publisherTable, std::move(m_register.publishers));
        m_publishers->add(m_shown.names.publishers);

        // The extra columns follow these six, in the order storeBatch() appends their values. Six
        // columns allow 900 / 6 = 150 rows, cut to 100; with four extra ones, 900 / 10 gives 90.
        const QStringList bookColumns =
            QStringList{QStringLiteral("szerzo"), QStringLiteral("szerzo2"), QStringLiteral("cim"),
                        QStringLiteral("kiado"),  QStringLiteral("kiadev"),  QStringLiteral("leiras")}
            + m_extras.columns;
        // Rows enough a statement, but within SQLite's oldest limit of 999 markers.
        m_books.emplace(m_connection, QStringLiteral("tkonyvek"), bookColumns,
                        std::min(rowsPerInsert, 900 / int(bookColumns.size())), QStringLiteral("konyvazon"));
        m_furtherAuthors.emplace(
            m_connection, QStringLiteral("ttovabbiszerzok"),
            QStringList{QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("szerzo")}, rowsPerInsert);
        m_copies.emplace(m_connection, m_catalogue.keys()->highestNumber);
        m_total = m_shown.planned();
        m_batch.reserve(std::size_t(rowsPerBatch));
        try {
            m_catalogue.forEachBook([this](qsizetype index, const CatalogueBook& book) { take(index, book); });
        } catch (const Stopped&) {
            return {};
        }
        // The walk stores only at each full thousand of rows, so the last, shorter batch still
        // waits here. It has to go in before the copies are finished and the extras are told the
        // titles.
        storeBatch();
        const StoredCopies copies = m_copies->finish();
        if (m_extras.stored)
            m_extras.stored(m_connection, m_titles);
        // The report at the end comes before the commit, so even a stop answered here leaves the
        // register unchanged.
        if (!goOn(m_total))
            return {};
        transaction.commit();
        return {true,
                m_shown.count(RowFate::NewTitle),
                m_authors->added(),
                m_publishers->added(),
                copies.ofNewTitles,
                copies.ofRegisterTitles,
                m_shown.skipped(),
                m_largestBatch};
    }

private:
    bool goOn(qsizetype done) const { return !m_progress || m_progress(done, m_total); }

    // The row as the register has it now, held for its batch where it stores.
    void take(qsizetype index, const CatalogueBook& book)
    {
        const PlannedFate shown = m_shown.fates[std::size_t(index)];
        const TitleDigest key = bookKey(book, m_shown.joins);
        QString problem;
        // The rows before fared as shown, so that the file's own titles are as shown too.
        const RowFate fileFate =
            shown.fate() == RowFate::CopyOfFileTitle ? RowFate::CopyOfFileTitle : RowFate::NewTitle;
        // The row is judged against the register as read in this transaction; problem is filled
        // for the message below, which names the row's line.
        const RowFate now = registerFate(book, key, fileFate, m_register, m_shown.overlap, problem);
        if (now != shown.fate()) {
            if (!problem.isEmpty())
                throw Failure(QStringLiteral("a(z) %1. sor időközben hibás lett: %2").arg(book.line).arg(problem));
            throw Failure(QStringLiteral("a nyilvántartás időközben megváltozott a(z) %1. sor könyvénél; "
                                         "nézze meg újra, mit töltene be")
                              .arg(book.line));
        }
        // A refused row returns before the count, so m_done does not include it.
        if (now == RowFate::Refused)
            return;
        if (shown.stores()) {
            m_batch.push_back({index, book, now, key, shown.copiedLater(),
                               now == RowFate::CopyOfRegisterTitle ? m_register.titles.value(key) : 0});
            m_largestBatch = std::max(m_largestBatch, qsizetype(m_batch.size()));
        }
        // Rows that store nothing count here too, so a batch may hold fewer than a thousand: if
        // 400 of the first 1000 are already there, 600 are held. It never holds more, which is
        // what the reserve in run() relies on.
        if (++m_done % rowsPerBatch != 0)
            return;
        storeBatch();
        // At the end no report is made here, since run() makes that one after the last batch and
        // the extras are stored.
        if (m_done < m_total && !goOn(m_done))
            throw Stopped{};
    }

    // Goes over the batch twice: first to insert the new titles, then, in the same order, to give
    // each its id. Further authors and copies need that id, so they wait for the second pass.
    void storeBatch()
    {
        qsizetype newTitles = 0;
        for (const HeldRow& row : m_batch) {
            if (row.fate != RowFate::NewTitle)
                continue;
            const CatalogueBook& book = row.book;
            // The values must stand in the order of bookColumns in run(), as they are bound by
            // position. An author or publisher gone from the register since the plan is added by
            // id() on the way.
            std::vector<QVariant> values{m_authors->id(m_shown.joins.author(book.author), noAuthor),
                                         m_authors->id(m_shown.joins.author(book.secondAuthor), noAuthor),
                                         text(book.title),
                                         m_publishers->id(m_shown.joins.publisher(book.publisher), noPublisher),
                                         book.year ? QVariant(*book.year) : QVariant(QMetaType(QMetaType::Int)),
                                         text(book.description)};
            if (m_extras.values) {
                const std::vector<QVariant> extra = m_extras.values(row.index, row.book);
                values.insert(values.end(), extra.begin(), extra.end());
            }
            m_books->add(values);
            ++newTitles;
        }
        // Without this the titles of an unfilled statement would have no ids yet: of 250 new
        // titles at 100 a statement, the last 50.
        m_books->flush();
        const std::vector<std::int32_t> ids = m_books->takeReturned();
        // Guards the pairing below, which takes one id for each new title and would otherwise run
        // past the list or give books wrong ids.
        if (ids.size() != std::size_t(newTitles))
            throw Failure(QStringLiteral("a könyvek azonosítói nem olvashatók vissza"));
        std::size_t next = 0;
        for (const HeldRow& row : m_batch) {
            switch (row.fate) {
            case RowFate::NewTitle: {
                // Ids come in ascending order and are dealt out to new titles only: for a new
                // title, a copy and a new title with ids 41 and 42, the third row gets 42.
                const std::int32_t id = ids[next++];
                // Recorded in the same pass that reads it, so a copy further down this very batch
                // finds its title, as does one in a later batch.
                if (row.copiedLater)
                    m_titleIds.insert(row.key, id);
                if (m_extras.stored)
                    m_titles.push_back({row.index, id});
                addFurtherAuthors(row.book, id);
                m_copies->add(row.book, id, false);
                break;
            }
            case RowFate::CopyOfFileTitle:
                m_copies->add(row.book, titleId(row), false);
                break;
            case RowFate::CopyOfRegisterTitle:
                m_copies->add(row.book, row.registerBook, true);
                break;
            case RowFate::AlreadyThere:
            case RowFate::NumbersAlreadyThere:
            case RowFate::Refused:
                break;
            }
        }
        // The further authors go in with their batch, while the copies are completed only by
        // finish() in run().
        m_furtherAuthors->flush();
        m_batch.clear();
    }

    // With its book, in the batch: no row's names are held beyond it.
    void addFurtherAuthors(const CatalogueBook& book, std::int32_t id)
    {
        // Further authors are numbered from 1 in the book's order.
        for (qsizetype index = 0; index < book.furtherAuthors.size(); ++index)
            m_furtherAuthors->add(
                {id, int(index + 1), m_authors->id(m_shown.joins.author(book.furtherAuthors[index]), noAuthor)});
    }

    std::int32_t titleId(const HeldRow& row) const
    {
        // Finds a title only if its row came earlier and was marked copiedLater in the plan;
        // otherwise the import fails rather than store a copy without a book.
        const auto found = m_titleIds.constFind(row.key);
        if (found == m_titleIds.cend())
            throw Failure(QStringLiteral("a(z) %1. sor könyve nem található").arg(row.book.line));
        return *found;
    }

    const Catalogue& m_catalogue;
    const ImportPlan& m_shown;
    QSqlDatabase& m_connection;
    const Progress& m_progress;
    const TitleExtras& m_extras;
    RegisterBooks m_register;
    std::optional<NameIds> m_authors;
    std::optional<NameIds> m_publishers;
    std::optional<RowsInsert> m_books;
    std::optional<RowsInsert> m_furtherAuthors;
    std::optional<CopiesStore> m_copies;
    qsizetype m_total = 0;
    qsizetype m_done = 0;
    std::vector<HeldRow> m_batch;
    qsizetype m_largestBatch = 0;
    // The ids of the new titles later rows are copies of; only they are kept.
    QHash<TitleDigest, std::int32_t> m_titleIds;
    // Filled only when the extras want to be told, and then kept for the whole import, not for a
    // batch.
    std::vector<StoredTitle> m_titles;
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
        // A stop does not come this way: run() catches it and returns a result with stored false.
        throw Failure(
            QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: %1").arg(failure.message()));
    }
}

} // namespace bookimport
