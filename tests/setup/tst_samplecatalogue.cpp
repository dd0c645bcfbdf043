// The sample catalogue and its loader: loaded whole into an empty register and usable
// there by the program, refused by a register that holds anything, all or nothing;
// its loans dated back from the day of loading, some overdue; and the command a
// librarian runs, on an embedded database not made yet.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "core/clock.h"
#include "core/failure.h"
#include "loans/loanspage.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "tools/samplecatalogue.h"
#include "tools/sqlscript.h"
#include "ui/combobox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using testdb::Engine;

namespace {

// Position of the entry in the search box keresesalapja. The tests choose by position and not by
// text, so a reordered list needs a new number here.
constexpr int everyBook = 5; // "Minden kilistázása"
constexpr int loansTab = 2;

// Every row of the five tables, so that "nothing changed" can be compared.
QStringList registerRows(ProgramFixture& program)
{
    // The rows of the tables follow one another in one list, so an empty register gives an empty
    // list. Only the columns named here are compared, which means a change in another column goes
    // unnoticed.
    return program.rows(QStringLiteral("select * from tkonyvek"),
                        {"konyvazon", "cim", "szerzo", "szerzo2", "kiado", "kiadev", "leiras"})
        + program.rows(QStringLiteral("select * from tszerzo"), {"szerzoazon", "nev", "szul", "nemzetisege"})
        + program.rows(QStringLiteral("select * from kiado"), {"kiadazon", "kiadnev"})
        + program.rows(QStringLiteral("select * from tagok"),
                       {"tagazon", "nev", "anyjanev", "cim", "telszam", "szemigszam"})
        + program.rows(QStringLiteral("select * from tkolcsonzes"), {"kolcsazon", "tag", "konyv", "kolcsdatum"});
}

int countOf(ProgramFixture& program, const QString& select)
{
    // The select has to name its count n. Should it give no row at all, value(0) is an empty
    // string and the result is 0, the same as a count of none.
    return program.rows(select, {QStringLiteral("n")}).value(0).toInt();
}

// Rows that would show as an error or an empty name in the program's lists; each
// select must count none.
const QStringList faults{
    QStringLiteral("select count(*) as n from tkonyvek where cim is null or kiadev is null or leiras is null"),
    QStringLiteral("select count(*) as n from tkonyvek where szerzo is null "
                   "or szerzo not in (select szerzoazon from tszerzo)"),
    QStringLiteral("select count(*) as n from tkonyvek where szerzo2 is null "
                   "or (szerzo2 <> -1 and szerzo2 not in (select szerzoazon from tszerzo))"),
    QStringLiteral("select count(*) as n from tkonyvek where kiado is null "
                   "or kiado not in (select kiadazon from kiado)"),
    QStringLiteral("select count(*) as n from tszerzo where nev is null or szul is null or nemzetisege is null"),
    QStringLiteral("select count(*) as n from kiado where kiadnev is null"),
    QStringLiteral("select count(*) as n from tagok where nev is null or anyjanev is null or cim is null "
                   "or telszam is null or szemigszam is null"),
    QStringLiteral("select count(*) as n from tkolcsonzes where tag is null or tag not in (select tagazon from tagok) "
                   "or konyv is null or konyv not in (select konyvazon from tkonyvek)"),
    QStringLiteral("select count(*) as n from tkolcsonzes where kolcsdatum is null"),
};

// Turns a Failure into its message, so a test can compare the text. Exceptions of other types pass
// through and end the test.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.message();
    }
    // Returned when the action ends normally. It differs from the messages the tests expect, so a
    // failure that did not happen shows up in the comparison.
    return QStringLiteral("(no failure)");
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty hash, and two of those would compare equal. A caller
    // therefore has to check that the first hash is not empty before relying on the comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class SampleCatalogueTest : public QObject {
    Q_OBJECT

