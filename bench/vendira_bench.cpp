// Times every list of the program against its lower bound, on one engine and one
// data set, driving the real windows in-process:
//   vendira_bench S|M|L|XL sqlite FOLDER        (the data set is made in FOLDER once)
//   vendira_bench S|M|L|XL postgresql HOST PORT [LINK_PORT]
//                                               (a database vendira_bench_<size>_<edition> is
//                                                made once; the lists read it through LINK_PORT
//                                                on HOST when given, a slow link's proxy)
// VENDIRA_BENCH_RUNS sets the number of runs, VENDIRA_BENCH_ONLY the figures timed,
// VENDIRA_BENCH_PRINT_RUNS the prints' runs. Each figure is the median of several
// runs. A list's true bound ("C bound") is the program's own statements, as the list
// ran them, replayed through the engine's C client (sqlite3_*, libpq) on the same
// connection, every text copied out, timed by turns with the list. The prints' true
// bound paints the same rows straight onto the printer; the start's is an empty
// window's process of the same build. The older bound beside a list's is one statement
// with joins that reads the same rows and values into memory, with no per-row lookups
// and no grid: through Qt's driver on SQLite, and on PostgreSQL through libpq alone,
// as psql receives it.

#include "benchsupport.h"
#include "datasets.h"
#include "enginebound.h"
#include "printbound.h"

#include "app/startup.h"
#include "books/bookpage.h"
#include "books/searchbasis.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "copies/copieswindow.h"
#include "copies/inventorybook.h"
#include "copies/inventoryprint.h"
#include "core/clock.h"
#include "db/markers.h"
#include "figures/yearfigures.h"
#include "loans/loanhistory.h"
#include "loans/loanspage.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "recordwindow/recordwindow.h"
#include "rules/authors.h"
#include "rules/members.h"
#include "rules/publishers.h"
#include "rules/stockcheck.h"
#include "statistics/statisticswindow.h"
#include "stock/stockcheckwindow.h"
#include "ui/application.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/tableprint.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Any box the windows raise stops the benchmark: a list that fails is no figure.
class Refusing : public ui::Answerer {
public:
    bool question(const QString& message) override { qFatal("question: %s", qPrintable(message)); }
    void notice(const QString& message) override { qFatal("notice: %s", qPrintable(message)); }
    void error(const QString& message) override { qFatal("error: %s", qPrintable(message)); }
};

// Peak resident memory of this process so far, in megabytes.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Starts the peak over from the memory the process holds now (Linux's clear_refs), so
// that one step's peak is read apart from the steps before it.
void restartPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot restart the peak memory's count");
}

// The program's highest peak read before a bound ran: a bound runs between the
// program's runs, and its rows are no part of the program's memory.
double programPeakBefore = 0;

double programPeak()
{
    return std::max(programPeakBefore, peakMegabytes());
}

// The peak so far kept aside, a bound run and its memory given back, and the peak
// started over, so that the bound's rows never count as the program's.
void runApartFromPeak(const std::function<void()>& bound)
{
    programPeakBefore = programPeak();
    bound();
    malloc_trim(0);
    restartPeak();
}

void runDataGenerator(const QStringList& arguments)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vendira_datagen"));
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(program, arguments);
    if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit || generator.exitCode() != 0)
        qFatal("the data generator failed");
}

// Reads every row and column of a select into memory through a forward-only cursor.
qsizetype readEveryRow(QSqlDatabase& connection, const QString& select, const QVariantList& values = {})
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(select))
        qFatal("%s", qPrintable(query.lastError().text()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("%s", qPrintable(query.lastError().text()));
    const int columns = query.record().count();
    std::vector<QString> cells;
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            cells.push_back(query.isNull(column) ? QString() : query.value(column).toString());
    }
    return qsizetype(cells.size() / std::max(columns, 1));
}

// A statement of the program as the engine gets it, its markers bound by position.
QString engineText(const QStringList& lines)
{
    return db::markParameters(lines.join(u'\n')).sql;
}

