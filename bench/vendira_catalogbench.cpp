// Times copy cataloguing against YAZ alone, with Zebra on loopback holding 100,000
// MARC 21 records: an ISBN search that finds one record, shown in the window's list,
// against the same search by ZOOM's C client (a connection, the search, the record)
// and by zoomsh; a record taken into the record window; and the fill-in of 1,000
// titles against the same 1,000 searches by ZOOM over one connection. With
// --screenshot FILE it also draws the window with a title and author search's hits.

#include "benchsupport.h"
#include "catalogservers.h"

#include "catalogsearch/catalogqueries.h"
#include "catalogsearch/recordfill.h"
#include "catalogwindow/catalogwindow.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "recordwindow/recordwindow.h"
#include "ui/combobox.h"
#include "ui/widgets.h"

#include <yaz/zoom.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <cstdio>
#include <optional>

namespace {

// The comparisons rest on one numbering of books: writeRecords turns an index from 0 to 99,999
// into a MARCXML record, and isbnOf gives that index the same ISBN wherever a search or a register
// row needs it. main loads the records into the server and fills an SQLite register before it
// times anything. Within a run the window and its references look up the same book in turn, and
// the medians go to report. windowSearch, zoomSearch and zoomshSearch end the program when the
// record is missing, so a failed search cannot pass for a fast one.
constexpr int records = 100000;
// The register's titles are records 0, 97, 194 and so on. The last, 999 * 97 = 96,903, must stay
// below the number of records, so with this step at most 1,031 titles can be filled in.
constexpr int filledTitles = 1000;

// Pads the index to six digits after a fixed prefix and adds the ISBN-13 check digit, weighting
// the digits 1 and 3 in turn. Index 1 gives 978963000001, whose sum is 83, so the check digit is
// 7.
QString isbnOf(int index)
{
    QString isbn = QStringLiteral("978963%1").arg(index, 6, 10, QChar(u'0'));
    int sum = 0;
    for (int digit = 0; digit < 12; ++digit)
        sum += isbn[digit].digitValue() * (digit % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten: index 0 sums to 80
    // and ends in 0.
    return isbn + QString::number((10 - sum % 10) % 10);
}

// The ampersand goes first; the other way round, the one in a fresh "&lt;" would be escaped again
// into "&amp;lt;". Only text between tags passes through here, so quotes are left alone.
QString escaped(QString text)
{
    return text.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
}

// Hungarian-looking books, each with its own ISBN, author, title and year.
void writeRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // Declared after the file, the stream is destroyed before it and flushes its buffer while the
    // file is still open.
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection xmlns=\"http://www.loc.gov/MARC21/slim\">\n";
    for (int index = 0; index < records; ++index) {
        // The "a" at leader position 9 marks the record as Unicode, in keeping with the UTF-8 of
        // the file and of both clients' settings.
        out << "<record><leader>00000nam a2200000 c 4500</leader>"
            << "<controlfield tag=\"001\">" << QString::number(index + 1).rightJustified(9, u'0') << "</controlfield>"
            << "<controlfield tag=\"003\">HU-BuOSZ</controlfield>"
            << "<datafield tag=\"020\" ind1=\" \" ind2=\" \"><subfield code=\"a\">" << isbnOf(index)
            << "</subfield></datafield>"
            << "<datafield tag=\"100\" ind1=\"1\" ind2=\" \"><subfield code=\"a\">"
            << escaped(QStringLiteral("Szerző%1 Árpád").arg(index % 5000)) << "</subfield></datafield>"
            << "<datafield tag=\"245\" ind1=\"1\" ind2=\"0\"><subfield code=\"a\">"
            << escaped(QStringLiteral("Őszi történet %1").arg(index)) << "</subfield><subfield code=\"b\">regény"
            << "</subfield></datafield>"
            << "<datafield tag=\"260\" ind1=\" \" ind2=\" \"><subfield code=\"a\">Budapest</subfield>"
            << "<subfield code=\"b\">" << escaped(QStringLiteral("Kiadó%1").arg(index % 500))
            << "</subfield><subfield code=\"c\">" << 1950 + index % 70 << "</subfield></datafield>"
            << "<datafield tag=\"300\" ind1=\" \" ind2=\" \"><subfield code=\"a\">" << 100 + index % 400
            << " p.</subfield></datafield></record>\n";
    }
    out << "</collection>\n";
}

// Syntax, character set and database match those in zoomConnection. They have to change together,
// or the two sides would no longer ask the server for the same thing.
CatalogTarget zebraTarget(int port)
{
    CatalogTarget target;
    target.name = QStringLiteral("Zebra");
    target.host = QStringLiteral("127.0.0.1");
    target.port = port;
    target.database = QStringLiteral("Default");
    target.recordSyntax = QStringLiteral("usmarc");
    target.characterSet = QStringLiteral("utf-8");
    return target;
}

// The caller owns the connection and must destroy it. Nothing is checked here: a connection that
// could not be made shows up in zoomSearch, which finds an error or no single hit.
ZOOM_connection zoomConnection(int port, int count)
{
    ZOOM_options options = ZOOM_options_create();
    ZOOM_options_set(options, "databaseName", "Default");
    ZOOM_options_set(options, "preferredRecordSyntax", "usmarc");
    ZOOM_options_set(options, "charset", "UTF-8");
    // With a count above zero ZOOM asks for the records along with the search, so zoomSearch's
    // look at record 0 needs no request of its own.
    ZOOM_options_set_int(options, "count", count);
    ZOOM_options_set(options, "elementSetName", "F");
    ZOOM_connection connection = ZOOM_connection_create(options);
    ZOOM_options_destroy(options);
    ZOOM_connection_connect(connection, "127.0.0.1", port);
    return connection;
}

// The program's own query through ZOOM, synchronously, its first record fetched raw.
void zoomSearch(ZOOM_connection connection, const QString& isbn)
{
    const QByteArray query = catalogsearch::prefixQuery(catalogsearch::IsbnQuery{isbn}).toUtf8();
    ZOOM_resultset results = ZOOM_connection_search_pqf(connection, query.constData());
    // Exactly one hit is required, since each ISBN was written into one record; more would mean
    // that the server holds other data than writeRecords made.
    if (ZOOM_connection_error(connection, nullptr, nullptr) != ZOOM_ERROR_NONE || ZOOM_resultset_size(results) != 1)
        qFatal("YAZ alone did not find %s", qPrintable(isbn));
    int length = 0;
    if (!ZOOM_record_get(ZOOM_resultset_record(results, 0), "raw", &length) || length == 0)
        qFatal("YAZ alone got no record for %s", qPrintable(isbn));
    // The record belongs to the result set and goes with it, so it is not destroyed separately.
    ZOOM_resultset_destroy(results);
}

double zoomshSearch(int port, const QString& isbn)
{
    QProcess zoomsh;
    // The script is built before the clock starts; the time covers the start of the process, the
    // search and its exit.
    const QByteArray commands = QStringLiteral("set preferredRecordSyntax usmarc\nconnect tcp:127.0.0.1:%1/Default\n"
                                               "search @attr 1=7 %2\nshow 0 1\nquit\n")
                                    .arg(port)
                                    .arg(isbn)
                                    .toUtf8();
    return bench::milliseconds([&] {
        zoomsh.start(QStringLiteral("zoomsh"), {});
        zoomsh.write(commands);
        // Closing the channel ends zoomsh's input, so it cannot wait for further commands.
        zoomsh.closeWriteChannel();
        // A zoomsh that is not installed also ends here, as waitForFinished then returns false.
        // The word looked for begins every title, so it proves that a record was printed, not
        // which one.
        if (!zoomsh.waitForFinished(30000) || !zoomsh.readAllStandardOutput().contains("Őszi"))
            qFatal("zoomsh did not find %s", qPrintable(isbn));
    });
}

// The window's search, from the click to the hit in its list.
double windowSearch(catalogwindow::CatalogWindow& window, const QString& isbn)
{
    window.isbnEdit->setText(isbn);
    QEventLoop loop;
    // The handler is in place before the click, so the result cannot be shown unnoticed. It refers
    // to the local loop and stays in the window after the return; main replaces it before using
    // the window otherwise.
    window.onShown([&loop] { loop.quit(); });
    return bench::milliseconds([&] {
        window.keresesButton->click();
        loop.exec();
        if (window.talalatokTree->topLevelItemCount() != 1)
            qFatal("the window did not list %s", qPrintable(isbn));
    });
}

// The author and publisher names follow the same patterns as in writeRecords, with the same 5,000
// and 500 values, so a record taken from the server finds its names here. The titles get an ISBN
// but no author, publisher or year, which leaves the fill-in something to look for. One
// transaction spares a commit for each row.
void fillRegister(db::Database& database)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("bench"), database.name());
    query.add(QStringLiteral("Insert into tszerzo (nev,szul,nemzetisege) values (:nev,'','')"));
    for (int author = 0; author < 5000; ++author) {
        query.bindText(QStringLiteral("nev"), QStringLiteral("Szerző%1 Árpád").arg(author));
        query.execute();
    }
    query.clear();
    query.add(QStringLiteral("Insert into kiado (kiadnev) values (:nev)"));
    for (int publisher = 0; publisher < 500; ++publisher) {
        query.bindText(QStringLiteral("nev"), QStringLiteral("Kiadó%1").arg(publisher));
        query.execute();
    }
    query.clear();
    query.add(QStringLiteral("Insert into tkonyvek (cim,leiras,isbn) values (:cim,'',:isbn)"));
    for (int title = 0; title < filledTitles; ++title) {
        query.bindText(QStringLiteral("cim"), QStringLiteral("Őszi történet %1").arg(title * 97));
        query.bindText(QStringLiteral("isbn"), isbnOf(title * 97));
        query.execute();
    }
    transaction.commit();
}