private:
    // The loan period is the user's setting: the tests keep theirs in a folder of their own.
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        // Both formats are redirected, and before any test runs, because setPath() has no effect
        // on QSettings objects that already exist. Without it the loan period set by whoever runs
        // the tests could decide which loans are overdue.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void scriptIsCutAtSemicolonsOutsideTexts_data();
    void scriptIsCutAtSemicolonsOutsideTexts();
    void scriptEndingInsideTextFails();

    void loadsWholeIntoEmptyRegister_data() { testdb::addEngineRows(); }
    void loadsWholeIntoEmptyRegister();
    void loansAreDatedBackFromTheDayOfLoading_data();
    void loansAreDatedBackFromTheDayOfLoading();
    void refusesRegisterHoldingAnyRow_data();
    void refusesRegisterHoldingAnyRow();
    void failingStatementLeavesNothing_data() { testdb::addEngineRows(); }
    void failingStatementLeavesNothing();
    void unreadableCatalogueTouchesNoDatabase();

    void commandLoadsOnceIntoNewEmbeddedDatabase();
};

void SampleCatalogueTest::scriptIsCutAtSemicolonsOutsideTexts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");

    // Only the semicolons after the closing brackets cut the script. The one in 'a; b' stays, and
    // the cutting semicolons and the newline between the statements are dropped.
    QTest::newRow("semicolon in a text") << QStringLiteral(
        "insert into t values ('a; b');\ninsert into t values ('c');")
                                         << QStringList{"insert into t values ('a; b')", "insert into t values ('c')"};
    // The doubled quote is passed on as written and not reduced to one, because the result is
    // still SQL for the database to read. The semicolon after it is still inside the text.
    QTest::newRow("doubled quote stays in the text") << QStringLiteral("insert into t values ('it''s; here');")
                                                     << QStringList{"insert into t values ('it''s; here')"};
    // The apostrophe in "it's" would open a text if comments were scanned for quotes, and the
    // first select would be swallowed by it.
    QTest::newRow("comments left out, with their quotes and semicolons")
        << QStringLiteral("-- it's; a comment\nselect 1; -- after; it\nselect 2;")
        << QStringList{"select 1", "select 2"};
    QTest::newRow("two dashes in a text are no comment")
        << QStringLiteral("insert into t values ('a -- b');") << QStringList{"insert into t values ('a -- b')"};
    QTest::newRow("last statement without a semicolon")
        << QStringLiteral("select 1;\nselect 2\n") << QStringList{"select 1", "select 2"};
    // The script falls into five pieces at its semicolons, of which only "select 1" holds more
    // than white space.
    QTest::newRow("empty statements skipped") << QStringLiteral(" ;\n;select 1;;") << QStringList{"select 1"};
}

void SampleCatalogueTest::scriptIsCutAtSemicolonsOutsideTexts()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(sample::sqlStatements(script), statements);
}

void SampleCatalogueTest::scriptEndingInsideTextFails()
{
    // The quote before the a is never closed, so both semicolons and the bracket count as text.
    // The script must fail and not be passed on as a cut-off statement.
    QCOMPARE(failureOf([] { sample::sqlStatements(QStringLiteral("insert into t values ('a;);")); }),
             QStringLiteral("The script ends inside a quoted text"));
}