// Receives the whole result of a select through libpq, on the connection Qt's
// driver opened, as psql's \timing measures it; the markers "?" become "$n".
qsizetype receiveAll(QSqlDatabase& connection, const QString& select, const QVariantList& values)
{
    const QVariant handle = connection.driver()->handle();
    PGconn* const client = *static_cast<PGconn* const*>(handle.constData());
    QByteArray statement;
    int number = 0;
    for (const char c : select.toUtf8())
        statement += c == '?' ? '$' + QByteArray::number(++number) : QByteArray(1, c);
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    for (const QVariant& value : values)
        texts.push_back(value.toString().toUtf8());
    for (const QByteArray& text : texts)
        pointers.push_back(text.constData());
    PGresult* const result =
        PQexecParams(client, statement.constData(), int(texts.size()), nullptr, pointers.data(), nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        qFatal("%s: %s", qPrintable(select), PQresultErrorMessage(result));
    const qsizetype rows = PQntuples(result);
    PQclear(result);
    return rows;
}

const QString joinedBooks = QStringLiteral(
    "select k.cim, a1.nev, a2.nev, p.kiadnev, k.kiadev, k.konyvazon, k.szerzo, k.szerzo2, k.kiado from tkonyvek k "
    "left join tszerzo a1 on a1.szerzoazon = k.szerzo left join tszerzo a2 on a2.szerzoazon = k.szerzo2 "
    "left join kiado p on p.kiadazon = k.kiado");

struct Figure {
    QString scenario;
    double list;
    std::optional<double> bound;
    qsizetype rows; // -1 where the list does not tell
    QStringList bounds;
    QVariantList values;
    double peak = programPeak(); // after the list
    // The program's own statements as the list runs them, and their time and rows read
    // through the engine's C client: the true bound.
    std::vector<db::StatementRecording::Statement> own = {};
    std::optional<double> engineBound = std::nullopt;
    qsizetype engineRows = 0;
};

class Benchmark {
public:
    Benchmark(QString engine, bench::DataSetSize size, int runs, QString link)
        : m_engine(std::move(engine))
        , m_size(std::move(size))
        , m_runs(runs)
        , m_link(std::move(link))
    {
    }

    void run()
    {
        const ui::AnswererScope refuse(m_refusing);
        const wallclock::FixedToday today(bench::today());
        if (wanted(QStringLiteral("start")))
            measureProcessStart();
        if (wanted(QStringLiteral("windows")))
            measureStartUp();
        Program program;
        program.showMainWindow();
        QCoreApplication::processEvents();
        TForm1& form = program.mainWindow();
        m_connection = &form.Adatbazis_vendira.connection();
        const bench::SearchTexts texts = bench::searchTexts();
        const QString pattern = u'%' + texts.oneAuthor + u'%';
        const QString byTitle = joinedBooks + QStringLiteral(" where lower(k.cim) like lower(?)");
        const QString contains = QStringLiteral("strpos(lower(%1), lower(?)) > 0");
        const QString eachWord = QStringLiteral("(%1 or %2 or %3)")
                                     .arg(contains.arg(QStringLiteral("k.cim")), contains.arg(QStringLiteral("a1.nev")),
                                          contains.arg(QStringLiteral("a2.nev")));
        const QStringList words = texts.authorAndTitle.split(u' ');

        // Every list first, so that the peak memory is the program's own, then the
        // bounds, which hold their rows in memory too.
        if (wanted(QStringLiteral("search"))) {
            measureSearch(form, QStringLiteral("\"Minden kilistázása\""), Everything, QString(), {joinedBooks}, {});
            measureSearch(form, QStringLiteral("\"Cím\", a tenth"), ByTitle, texts.tenthOfTitles, {byTitle},
                          {u'%' + texts.tenthOfTitles + u'%'});
            measureSearch(form, QStringLiteral("\"Cím\", three books"), ByTitle, texts.threeTitles, {byTitle},
                          {u'%' + texts.threeTitles + u'%'});
            measureSearch(
                form, QStringLiteral("\"Szerző\""), ByAuthor, texts.oneAuthor,
                {joinedBooks
                 + QStringLiteral(" where k.szerzo in (select szerzoazon from tszerzo where lower(nev) like lower(?)) "
                                  "or k.szerzo2 in (select szerzoazon from tszerzo where lower(nev) like lower(?))")},
                {pattern, pattern});
            measureSearch(form, QStringLiteral("\"Kiadás éve\", a range"), ByYear, texts.yearRange,
                          {joinedBooks + QStringLiteral(" where k.kiadev between ? and ?")},
                          {texts.yearRange.section(u'-', 0, 0).toInt(), texts.yearRange.section(u'-', 1, 1).toInt()});
            measureSearch(form, QStringLiteral("\"Szerző+cím\""), ByAuthorAndTitle, texts.authorAndTitle,
                          {joinedBooks + QStringLiteral(" where ") + eachWord + QStringLiteral(" and ") + eachWord},
                          {words[0], words[0], words[0], words[1], words[1], words[1]});
            measureSearch(form, QStringLiteral("\"Leírás\""), ByDescription, texts.description,
                          {joinedBooks + QStringLiteral(" where ") + contains.arg(QStringLiteral("k.leiras"))},
                          {texts.description});
            // As a barcode reader at a back cover sends it.
            measureSearch(form, QStringLiteral("\"ISBN\", a scanned one"), ByIsbn, texts.isbn,
                          {joinedBooks + QStringLiteral(" where k.isbn = ?")}, {texts.isbn});
        }
        // The full list once more, so that it and the loans page are in memory together.
        if (wanted(QStringLiteral("loans page"))) {
            form.books->keresesalapja->setItemIndex(Everything);
            form.books->KeresButton1->click();
        }
        if (wanted(QStringLiteral("member page")))
            measurePage(form, QStringLiteral("member page"), form.tagpage, {engineText(rules::tagtabla().list)});
        if (wanted(QStringLiteral("loans page")))
            measurePage(
                form, QStringLiteral("loans page"), form.kolcspage,
                {QStringLiteral("select * from tagok"),
                 QStringLiteral("select k.cim, a1.nev, a2.nev, p.kiadnev, k.kiadev, k.konyvazon from tkonyvek k "
                                "left join tszerzo a1 on a1.szerzoazon = k.szerzo "
                                "left join tszerzo a2 on a2.szerzoazon = k.szerzo2 "
                                "left join kiado p on p.kiadazon = k.kiado"),
                 QStringLiteral("select t.nev, k.cim, l.kolcsazon, p.leltariszam from tkolcsonzes l "
                                "left join tagok t on t.tagazon = l.tag "
                                "left join tkonyvek k on k.konyvazon = l.konyv "
                                "left join tpeldany p on p.peldanyazon = l.peldany"),
                 QStringLiteral("select kolcsazon, kolcsdatum, hatarido from tkolcsonzes "
                                "where kolcsdatum is not null or hatarido is not null")});
        m_peakAfterLists = programPeak();
        if (wanted(QStringLiteral("overdue loans")))
            measureOverdueLoans();
        if (wanted(QStringLiteral("history"))) {
            measureHistory(QStringLiteral("history of a member"), HistoryOf::Member);
            measureHistory(QStringLiteral("history of a book"), HistoryOf::Book);
        }
        if (wanted(QStringLiteral("copies")))
            measureCopies(form.Adatbazis_vendira);
        if (wanted(QStringLiteral("record window")))
            measureRecordWindow(form.Adatbazis_vendira);
        if (wanted(QStringLiteral("inventory book")))
            measureInventoryPrint(form.Adatbazis_vendira);
        if (wanted(QStringLiteral("stock check")))
            measureStockCheck(form.Adatbazis_vendira);
        if (wanted(QStringLiteral("statistics")))
            measureStatistics(form.Adatbazis_vendira);
        // The dialogs list through the one statement that also loads their editors,
        // which reads every column; their bound reads the same statement.
        if (wanted(QStringLiteral("author dialog")))
            measureDialog(QStringLiteral("author dialog"), *Uszerzokeres::Form2, *Uszerzokeres::Form2->ListBox1,
                          Uszerzokeres::szerzobetolt, {engineText(rules::szerzotabla().list)});
        if (wanted(QStringLiteral("publisher dialog")))
            measureDialog(QStringLiteral("publisher dialog"), *UKiadKeres::Form3, *UKiadKeres::Form3->listkiad,
                          UKiadKeres::kiadobetolt, {engineText(rules::kiadotabla().list)});

        QSqlDatabase& connection = *m_connection;
        for (Figure& figure : m_figures) {
            if (figure.bounds.isEmpty())
                continue;
            qsizetype rows = 0;
            figure.bound = bench::median(m_runs, [&] {
                return bench::milliseconds([&] {
                    rows = 0;
                    for (const QString& bound : std::as_const(figure.bounds))
                        rows += m_engine == u"postgresql" ? receiveAll(connection, bound, figure.values)
                                                          : readEveryRow(connection, bound, figure.values);
                });
            });
            if (figure.rows >= 0 && rows != figure.rows)
                qFatal("%s: the list shows %lld rows, the bound read %lld", qPrintable(figure.scenario),
                       qlonglong(figure.rows), qlonglong(rows));
            figure.rows = rows;
        }
        // Last: its loans go into the history that the histories' bounds read.
        if (wanted(QStringLiteral("scan")))
            measureScanning(form);
    }

    // VENDIRA_BENCH_ONLY names the figures to time, by a piece of their names separated
    // by commas ("overdue loans,stock check"), so that one list can be profiled alone.
    static bool wanted(const QString& figure)
    {
        const QString only = qEnvironmentVariable("VENDIRA_BENCH_ONLY");
        if (only.isEmpty())
            return true;
        const QStringList pieces = only.split(u',', Qt::SkipEmptyParts);
        return std::any_of(pieces.cbegin(), pieces.cend(),
                           [&figure](const QString& piece) { return figure.contains(piece.trimmed()); });
    }

    void print() const
    {
        QTextStream out(stdout);
        out << "engine " << m_engine << ", data set " << m_size.name << " (" << m_size.books << " books), median of "
            << m_runs << " runs, platform " << QGuiApplication::platformName() << ", assistive technology "
            << (QAccessible::isActive() ? "on" : "off") << ", link: " << m_link << '\n';
        out << qSetFieldWidth(26) << Qt::left << "list" << qSetFieldWidth(12) << Qt::right << "rows"
            << "list ms"
            << "bound ms"
            << "ratio"
            << "C rows"
            << "C bound ms"
            << "C ratio"
            << "peak MB" << qSetFieldWidth(0) << '\n';
        for (const Figure& figure : m_figures) {
            out << qSetFieldWidth(26) << Qt::left << figure.scenario << qSetFieldWidth(12) << Qt::right << figure.rows
                << QString::number(figure.list, 'f', 1)
                << (figure.bound ? QString::number(*figure.bound, 'f', 1) : QStringLiteral("-"))
                << (figure.bound ? QString::number(figure.list / *figure.bound, 'f', 2) : QStringLiteral("-"))
                << (figure.engineBound ? QString::number(figure.engineRows) : QStringLiteral("-"))
                << (figure.engineBound ? QString::number(*figure.engineBound, 'f', 2) : QStringLiteral("-"))
                << (figure.engineBound ? QString::number(figure.list / *figure.engineBound, 'f', 2)
                                       : QStringLiteral("-"))
                << QString::number(figure.peak, 'f', 1) << qSetFieldWidth(0) << '\n';
        }
        out << "peak memory after the lists: " << QString::number(m_peakAfterLists, 'f', 1) << " MB, at the end "
            << QString::number(std::max(m_peakBeforePrints, programPeak()), 'f', 1) << " MB" << Qt::endl;
    }

private:
    // A list's figure and its C bound's, timed by turns in one run (list, bound, list,
    // bound, ...), so that a machine growing slower or quicker over the runs favours
    // neither; each is the median of its own runs. The program's statements are
    // recorded once before, by the recording action.
    struct Alternated {
        double list = 0;
        std::vector<db::StatementRecording::Statement> own;
        std::optional<double> engineBound;
        qsizetype engineRows = 0;
    };

    Alternated alternately(const std::function<void()>& recording, const std::function<double()>& list)
    {
        Alternated figure;
        figure.own = bench::statementsOf(recording);
        QSqlDatabase& connection = *m_connection;
        std::vector<double> lists;
        std::vector<double> bounds;
        for (int run = 0; run < m_runs; ++run) {
            lists.push_back(list());
            if (figure.own.empty())
                continue;
            runApartFromPeak([&] {
                bounds.push_back(
                    bench::milliseconds([&] { figure.engineRows = bench::readThroughEngine(connection, figure.own); }));
            });
        }
        figure.list = bench::median(lists);
        if (!bounds.empty())
            figure.engineBound = bench::median(bounds);
        return figure;
    }

    void addAlternated(Figure figure, const Alternated& alternated)
    {
        figure.list = alternated.list;
        figure.own = alternated.own;
        figure.engineBound = alternated.engineBound;
        figure.engineRows = alternated.engineRows;
        figure.peak = programPeak();
        m_figures.push_back(std::move(figure));
    }

    void measureStartUp()
    {
        const double figure = bench::median(m_runs, [] {
            return bench::milliseconds([] {
                Program program;
                program.showMainWindow();
                QCoreApplication::processEvents();
            });
        });
        m_figures.push_back({QStringLiteral("windows made and shown"), figure, std::nullopt, 0, {}, {}});
    }

    // A process started until its first window is shown and it has ended: the
    // program's start against an empty Qt Widgets window of the same build, by turns.
    void measureProcessStart()
    {
        const QString folder = QCoreApplication::applicationDirPath();
        // The started program's settings and files are the benchmark's, never the user's.
        const QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& variable :
             {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            environment.insert(variable, home.filePath(variable));
        const auto started = [&folder, &environment](const QString& program) {
            return bench::milliseconds([&] {
                QProcess process;
                process.setProcessEnvironment(environment);
                process.setProcessChannelMode(QProcess::ForwardedChannels);
                process.start(QDir(folder).filePath(program), {});
                if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
                    || process.exitCode() != 0)
                    qFatal("%s failed", qPrintable(program));
            });
        };
        std::vector<double> program;
        std::vector<double> empty;
        std::vector<double> linked;
        for (int run = 0; run < m_runs; ++run) {
            program.push_back(started(QStringLiteral("vendira_startprogram")));
            empty.push_back(started(QStringLiteral("vendira_startempty")));
            linked.push_back(started(QStringLiteral("vendira_startlinked")));
        }
        Figure figure{QStringLiteral("start to the first window"), bench::median(program), std::nullopt, 0, {}, {}};
        // In the C bound's columns: the least the same build's start can take.
        figure.engineBound = bench::median(empty);
        m_figures.push_back(std::move(figure));
        m_figures.push_back(
            {QStringLiteral("empty window, program's libs"), bench::median(linked), std::nullopt, 0, {}, {}});
    }

    void measureSearch(TForm1& form, const QString& scenario, int basis, const QString& text, const QStringList& bounds,
                       const QVariantList& values)
    {
        form.books->keresesalapja->setItemIndex(basis);
        form.books->keresedit->setText(text);
        const Alternated list = alternately([&form] { form.books->KeresButton1->click(); },
                                            [&form] {
                                                return bench::milliseconds([&form] {
                                                    form.books->KeresButton1->click();
                                                    form.books->tablazat->updateView();
                                                });
                                            });
        addAlternated({scenario, 0, std::nullopt, form.books->tablazat->rowCount() - 1, bounds, values}, list);
    }

    // Until the rows are in the widgets' models, as for the searches; painting the
    // few rows on screen is left out.
    void measureOverdueLoans()
    {
        OverdueLoansWindow window;
        const Alternated list = alternately([&window] { window.fill(); },
                                            [&window] {
                                                return bench::milliseconds([&window] {
                                                    window.fill();
                                                    window.lejartak->updateView();
                                                });
                                            });
        const QString before = bench::today().addDays(-window.kolcsido->value()).toString(Qt::ISODate);
        addAlternated({QStringLiteral("overdue loans"),
                       0,
                       std::nullopt,
                       window.lejartak->rowCount() - 1,
                       {engineText(rules::overdueLoansSelect())},
                       {before, bench::today().toString(Qt::ISODate)}},
                      list);
    }

    // The first member's or book's, as the window lists it.
    void measureHistory(const QString& scenario, HistoryOf of)
    {
        LoanHistoryWindow window(of, 1, QString());
        const Alternated list = alternately([&window] { window.fill(); },
                                            [&window] {
                                                return bench::milliseconds([&window] {
                                                    window.fill();
                                                    window.elozmenyek->updateView();
                                                });
                                            });
        addAlternated({scenario,
                       0,
                       std::nullopt,
                       window.elozmenyek->rowCount() - 1,
                       {engineText(rules::loanHistorySelect(of))},
                       {1, 1}},
                      list);
    }

    // A title of two copies, as its window opens: the window made and its rows read.
    void measureCopies(db::Database& database)
    {
        constexpr std::int32_t book = 2;
        qsizetype rows = 0;
        const auto opened = [&database] {
            copies::CopiesWindow window(database, book, QString());
            window.fill();
        };
        const Alternated list = alternately(opened, [&database, &rows] {
            return bench::milliseconds([&database, &rows] {
                copies::CopiesWindow window(database, book, QString());
                window.fill();
                window.peldanyok->updateView();
                rows = window.peldanyok->rowCount() - 1;
            });
        });
        addAlternated({QStringLiteral("a title's copies"),
                       0,
                       std::nullopt,
                       rows,
                       {QStringLiteral("select p.leltariszam, p.jelzet, p.beszerzes, p.forras, p.ar, t.nev, "
                                       "l.kolcsdatum, l.hatarido from tpeldany p "
                                       "left join tkolcsonzes l on l.peldany = p.peldanyazon "
                                       "left join tagok t on t.tagazon = l.tag where p.konyv = ?")},
                       {book}},
                      list);
    }

    // From the book list's context menu to the window shown with every field filled:
    // its lists of authors and publishers, the record and its subject headings. No
    // bound: it is measured against the 50 ms a librarian waits without noticing.
    void measureRecordWindow(db::Database& database)
    {
        const std::optional<std::int32_t> book = 7;
        const double shown = bench::median(m_runs, [&database, book] {
            return bench::milliseconds([&database, book] {
                recordwindow::RecordWindow window(database, book);
                window.show();
                QCoreApplication::processEvents();
            });
        });
        m_figures.push_back({QStringLiteral("record window, opened"), shown, std::nullopt, -1, {}, {}});
        m_figures.back().own =
            bench::statementsOf([&database, book] { recordwindow::RecordWindow window(database, book); });
    }

    // At the loans page's barcode field: the first copy lent by its scan to the member
    // chosen by theirs, and taken back by a scan with no member chosen, each until the
    // loans grid shows it. No bound: a scan is measured against the desk's 50 ms.
    void measureScanning(TForm1& form)
    {
        form.Lapkezelo->setActivePage(form.kolcspage);
        LoansPage& page = *form.loans;
        const auto scan = [&page](const QString& code) {
            page.vonalkod->setText(code);
            page.vonalkodReturn();
            page.kolcsonzes->updateView();
        };
        const QString member = QStringLiteral("T1");
        const QString copy = QStringLiteral("1");
        QSqlDatabase& connection = form.Adatbazis_vendira.connection();
        const int history =
            highestId(connection, QStringLiteral("elozmenyazon"), QStringLiteral("tkolcsonzes_elozmeny"));
        const int changes = highestId(connection, QStringLiteral("naploazon"), QStringLiteral("tnaplo"));
        const auto told = [&page](const QString& start, const QString& scenario) {
            if (!page.vonalkodEredmeny->text().startsWith(start))
                qFatal("%s: %s", qPrintable(scenario), qPrintable(page.vonalkodEredmeny->text()));
        };
        const double lent = bench::median(m_runs, [&] {
            scan(member);
            const double milliseconds = bench::milliseconds([&] { scan(copy); });
            told(QStringLiteral("Kiadva"), QStringLiteral("scan: lend"));
            scan(QString());
            scan(copy);
            return milliseconds;
        });
        const double returned = bench::median(m_runs, [&] {
            scan(member);
            scan(copy);
            scan(QString());
            const double milliseconds = bench::milliseconds([&] { scan(copy); });
            told(QStringLiteral("Visszavéve"), QStringLiteral("scan: return"));
            return milliseconds;
        });
        const qsizetype rows = page.kolcsonzes->rowCount() - 1;
        restoreDataSet(form.Adatbazis_vendira.connection(), history, changes);
        m_figures.push_back({QStringLiteral("scan: lend a copy"), lent, std::nullopt, rows, {}, {}});
        m_figures.push_back({QStringLiteral("scan: return a copy"), returned, std::nullopt, rows, {}, {}});
    }

    static int highestId(QSqlDatabase& connection, const QString& column, const QString& table)
    {
        QSqlQuery query(connection);
        if (!query.exec(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(column, table)) || !query.next())
            qFatal("%s: %s", qPrintable(table), qPrintable(query.lastError().text()));
        return query.value(0).toInt();
    }

    // The cached data set is left as it was made for the next run: the loans lent and
    // taken back at the desk leave the history and the change log.
    static void restoreDataSet(QSqlDatabase& connection, int history, int changes)
    {
        QSqlQuery query(connection);
        for (const auto& [table, column, highest] :
             {std::tuple{QStringLiteral("tkolcsonzes_elozmeny"), QStringLiteral("elozmenyazon"), history},
              std::tuple{QStringLiteral("tnaplo"), QStringLiteral("naploazon"), changes}}) {
            query.prepare(QStringLiteral("delete from %1 where %2 > :highest").arg(table, column));
            query.bindValue(QStringLiteral(":highest"), highest);
            if (!query.exec())
                qFatal("%s: %s", qPrintable(table), qPrintable(query.lastError().text()));
        }
    }

    // Every copy's row of the inventory book into a PDF, with the library's name and
    // the page numbers, and the grid's print of the same rows ("Nyomtatás..."), each
    // against the same rows painted straight onto the printer (bench/printbound), the
    // three by turns; VENDIRA_BENCH_PRINT_RUNS sets their runs, as a print of every
    // copy is long. Each one's peak memory is read apart from the others'.
    void measureInventoryPrint(db::Database& database)
    {
        db::Query query(QStringLiteral("leltarq"), database.name());
        const ui::TableText book = copies::readInventoryBook(query, 1900, 2100);
        QTemporaryDir folder;
        const auto toPdf = [&folder](const std::function<void(QPrinter&)>& print) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(QStringLiteral("leltar.pdf")));
            print(printer);
        };
        const std::vector<std::function<void(QPrinter&)>> prints{
            [&book](QPrinter& printer) {
                copies::printInventoryBook(printer, QStringLiteral("Könyvtár"), QStringLiteral("Leltárkönyv"), book,
                                           [](int, int) {});
            },
            [&book](QPrinter& printer) { ui::printTable(printer, QStringLiteral("Leltárkönyv"), book); },
            [&book](QPrinter& printer) { bench::paintTableDirectly(printer, book); }};
        std::vector<std::vector<double>> times(prints.size());
        std::vector<double> peaks(prints.size(), 0);
        m_peakBeforePrints = std::max(m_peakBeforePrints, programPeak());
        const int runs = qEnvironmentVariableIntValue("VENDIRA_BENCH_PRINT_RUNS") > 0
            ? qEnvironmentVariableIntValue("VENDIRA_BENCH_PRINT_RUNS")
            : m_runs;
        for (int run = 0; run < runs; ++run) {
            for (std::size_t print = 0; print < prints.size(); ++print) {
                malloc_trim(0);
                restartPeak();
                times[print].push_back(bench::milliseconds([&] { toPdf(prints[print]); }));
                peaks[print] = std::max(peaks[print], peakMegabytes());
            }
        }
        m_peakBeforePrints = std::max(m_peakBeforePrints, std::max(peaks[0], peaks[1]));
        const double bound = bench::median(times[2]);
        for (const auto& [scenario, print] : {std::pair{QStringLiteral("inventory book to PDF"), 0},
                                              std::pair{QStringLiteral("a list's print of it"), 1}}) {
            Figure figure{scenario,
                          bench::median(times[std::size_t(print)]),
                          std::nullopt,
                          book.rows.size(),
                          {},
                          {},
                          peaks[std::size_t(print)]};
            figure.engineBound = bound;
            figure.engineRows = book.rows.size();
            m_figures.push_back(std::move(figure));
        }
        m_figures.push_back(
            {QStringLiteral("the print painted directly"), bound, std::nullopt, book.rows.size(), {}, {}, peaks[2]});
    }

    // A new check of every copy, as its window opens with every copy missing or on loan
    // (its bound reads every copy with whether a loan names it), and then
    // one number entered in its field as a barcode reader enters it, the lists shown
    // again: the median over numbers spread along the shelves. The check is deleted
    // after, so that a data set serves the next run as it was.
    void measureStockCheck(db::Database& database)
    {
        const auto started = rules::startStockCheck(database, QStringLiteral("bench"), QDate(2027, 3, 1));
        const std::int32_t check = std::get<rules::stockcheck::Started>(started).check;
        const auto shownRows = [](const stock::StockCheckWindow& window) {
            qsizetype rows = 0;
            for (ui::StringGrid* grid : window.listak) {
                grid->updateView();
                // A list with no rows shows one empty row.
                if (!grid->cell(0, 1).isEmpty())
                    rows += grid->rowCount() - 1;
            }
            return rows;
        };
        qsizetype rows = 0;
        // Until the window shows its lists; closing it, later, is not part of the wait.
        const Alternated lists =
            alternately([&database] { stock::StockCheckWindow window(database, QDate(2027, 3, 1)); },
                        [&] {
                            std::optional<stock::StockCheckWindow> window;
                            return bench::milliseconds([&] {
                                window.emplace(database, QDate(2027, 3, 1));
                                rows = shownRows(*window);
                            });
                        });
        addAlternated({QStringLiteral("stock check's lists"),
                       0,
                       std::nullopt,
                       rows,
                       {QStringLiteral("select p.leltariszam, k.cim, p.jelzet, p.ar, "
                                       "exists (select 1 from tkolcsonzes h where h.peldany = p.peldanyazon) "
                                       "from tpeldany p left join tkonyvek k on k.konyvazon = p.konyv")},
                       {}},
                      lists);
        stock::StockCheckWindow window(database, QDate(2027, 3, 1));
        window.show();
        std::vector<double> entries;
        constexpr int numbers = 100;
        const int copies = int(rows);
        for (int entry = 1; entry <= numbers; ++entry) {
            window.szam->setText(QString::number(qint64(entry) * copies / numbers));
            entries.push_back(bench::milliseconds([&window] {
                Q_EMIT window.szam->returnPressed();
                for (ui::StringGrid* grid : window.listak)
                    grid->updateView();
            }));
        }
        m_figures.push_back(
            {QStringLiteral("a stock check's entry"), bench::median(entries), std::nullopt, -1, {}, {}});
        QSqlQuery remove(database.connection());
        for (const QString& table : {QStringLiteral("tellenorzes_latott where ellenorzes"),
                                     QStringLiteral("tellenorzes where ellenorzesazon")}) {
            remove.prepare(QStringLiteral("delete from %1 = ?").arg(table));
            remove.addBindValue(check);
            if (!remove.exec())
                qFatal("%s", qPrintable(remove.lastError().text()));
        }
    }

    // The last whole year of the given-back loans: its figures with their grid and
    // charts, against the figures' own statements run alone, each with its values; then
    // the lists of the last three years, which have no bound.
    void measureStatistics(db::Database& database)
    {
        statistics::StatisticsWindow window(database);
        window.ev->setValue(bench::today().year() - 1);
        const Alternated figures = alternately([&window] { window.fillFigures(); },
                                               [&window] {
                                                   return bench::milliseconds([&window] {
                                                       window.fillFigures();
                                                       window.adatok->updateView();
                                                       window.legtobb->updateView();
                                                   });
                                               });
        QSqlDatabase& connection = database.connection();
        const std::vector<statistics::FigureStatement> statements = statistics::figureStatements(window.ev->value());
        qsizetype rows = 0;
        const double bound = bench::median(m_runs, [&] {
            return bench::milliseconds([&] {
                rows = 0;
                for (const statistics::FigureStatement& statement : statements) {
                    const db::MarkedStatement marked = db::markParameters(statement.text);
                    QVariantList values;
                    for (const int marker : marked.markers)
                        values.append(statement.values.value(marked.parameters[marker]));
                    rows += m_engine == u"postgresql" ? receiveAll(connection, marked.sql, values)
                                                      : readEveryRow(connection, marked.sql, values);
                }
            });
        });
        addAlternated({QStringLiteral("year's figures, charts"), 0, bound, rows, {}, {}}, figures);
        const Alternated lists = alternately([&window] { window.fillLists(); },
                                             [&window] {
                                                 return bench::milliseconds([&window] {
                                                     window.fillLists();
                                                     window.nemkolcsonzott->updateView();
                                                     window.inaktivtagok->updateView();
                                                 });
                                             });
        addAlternated({QStringLiteral("year's lists, 3 years"), 0, std::nullopt, -1, {}, {}}, lists);
    }

    void measurePage(TForm1& form, const QString& scenario, ui::Page* page, const QStringList& bounds)
    {
        const auto switched = [&form, page] {
            form.Lapkezelo->setActivePage(form.konyvpage);
            form.Lapkezelo->setActivePage(page);
        };
        const Alternated list = alternately(switched, [&form, page] {
            form.Lapkezelo->setActivePage(form.konyvpage);
            return bench::milliseconds([&form, page] {
                form.Lapkezelo->setActivePage(page);
                for (ui::StringGrid* grid : {form.loans->tagok, form.loans->konyvek, form.loans->kolcsonzes})
                    grid->updateView();
                form.members->listtag->updateView();
            });
        });
        addAlternated({scenario, 0, std::nullopt, -1, bounds, {}}, list);
        form.Lapkezelo->setActivePage(form.konyvpage);
    }

    // Opening a dialog also makes its window and loads its editor, which no bound has:
    // that is a figure of its own. The list is the dialog's refill while it is open.
    void measureDialog(const QString& scenario, ui::Form& dialog, ui::ListBox& list, void (*fill)(),
                       const QStringList& bounds)
    {
        const double opened = bench::median(m_runs, [&dialog, &list] {
            const double figure = bench::milliseconds([&dialog, &list] {
                dialog.show();
                list.updateView();
            });
            dialog.hide();
            return figure;
        });
        m_figures.push_back({scenario + QStringLiteral(" opened"), opened, std::nullopt, list.count(), {}, {}});
        dialog.show();
        const Alternated filled = alternately(fill, [fill, &list] {
            return bench::milliseconds([fill, &list] {
                fill();
                list.updateView();
            });
        });
        dialog.hide();
        addAlternated({scenario, 0, std::nullopt, list.count(), bounds, {}}, filled);
    }

    QString m_engine;
    bench::DataSetSize m_size;
    int m_runs;
    QString m_link;
    Refusing m_refusing;
    QSqlDatabase* m_connection = nullptr;
    std::vector<Figure> m_figures;
    double m_peakAfterLists = 0;
    // The highest peak read before the peak was started over.
    double m_peakBeforePrints = 0;
};

