// Times bringing a catalogue of 100,000 books in from a CSV file against its lower
// bound, on one engine, into an empty register and into one that holds 100,000 other
// titles already, and the same file brought in a second time, when every row is found
// in the register and nothing is stored:
//   vendira_importbench sqlite                   (a new file in a temporary folder per run)
//   vendira_importbench postgresql HOST PORT     (the database vendira_importbench made anew per run)
// The import is the whole of it: the file's bytes read and checked, the preview's
// look at the register (its titles read once and every row matched against them), and
// the storing in one transaction, which reads the titles once more. The lower bound stores
// the same rows, their ids already known, in one transaction on the same connection:
// the faster of a prepared one-row insert and a prepared insert of 100 rows a
// statement, so that a server is not asked once per row. Each figure is the median
// of several runs, each on an empty register.

#include "benchsupport.h"
#include "emptyregisters.h"

#include "db/database.h"
#include "db/engineerror.h"
#include "import/catalogue.h"
#include "import/importplan.h"
#include "import/storing.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int books = 100000;
constexpr int authors = 5000;
constexpr int publishers = 200;
constexpr int rowsPerStatement = 100;

// Title, author, second author (every third book), publisher, year, description; the
// titles begin with the word given.
QByteArray catalogueFile(const QString& firstWord)
{
    QByteArray file("cím;szerző;szerző 2;kiadó;kiadás éve;leírás\r\n");
    for (int book = 0; book < books; ++book) {
        const QString second = book % 3 == 0 ? QStringLiteral("Társszerző %1").arg(book % 500) : QString();
        file += QStringLiteral("%1 levél %2. kötet;Író Ödön %3;%4;Kiadó %5;%6;\"Régi, jó könyv\"\r\n")
                    .arg(firstWord)
                    .arg(book)
                    .arg(book % authors)
                    .arg(second)
                    .arg(book % publishers)
                    .arg(1800 + book % 220)
                    .toUtf8();
    }
    return file;
}

// A register's rows, their ids known, as the bound stores them.
struct Rows {
    QStringList authors;
    QStringList publishers;
    std::vector<QVariantList> books;
};

Rows resolvedRows(const bookimport::Catalogue& catalogue)
{
    Rows rows;
    QHash<QString, int> authorIds;
    QHash<QString, int> publisherIds;
    const auto idOf = [](QHash<QString, int>& ids, QStringList& names, const QString& name, int none) {
        if (name.isEmpty())
            return none;
        auto found = ids.constFind(name);
        if (found != ids.cend())
            return *found;
        names.append(name);
        ids.insert(name, int(names.size()));
        return int(names.size());
    };
    catalogue.forEachBook([&](qsizetype, const bookimport::CatalogueBook& book) {
        const int author = idOf(authorIds, rows.authors, book.author, -1);
        const int second = idOf(authorIds, rows.authors, book.secondAuthor, -1);
        const int publisher = idOf(publisherIds, rows.publishers, book.publisher, 0);
        rows.books.push_back({author, second, book.title, publisher, *book.year, book.description});
    });
    return rows;
}

void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        qFatal("%s", qPrintable(db::engineMessage(query.lastError())));
}

// Inserts the rows, `perStatement` a statement, through "?" markers.
void insertRows(QSqlDatabase& connection, const QString& table, const QString& columns, int width,
                const std::vector<QVariantList>& rows, int perStatement)
{
    const auto prepare = [&](int count) {
        QString tuple = u'(' + QStringList(width, QStringLiteral("?")).join(u',') + u')';
        QSqlQuery query(connection);
        check(query.prepare(QStringLiteral("insert into %1 (%2) values %3")
                                .arg(table, columns, QStringList(count, tuple).join(u','))),
              query);
        return query;
    };
    QSqlQuery full = prepare(perStatement);
    std::size_t at = 0;
    for (; at + perStatement <= rows.size(); at += perStatement) {
        int position = 0;
        for (std::size_t row = at; row < at + perStatement; ++row) {
            for (const QVariant& value : rows[row])
                full.bindValue(position++, value);
        }
        check(full.exec(), full);
    }
    if (at < rows.size()) {
        QSqlQuery rest = prepare(int(rows.size() - at));
        int position = 0;
        for (; at < rows.size(); ++at) {
            for (const QVariant& value : rows[at])
                rest.bindValue(position++, value);
        }
        check(rest.exec(), rest);
    }
}

// The books' ids run from the one given, and so do their copies' numbers: one copy a
// book, as the import makes.
void storeBound(QSqlDatabase& connection, const Rows& rows, int perStatement, int firstId = 1)
{
    std::vector<QVariantList> copyRows;
    copyRows.reserve(rows.books.size());
    for (int book = 0; book < int(rows.books.size()); ++book)
        copyRows.push_back({firstId + book, firstId + book, QVariant(QMetaType(QMetaType::QString)),
                            QVariant(QMetaType(QMetaType::QString)), QStringLiteral("egyéb"),
                            QVariant(QMetaType(QMetaType::Int)), QStringLiteral("")});
    std::vector<QVariantList> authorRows;
    for (const QString& name : rows.authors)
        authorRows.push_back({name, QStringLiteral(""), QStringLiteral("")});
    std::vector<QVariantList> publisherRows;
    for (const QString& name : rows.publishers)
        publisherRows.push_back({name});
    if (!connection.transaction())
        qFatal("%s", qPrintable(connection.lastError().text()));
    insertRows(connection, QStringLiteral("tszerzo"), QStringLiteral("nev, szul, nemzetisege"), 3, authorRows,
               perStatement);
    insertRows(connection, QStringLiteral("kiado"), QStringLiteral("kiadnev"), 1, publisherRows, perStatement);
    insertRows(connection, QStringLiteral("tkonyvek"), QStringLiteral("szerzo, szerzo2, cim, kiado, kiadev, leiras"), 6,
               rows.books, perStatement);
    insertRows(connection, QStringLiteral("tpeldany"),
               QStringLiteral("konyv, leltariszam, jelzet, beszerzes, forras, ar, megjegyzes"), 7, copyRows,
               perStatement);
    if (!connection.commit())
        qFatal("%s", qPrintable(connection.lastError().text()));
}