// Checks the loaded sample in three steps: the loader's own counts against the tables, then
// selects that look for rows the program could not show properly, then the program's own lists.
void SampleCatalogueTest::loadsWholeIntoEmptyRegister()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    // Stands before the program, so it is there for as long as the program is and its log holds
    // the boxes shown meanwhile.
    ScriptedAnswerer boxes;
    ProgramFixture program(engine);

    const sample::LoadResult result = sample::loadCatalogue(sample::builtInCatalogue());

    QVERIFY(result.loaded);
    QCOMPARE(result.contents.books, countOf(program, QStringLiteral("select count(*) as n from tkonyvek")));
    QCOMPARE(result.contents.loans, countOf(program, QStringLiteral("select count(*) as n from tkolcsonzes")));
    // A lower bound and not an exact number, so books can be added to the sample without changing
    // the test.
    QVERIFY(result.contents.books >= 24);
    QVERIFY(result.contents.authors > 0 && result.contents.publishers > 0 && result.contents.members > 0
            && result.contents.loans > 0);
    // The select itself is the failure message, which tells at once which rule a row of the sample
    // breaks.
    for (const QString& fault : faults)
        QVERIFY2(countOf(program, fault) == 0, qPrintable(fault));
    // Every book has one or two copies, each with its number, shelf mark and accession
    // day; each loan holds a copy; the next number given is past the sample's.
    QCOMPARE(result.contents.copies, countOf(program, QStringLiteral("select count(*) as n from tpeldany")));
    // A book without copies is caught here too, since 0 is not in (1, 2). For a loan it is not
    // enough that its copy exists: the copy must belong to the same book as the loan.
    for (const QString& fault : {
             QStringLiteral("select count(*) as n from tkonyvek k where (select count(*) from tpeldany p "
                            "where p.konyv = k.konyvazon) not in (1, 2)"),
             QStringLiteral("select count(*) as n from tpeldany where leltariszam < 1 or jelzet is null or jelzet = '' "
                            "or beszerzes is null"),
             QStringLiteral("select count(*) as n from tkolcsonzes l where l.peldany is null or not exists "
                            "(select 1 from tpeldany p where p.peldanyazon = l.peldany and p.konyv = l.konyv)"),
             QStringLiteral("select count(*) as n from tpeldany_szamlalo where utolso <> (select max(leltariszam) "
                            "from tpeldany)"),
         })
        QVERIFY2(countOf(program, fault) == 0, qPrintable(fault));
    // The check above would also pass if every book had a single copy, so at least one book with
    // two is asked for here.
    QVERIFY(countOf(program,
                    QStringLiteral("select count(*) as n from tkonyvek k where (select count(*) from "
                                   "tpeldany p where p.konyv = k.konyvazon) = 2"))
            > 0);
    // The first four characters of the accession day are its year, so '2019-05-02' counts as 2019.
    // More than one year has to occur among the copies.
    QVERIFY(countOf(program, QStringLiteral("select count(distinct substr(beszerzes, 1, 4)) as n from tpeldany")) > 1);

    // The program lists every book and every loan from it without a word.
    program.start();
    TForm1& form = program.form1();
    user::chooseItem(*form.books->keresesalapja, everyBook);
    user::click(*form.books->KeresButton1);
    user::clickTab(*form.Lapkezelo, 2);
    user::settle();
    QCOMPARE(boxes.log(), QStringList());
    // The grid counts its heading as a row, so 24 books make 25 rows. The loans below are counted
    // the same way.
    QCOMPARE(form.books->tablazat->rowCount(), result.contents.books + 1);
    QCOMPARE(form.loans->kolcsonzes->rowCount(), result.contents.loans + 1);
}

void SampleCatalogueTest::loansAreDatedBackFromTheDayOfLoading_data()
{
    testdb::addEngineColumn();
    QTest::addColumn<QDate>("loadDay");
    for (const Engine engine : testdb::engines()) {
        // Six months back from this day is 2026-07-10, so the loan dates have to cross the turn of
        // the year.
        testdb::newEngineRow(engine, "early in a year") << QDate(2027, 1, 10);
        // Counting back from here crosses 29 February 2028, which a fixed length of February would
        // get wrong by a day.
        testdb::newEngineRow(engine, "after a leap day") << QDate(2028, 3, 5);
    }
}