// The limit is only printed beside the ratio: 13 ms against 10 ms shows 1.30, and exceeding the
// limit does not change the exit code.
void report(const char* figure, double ours, double bound, double limit)
{
    std::printf("%-52s %9.2f ms %9.2f ms %6.2f  (limit %.2f)\n", figure, ours, bound, ours / bound, limit);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the default must be set
    // before that. A value already in the environment wins, for instance to watch the window on a
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Test mode moves the standard paths away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    const int runs = bench::runsWanted(15);
    QTemporaryDir scratch;
    const QString recordsFile = scratch.filePath(QStringLiteral("records.xml"));
    QElapsedTimer setup;
    setup.start();
    writeRecords(recordsFile);
    const CatalogServers servers(recordsFile);
    if (!servers.failure().isEmpty())
        qFatal("%s", qPrintable(servers.failure()));
    std::printf("Zebra with %d records ready in %.1f s; medians of %d runs\n", records, setup.elapsed() / 1000.0, runs);
    const int port = servers.zebraPort();

    // The alias has to be on disk before the database is opened by the name _vendira.
    bench::writeAliases(scratch.filePath(QStringLiteral("aliases.ini")),
                        QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                            .arg(scratch.filePath(QStringLiteral("register.sqlite"))));
    db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                          QStringList{QStringLiteral("USER NAME=ulmara")});
    fillRegister(database);

    // One search, a connection each, as the window makes one.
    std::vector<double> window;
    std::vector<double> alone;
    std::vector<double> shell;
    std::vector<double> searchOnly;
    catalogwindow::CatalogWindow search({zebraTarget(port)},
                                        [](QWidget&, const catalogsearch::CatalogHit&) { return false; });
    search.show();
    for (int run = 0; run < runs; ++run) {
        // 6007 shares no factor with 100,000, so no ISBN comes back within 100,000 runs. Run 17
        // gives 102,119 and wraps to record 2,119.
        const QString isbn = isbnOf(run * 6007 % records);
        window.push_back(windowSearch(search, isbn));
        // Connecting and closing are inside the measurement, because the window's figure includes
        // a connection too.
        alone.push_back(bench::milliseconds([&] {
            ZOOM_connection connection = zoomConnection(port, 1);
            zoomSearch(connection, isbn);
            ZOOM_connection_destroy(connection);
        }));
        shell.push_back(zoomshSearch(port, isbn));
        searchOnly.push_back(bench::milliseconds([&] {
            catalogsearch::searchCatalogs({zebraTarget(port)}, catalogsearch::IsbnQuery{isbn},
                                          catalogsearch::SearchLimits{10, 20});
        }));
    }
    report("ISBN search, one hit listed / ZOOM alone", bench::median(window), bench::median(alone), 1.3);
    report("ISBN search, one hit listed / zoomsh", bench::median(window), bench::median(shell), 1.3);
    // The last handler still refers to an event loop that ended with windowSearch.
    search.onShown({});
    // The manual's picture of a search with its hits, from the same server:
    // vendira_catalogbench --screenshot FILE.
    if (const qsizetype option = application.arguments().indexOf(QStringLiteral("--screenshot")); option > 0) {
        // The last run's ISBN is still in its field and has to go, so that the search is by title
        // and author. Author 42 recurs every 5,000 records, which makes 20 matching books.
        search.isbnEdit->clear();
        search.cimEdit->setText(QStringLiteral("Őszi történet"));
        search.szerzoEdit->setText(QStringLiteral("Szerző42 Árpád"));
        QEventLoop loop;
        search.onShown([&loop] { loop.quit(); });
        search.keresesButton->click();
        loop.exec();
        search.onShown({});
        // With no file name after the option, value gives an empty string and the save below
        // fails.
        const QString file = application.arguments().value(option + 1);
        if (!search.grab().save(file))
            qFatal("cannot write %s", qPrintable(file));
        search.cimEdit->clear();
        search.szerzoEdit->clear();
    }
    std::printf("%-52s %9.2f ms\n", "of it the search alone, off the window", bench::median(searchOnly));

    // A hit taken into the record window, its names matched among 5,000 and 500.
    const catalogsearch::CatalogSearchResult found = catalogsearch::searchCatalogs(
        {zebraTarget(port)}, catalogsearch::IsbnQuery{isbnOf(4242)}, catalogsearch::SearchLimits{});
    if (found.hits.size() != 1)
        qFatal("no record to take");
    std::vector<double> taking;
    for (int run = 0; run < runs; ++run) {
        // A new record window is built and destroyed in each measurement, so none starts with
        // fields filled by the run before.
        taking.push_back(bench::milliseconds([&] {
            recordwindow::RecordWindow record(database, std::nullopt);
            record.takeRecord(found.hits.front().record, found.hits.front().target);
            // Record 4,242 names author 4,242, whom fillRegister stored; an empty box would mean
            // that the matching being timed did not happen.
            if (record.szerzoBox->currentText().isEmpty())
                qFatal("the author was not matched");
        }));
    }
    std::printf("%-52s %9.2f ms  (limit 50 ms)\n", "record taken into the record window", bench::median(taking));

    // The fill-in's search of 1,000 titles over one connection, the titles read from
    // the register, each record read and matched.
    const int fillRuns = std::max(1, runs / 5);
    std::vector<double> filling;
    std::vector<double> fillAlone;
    for (int run = 0; run < fillRuns; ++run) {
        filling.push_back(bench::milliseconds([&] {
            const std::vector<catalogsearch::ThinTitle> titles = catalogsearch::thinTitles(database);
            catalogsearch::CatalogSession session({zebraTarget(port)}, catalogsearch::SearchLimits{10, 5});
            int clear = 0;
            catalogsearch::searchTitles(session, titles, [&clear](catalogsearch::TitleHits hits) {
                clear += hits.match == catalogsearch::Match::Clear ? 1 : 0;
            });
            // Each title's ISBN is in one record, so all must come out clear; fewer would mean
            // that less work was timed than in the ZOOM loop below.
            if (clear != filledTitles)
                qFatal("the fill-in found %d clear records, not %d", clear, filledTitles);
        }));
        fillAlone.push_back(bench::milliseconds([&] {
            ZOOM_connection connection = zoomConnection(port, 5);
            for (int title = 0; title < filledTitles; ++title)
                zoomSearch(connection, isbnOf(title * 97));
            ZOOM_connection_destroy(connection);
        }));
    }
    // Reading the titles is part of the fill-in's time but has no counterpart on the ZOOM side, so
    // it is measured once more by itself.
    const double reading =
        bench::median(fillRuns, [&] { return bench::milliseconds([&] { catalogsearch::thinTitles(database); }); });
    report("fill-in of 1,000 titles / ZOOM alone, one connection", bench::median(filling), bench::median(fillAlone),
           1.5);
    std::printf("%-52s %9.2f ms\n", "of it the 1,000 titles read from the register", reading);
    return 0;
}