struct ImportFigures {
    double whole;
    double reading; // of it, the file's bytes read into books
};

// The file brought in as the window and the tool bring it in: read, planned for the
// preview, stored; nothing is stored where the plan stores nothing.
ImportFigures timeImport(db::Database& database, const QByteArray& file, qsizetype expectedBooks)
{
    double reading = 0;
    const double whole = bench::milliseconds([&] {
        std::optional<bookimport::Catalogue> catalogue;
        reading = bench::milliseconds([&] { catalogue.emplace(bookimport::readCatalogue(file)); });
        const bookimport::ImportPlan plan =
            bookimport::planImport(*catalogue, database.connection(), bookimport::Overlap::Skip);
        if (plan.count(bookimport::RowFate::NewTitle) != expectedBooks)
            qFatal("the import would store other than the books expected");
        if (plan.storesSomething() && !bookimport::storeCatalogue(*catalogue, plan, database).stored)
            qFatal("the import stored nothing");
    });
    return {whole, reading};
}

// The register for a run: empty, or holding the titles of the rows given.
db::Database& freshRegister(bench::EmptyRegisters& registers, std::optional<db::Database>& database, const Rows* others)
{
    database.reset();
    registers.makeEmpty();
    database.emplace(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                     QStringList{QStringLiteral("USER NAME=ulmara")});
    if (others)
        storeBound(database->connection(), *others, rowsPerStatement);
    return *database;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    bench::EmptyRegisters registers(application.arguments().mid(1), QStringLiteral("vendira_importbench"));
    if (!registers.valid()) {
        QTextStream(stderr) << "usage: vendira_importbench sqlite\n"
                               "       vendira_importbench postgresql HOST PORT\n";
        return 2;
    }
    const int runs = bench::runsWanted(3);
    const QByteArray file = catalogueFile(QStringLiteral("Őszi"));
    const Rows rows = resolvedRows(bookimport::readCatalogue(file));
    const Rows others = resolvedRows(bookimport::readCatalogue(catalogueFile(QStringLiteral("Téli"))));

    std::vector<double> imports;
    std::vector<double> readings;
    std::vector<double> oneRow;
    std::vector<double> manyRows;
    std::vector<double> overTitles;
    std::vector<double> boundOverTitles;
    std::vector<double> again;
    std::optional<db::Database> database;
    for (int run = 0; run < runs; ++run) {
        const ImportFigures figures = timeImport(freshRegister(registers, database, nullptr), file, books);
        imports.push_back(figures.whole);
        readings.push_back(figures.reading);
        again.push_back(timeImport(*database, file, 0).whole);
        QSqlDatabase& forOneRow = freshRegister(registers, database, nullptr).connection();
        oneRow.push_back(bench::milliseconds([&] { storeBound(forOneRow, rows, 1); }));
        QSqlDatabase& forManyRows = freshRegister(registers, database, nullptr).connection();
        manyRows.push_back(bench::milliseconds([&] { storeBound(forManyRows, rows, rowsPerStatement); }));
        overTitles.push_back(timeImport(freshRegister(registers, database, &others), file, books).whole);
        QSqlDatabase& full = freshRegister(registers, database, &others).connection();
        boundOverTitles.push_back(
            bench::milliseconds([&] { storeBound(full, rows, rowsPerStatement, int(others.books.size()) + 1); }));
    }
    database.reset();
    const double import = bench::median(imports);
    const double bound = std::min(bench::median(oneRow), bench::median(manyRows));
    QTextStream out(stdout);
    out << "engine " << registers.engine() << ", " << books << " books (" << rows.authors.size() << " authors, "
        << rows.publishers.size() << " publishers), " << file.size() / 1024 << " kB of CSV, median of " << runs
        << " runs\n"
        << "import (read, preview, store)   " << QString::number(import, 'f', 1) << " ms\n"
        << "  of which reading the file     " << QString::number(bench::median(readings), 'f', 1) << " ms\n"
        << "bound, one row a statement      " << QString::number(bench::median(oneRow), 'f', 1) << " ms\n"
        << "bound, " << rowsPerStatement << " rows a statement    " << QString::number(bench::median(manyRows), 'f', 1)
        << " ms\n"
        << "ratio to the faster bound       " << QString::number(import / bound, 'f', 2) << "\n"
        << "into " << books << " other titles          " << QString::number(bench::median(overTitles), 'f', 1)
        << " ms\n"
        << "  bound, " << rowsPerStatement << " rows a statement  "
        << QString::number(bench::median(boundOverTitles), 'f', 1) << " ms\n"
        << "  ratio                         "
        << QString::number(bench::median(overTitles) / bench::median(boundOverTitles), 'f', 2) << "\n"
        << "the same file again, nothing in " << QString::number(bench::median(again), 'f', 1) << " ms" << Qt::endl;
    return 0;
}