// Whenever the sample is loaded, its loans reach back over the past months, some
// overdue by the usual period and some not, and the overdue list shows the former.
void SampleCatalogueTest::loansAreDatedBackFromTheDayOfLoading()
{
    QFETCH(Engine, engine);
    QFETCH(QDate, loadDay);
    VENDIRA_REQUIRE_ENGINE(engine);
    ScriptedAnswerer boxes;
    // Has to be set before the catalogue is loaded, as the loan dates are counted back from this
    // day. It stays in force to the end of the test, so the overdue window counts its days up to
    // the same date.
    const wallclock::FixedToday today(loadDay);
    ProgramFixture program(engine);

    QVERIFY(sample::loadCatalogue(sample::builtInCatalogue()).loaded);

    // Sorted by loan date and then by id, the order in which the overdue window is expected to
    // list them. The expected list is built in this order and compared without sorting.
    const QStringList loans =
        program.rows(QStringLiteral("select t.nev, t.telszam, k.cim, l.kolcsdatum, p.leltariszam from tkolcsonzes l "
                                    "join tagok t on t.tagazon = l.tag join tkonyvek k on k.konyvazon = l.konyv "
                                    "join tpeldany p on p.peldanyazon = l.peldany order by l.kolcsdatum, l.kolcsazon"),
                     {"nev", "telszam", "cim", "kolcsdatum", "leltariszam"});
    QStringList overdue;
    int lentToday = 0;
    int notOverdue = 0;
    for (const QString& loan : loans) {
        const QStringList fields = loan.split(u'|');
        const QDate lent = QDate::fromString(fields.at(3), Qt::ISODate);
        // For a loading day of 2027-01-10 a loan may date from 2026-07-10 up to that day itself. A
        // date that cannot be read as an ISO day is invalid and fails here as well.
        QVERIFY2(lent.isValid() && lent <= loadDay && lent >= loadDay.addMonths(-6), qPrintable(loan));
        lentToday += lent == loadDay ? 1 : 0;
        // Uses the rule functions with the usual period, which holds because initTestCase() moved
        // the settings to an empty folder. The result is 0 for a loan that is not past its due
        // date.
        const int days = daysPastDue(dueDate(lent, QDate(), usualLoanPeriod), loadDay);
        if (days == 0)
            ++notOverdue;
        else
            overdue << QStringList{fields.at(0), fields.at(1),
                                   QStringLiteral("%1 (lsz. %2)").arg(fields.at(2), fields.at(4)), loanDateText(lent),
                                   QString::number(days)}
                           .join(u'|');
    }
    QVERIFY(lentToday > 0);
    QVERIFY(notOverdue > 0);
    // At least two overdue loans are needed for the comparison below to say anything about their
    // order.
    QVERIFY(overdue.size() > 1);

    program.start();
    user::clickTab(*program.form1().Lapkezelo, loansTab);
    user::settle();
    QStringList listed;
    // Has to be in place before the menu entry is chosen, because the modal window keeps control
    // until it is closed. The script reads the grid and then clicks the closing button, without
    // which the call below would not return.
    const ModalScript script([&listed](QWidget& modal) {
        // A cast to a reference throws if some other window opened, so the script cannot read the
        // wrong one.
        auto& window = dynamic_cast<OverdueLoansWindow&>(modal);
        listed = gridRows(*window.lejartak);
        user::click(*window.bezarButton);
    });
    // Row 1 is the first loan, below the heading.
    user::chooseMenuEntry(user::rightClickCell(*program.form1().loans->kolcsonzes, 0, 1),
                          QStringLiteral("Lejárt kölcsönzések…"));
    QVERIFY(script.ran());
    QCOMPARE(listed, overdue);
    QCOMPARE(boxes.log(), QStringList());
}

void SampleCatalogueTest::refusesRegisterHoldingAnyRow_data()
{
    testdb::addEngineColumn();
    QTest::addColumn<QString>("insert");
    for (const Engine engine : testdb::engines()) {
        // The author numbers -1 and the publisher 0 need no rows in the other tables, so the book
        // is the only row the case inserts.
        testdb::newEngineRow(engine, "a book")
            << QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                              "values ('Saját könyv', -1, -1, 0, 2001, '')");
        testdb::newEngineRow(engine, "an author")
            << QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Saját Szerző', '', '')");
        testdb::newEngineRow(engine, "a publisher")
            << QStringLiteral("insert into kiado (kiadnev) values ('Saját Kiadó')");
        testdb::newEngineRow(engine, "a member")
            << QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                              "values ('Saját Tag', '', '', '', '')");
        // Member 1 and book 1 do not exist here. The loader must look at the loans table too and
        // not conclude from the missing books and members that the register is empty.
        testdb::newEngineRow(engine, "only a loan")
            << QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 1)");
    }
}

void SampleCatalogueTest::refusesRegisterHoldingAnyRow()
{
    QFETCH(Engine, engine);
    QFETCH(QString, insert);
    VENDIRA_REQUIRE_ENGINE(engine);
    ProgramFixture program(engine);
    program.run(insert);
    const QStringList before = registerRows(program);

    const sample::LoadResult result = sample::loadCatalogue(sample::builtInCatalogue());

    // A refusal is an ordinary result and not a Failure: loaded is false while contents is still
    // filled in.
    QVERIFY(!result.loaded);
    QVERIFY(!result.contents.isEmpty());
    QCOMPARE(registerRows(program), before);
}