int usage()
{
    QTextStream(stderr) << "usage: vendira_bench S|M|L|XL sqlite FOLDER\n"
                           "       vendira_bench S|M|L|XL postgresql HOST PORT [LINK_PORT]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 3)
        return usage();
    const bench::DataSetSize size = bench::dataSetSize(arguments[0]);
    const QString engine = arguments[1];
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    // The loan period comes from settings of the benchmark's own, never the user's.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, scratch.path());
    const QString aliasFile = scratch.filePath(QStringLiteral("aliases.ini"));

    QString link = QStringLiteral("direct");
    if (engine == u"sqlite" && arguments.size() == 3) {
        QDir().mkpath(arguments[2]);
        // Named by the generator's edition too, so that a data set made by an older one is not reused.
        const QString file =
            QDir(arguments[2]).absoluteFilePath(QStringLiteral("%1-%2.sqlite").arg(size.name).arg(bench::edition));
        if (!QFileInfo::exists(file))
            runDataGenerator({size.name, engine, file});
        bench::writeAliases(aliasFile, QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(file));
    } else if (engine == u"postgresql" && (arguments.size() == 4 || arguments.size() == 5)) {
        const QString host = arguments[2];
        const int port = arguments[3].toInt();
        // The data set is made on the direct port: over a slow link it would take hours.
        const int linkPort = arguments.size() == 5 ? arguments[4].toInt() : port;
        link = arguments.size() == 5 ? QStringLiteral("through the link on port %1").arg(linkPort)
                                     : QStringLiteral("direct");
        // Named by the generator's edition, and renamed so only once made whole, so that
        // a data set left on a server by an earlier run is reused only as this one makes it.
        const QString database = QStringLiteral("vendira_bench_%1_%2").arg(size.name.toLower()).arg(bench::edition);
        if (!bench::postgresDatabaseExists(host, port, database)) {
            const QString making = database + QStringLiteral("_keszul");
            bench::administer(host, port, QStringLiteral("vendira"),
                              {QStringLiteral("drop database if exists %1 with (force)").arg(making),
                               QStringLiteral("create database %1").arg(making)});
            bench::administer(host, port, making, {}, bench::Schema::Make);
            runDataGenerator({size.name, engine, host, QString::number(port), making});
            // Vacuumed now, so that the server does not vacuum the fresh rows while the lists run.
            bench::administer(host, port, making,
                              {QStringLiteral("vacuum analyze tkonyvek_adat, tszerzo_adat, kiado_adat, tagok_adat, "
                                              "tkolcsonzes_adat, tkolcsonzes_elozmeny, tpeldany_adat")});
            bench::administer(host, port, QStringLiteral("vendira"),
                              {QStringLiteral("alter database %1 rename to %2").arg(making, database)});
        }
        bench::writeAliases(aliasFile,
                            QStringLiteral("[_vendira]\ndriver=postgresql\nhost=%1\nport=%2\ndatabase=%3\n")
                                .arg(host)
                                .arg(linkPort)
                                .arg(database));
    } else {
        return usage();
    }

    const int runs = bench::runsWanted(5);
    Benchmark benchmark(engine, size, runs, link);
    benchmark.run();
    benchmark.print();
    return 0;
}
