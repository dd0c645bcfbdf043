// The command a librarian or an administrator runs: what it prints, what it stores,
// and the exit status a script reads, on both engines.

#include "programfixture.h"

#include <QProcess>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

struct Run {
    // No status of the tool is -1, so a Run never filled in cannot pass for a result.
    int status = -1;
    QString out;
    QString err;
};

// Runs the real program as a process of its own and gives its exit status and both outputs.
// Standard output and error stay apart, so a test can require that one of them is empty.
Run runTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(VENDIRA_IMPORT), arguments);
    // An exit code means something only after a normal exit, so a crash ends the test run here, as
    // does a tool still running after 60 seconds.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        qFatal("vendira-import did not finish");
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// Compared whole in two places: on standard output with status 0 for --help, and on standard error
// with status 2 for wrong arguments.
const QString usage = QStringLiteral(
    "Használat: vendira-import [--yes] FÁJL\n"
    "Könyveket tölt be egy táblázatból (CSV) a program nyilvántartásába. Kiírja, mit\n"
    "töltene be; csak a --yes kapcsolóval tölti be a jó sorokat, egyetlen tranzakcióban.\n"
    "Kilépési kód: 0 betöltve; 1 nincs betölthető könyv; 2 hiba, semmi sem került be;\n"
    "3 csak előnézet (--yes nélkül), semmi sem került be.\n");

const QString preview = QStringLiteral("Kódolás: Windows-1250, elválasztó: pontosvessző.\n"
                                       "Betölthető könyvek: 2.\n"
                                       "Új szerzők (1):\n"
                                       "    Őrkény István\n"
                                       "Hibás sorok, nem töltődnek be (1):\n"
                                       "    4. sor, cím: nincs cím\n");

} // namespace

class ImportToolTest : public QObject {
    Q_OBJECT

private:
    std::optional<ProgramFixture> m_program;
    std::optional<QTemporaryDir> m_folder;

    // Writes the file that the tool is to read and gives its path. The accented name also tries
    // how the path gets through the command line. A second call in the same test replaces the
    // file.
    QString file(const QByteArray& bytes)
    {
        const QString path = m_folder->filePath(QStringLiteral("katalógus.csv"));
        QFile out(path);
        // A short write counts as a failure too, as the tool would then be judged on a file that
        // the test did not mean.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QStringList books()
    {
        return m_program->rows(QStringLiteral("select * from tkonyvek"), {"cim", "szerzo", "szerzo2", "kiado"});
    }

private Q_SLOTS:
    void initTestCase_data() { testdb::addEngineRows(); }

    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        m_folder.emplace();
        // The alias file the tool reads is the fixture's, through VENDIRA_ALIASES.
        m_program.emplace(engine);
        // Author 1 has a name close to the one in the file but not equal to it, so Őrkény István
        // must still be new and become author 2.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Örkény', '', '')"));
    }

    void cleanup()
    {
        m_program.reset();
        m_folder.reset();
    }

    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void previewsAndImportsWithYes()
    {
        // Windows-1250: "Őrkény István" and "Egyperces novellák".
        const QString path = file("c\xEDm;szerz\xF5\r\nEgyperces novell\xE1k;\xD5rk\xE9ny Istv\xE1n\r\n"
                                  "T\xF3t\xE9k;\xD5rk\xE9ny Istv\xE1n\r\n;\xD5rk\xE9ny Istv\xE1n\r\n");

        // The run without --yes comes first: it finds the new author, and as it stores nothing,
        // the second run must find him new again.
        const Run looked = runTool({path});
        QCOMPARE(looked.status, 3);
        QCOMPARE(looked.out,
                 preview + "Semmi sem került a nyilvántartásba; a betöltéshez futtassa újra a --yes kapcsolóval.\n");
        QCOMPARE(looked.err, QString());
        QCOMPARE(books(), QStringList());

        // The same file once more, now stored; the preview is printed before the result.
        const Run stored = runTool({QStringLiteral("--yes"), path});
        QCOMPARE(stored.status, 0);
        QCOMPARE(stored.out, preview + "2 könyv betöltve, 1 új szerzővel és 0 új kiadóval.\n");
        QCOMPARE(stored.err, QString());
        // Both books share the one added author, number 2, with -1 for no second author and 0 for
        // no publisher.
        QCOMPARE(books(), (QStringList{"Egyperces novellák|2|-1|0", "Tóték|2|-1|0"}));
    }

    void reportsWhatCannotBeDone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // Nothing to store is no error: the findings go to standard output, standard error stays
        // empty and the status is 1, not 2.
        QTest::newRow("only bad rows")
            << QByteArray("cím;év\n;1990\n") << QStringList{"--yes"} << 1
            << "Kódolás: UTF-8, elválasztó: pontosvessző.\nBetölthető könyvek: 0.\n"
               "Hibás sorok, nem töltődnek be (1):\n    2. sor, cím: nincs cím\n"
               "Nincs betölthető könyv; semmi sem került a nyilvántartásba.\n"
            << QString();
        QTest::newRow("empty file") << QByteArray() << QStringList{"--yes"} << 2 << QString() << "A fájl üres.\n";
        // The length is given because the bytes hold a zero, where a plain C string would end.
        QTest::newRow("not text") << QByteArray("PK\x03\x04\x14\x00", 6) << QStringList{"--yes"} << 2 << QString()
                                  << "A fájl nem szöveg, így nem CSV-fájl; a táblázatot CSV-ként kell menteni.\n";
        // The empty argument is only a mark that makes the list two long. The test takes it out,
        // so the tool gets --yes and no file.
        QTest::newRow("no file named") << QByteArray() << QStringList{"--yes", ""} << 2 << QString() << usage;
        QTest::newRow("an unknown option") << QByteArray() << QStringList{"--force", "x.csv"} << 2 << QString() << usage;
    }

    void reportsWhatCannotBeDone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString path = file(bytes);
        // A row with a single argument gets the path of its file added. A longer one is used as it
        // stands, without its empty mark.
        if (arguments.size() == 1)
            arguments.append(path);
        else
            arguments.removeAll(QString());
        const Run run = runTool(arguments);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
        // Holds for each row, whatever the status: none of these runs may leave a book behind.
        QCOMPARE(books(), QStringList());
    }

    void missingFileFails()
    {
        // The folder is new for each test and nothing was written into it, so the file cannot
        // exist.
        const Run run = runTool({QStringLiteral("--yes"), m_folder->filePath(QStringLiteral("nincs.csv"))});
        QCOMPARE(run.status, 2);
        // Only the beginning is fixed here; the reason that follows is left open.
        QVERIFY2(run.err.startsWith(QStringLiteral("Nem sikerült megnyitni: ")), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    void helpTellsTheStatuses()
    {
        const Run run = runTool({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        // Help that was asked for goes to standard output, where a wrong command line puts the
        // same text on standard error.
        QCOMPARE(run.out, usage);
    }
};

QTEST_MAIN(ImportToolTest)
#include "tst_importtool.moc"