void SampleCatalogueTest::failingStatementLeavesNothing()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    ProgramFixture program(engine);
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(QStringLiteral("broken.sql"));
    QFile file(catalogue);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two statements that succeed come before one on a table that does not exist. By the time the
    // third fails there is something to undo, which a failure in the first would not show.
    file.write("insert into kiado (kiadnev) values ('Móra');\n"
               "insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '', 'magyar');\n"
               "insert into nincsilyen (nev) values ('x');\n");
    // Closing writes out the buffered text, so the loader, which opens the file by its name, finds
    // all three statements.
    file.close();

    const QString message = failureOf([&] { sample::loadCatalogue(catalogue); });

    // Statements are numbered from 1, so the third is reported as 3. The rest of the message comes
    // from the engine and differs between the two, so only the name of the table is looked for in
    // it.
    QVERIFY2(message.startsWith(QStringLiteral("Statement 3 of the catalogue failed: ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("nincsilyen")), qPrintable(message));
    // The publisher and the author inserted before the failure must be gone again.
    QCOMPARE(registerRows(program), QStringList());
}

void SampleCatalogueTest::unreadableCatalogueTouchesNoDatabase()
{
    ProgramFixture program(Engine::Sqlite);
    const QString missing = program.aliases().path(QStringLiteral("no-such-catalogue.sql"));

    QCOMPARE(failureOf([&] { sample::loadCatalogue(missing); }),
             QStringLiteral("Cannot read the catalogue '%1': No such file or directory").arg(missing));
    // The file would exist if the loader had opened the database before reading the catalogue, so
    // reading has to come first. SQLite makes this visible as a file that is there or not.
    QVERIFY(!QFile::exists(program.aliases().path(QStringLiteral("vendira.sqlite"))));
}

// As a librarian runs it: no alias file, so the embedded database, which is not
// there yet; a second run finds the rows of the first and leaves the file alone.
void SampleCatalogueTest::commandLoadsOnceIntoNewEmbeddedDatabase()
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An alias file named in the environment of whoever runs the tests would lead the command to
    // another database. The folders set below keep its data and settings inside the temporary
    // home.
    environment.remove(QStringLiteral("VENDIRA_ALIASES"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    const QString database = home.filePath(QStringLiteral("data/vendira/vendira.sqlite"));
    // True for any normal exit, whatever its code, because the second run is meant to end with 1.
    // The process is passed in so that the caller can read its output afterwards.
    const auto run = [&environment](QProcess& command) {
        command.setProcessEnvironment(environment);
        command.start(QStringLiteral(VENDIRA_LOADSAMPLE), QStringList());
        return command.waitForFinished(60000) && command.exitStatus() == QProcess::NormalExit;
    };

    QProcess first;
    QVERIFY(run(first));
    QCOMPARE(first.exitCode(), 0);
    QVERIFY2(first.readAllStandardOutput().startsWith("Loaded the sample catalogue into " + database.toUtf8() + ": "),
             first.readAllStandardError().constData());
    // Taken after the first run has ended. The check that it is not empty shows that the file was
    // there and readable, without which the last comparison could pass on two empty hashes.
    const QByteArray loaded = fileHash(database);
    QVERIFY(!loaded.isEmpty());

    QProcess second;
    QVERIFY(run(second));
    QCOMPARE(second.exitCode(), 1);
    const QString refusal = QString::fromUtf8(second.readAllStandardError());
    QVERIFY2(refusal.startsWith(QStringLiteral("The register in %1 already holds data (").arg(database)),
             qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("nothing was changed")), qPrintable(refusal));
    // Compares the whole file, which is stricter than comparing rows: a refused run may not write
    // to the database at all.
    QCOMPARE(fileHash(database), loaded);
}

QTEST_MAIN(SampleCatalogueTest)
#include "tst_samplecatalogue.moc"
