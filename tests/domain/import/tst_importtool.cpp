// The command a librarian or an administrator runs: the register it names first, what
// it prints, what it stores, and the exit status a script reads, on both engines; and
// a run by another account, whose own register does not exist, that makes nothing.

#include "programfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

#include <pwd.h>
#include <unistd.h>

using testdb::Engine;

namespace {

// What one finished run leaves behind. The -1 is no status a normally exited process reports, so a
// Run that was never filled in cannot pass a check for 0 to 4.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Run as the test runs, or through a command that runs it as another account.
Run runTool(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
            const QStringList& asAnother = {}, const QString& program = QStringLiteral(VENDIRA_IMPORT),
            const QString& workingFolder = QString())
{
    // The call blocks until the tool has ended, so a test can look into the register right after
    // it without racing a process that is still writing.
    QProcess tool;
    tool.setProcessEnvironment(environment);
    // Without a folder given, the tool inherits the test's own working folder.
    if (!workingFolder.isEmpty())
        tool.setWorkingDirectory(workingFolder);
    // The first entry of asAnother is the command to start and the rest are its leading arguments;
    // the tool's path and its arguments follow. In anotherAccountIsRefused this gives: runuser -u
    // nobody -- tool --yes list.
    if (asAnother.isEmpty())
        tool.start(program, arguments);
    else
        tool.start(asAnother.front(), asAnother.mid(1) + QStringList{program} + arguments);
    // A tool that cannot be started, runs longer than 60 seconds or crashes has no exit status
    // worth comparing. qFatal then ends the whole test program, since a helper that returns a
    // value cannot use QVERIFY.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        qFatal("vendira-import did not finish");
    // Both streams are decoded as UTF-8, so the tool's accented output can be compared with the
    // literals in this file whatever the encoding of the list it read.
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// Compared whole, character for character: on standard output for --help and on standard error for
// arguments that make no sense. reportsWhatCannotBeDone also tells a usage error from other
// failures by equality with this text, so a changed wording of the help must be changed here too.
const QString usage =
    QStringLiteral("Használat: vendira-import [--yes] [--new-copies] [--join-similar] [--marc]\n"
                   "[--register NYILVÁNTARTÁS | --aliases ALIASFÁJL] FÁJL\n"
                   "Könyveket tölt be egy táblázatból (CSV) a program nyilvántartásába: annak a\n"
                   "felhasználónak a nyilvántartásába, aki futtatja, vagy a --register kapcsolóval\n"
                   "megnevezett SQLite-fájlba, illetve a --aliases kapcsolóval megnevezett alias-fájl\n"
                   "_vendira nyilvántartásába. Először kiírja a nyilvántartást, aztán hogy mit töltene be;\n"
                   "csak a --yes kapcsolóval tölti be a jó sorokat, egyetlen tranzakcióban. Egy könyv\n"
                   "sorát, amely már a nyilvántartásban van, kihagyja; a --new-copies kapcsolóval a\n"
                   "könyv új példányaként tölti be. A --join-similar kapcsolóval a nyilvántartásbelihez\n"
                   "hasonló szerző- és kiadóneveket (Osiris Kiadó – Osiris) a meglévőként tölti be.\n"
                   "A --marc kapcsolóval a FÁJL MARC 21 rekordokat tartalmaz (ISO 2709 vagy MARCXML):\n"
                   "a rekordok teljes leírásukkal, a 852-es és 952-es mezők példányaival töltődnek be;\n"
                   "a hibás rekordokat sorszámuk és 001-es mezőjük nevezi meg.\n"
                   "Kilépési kód: 0 betöltve; 1 nincs betölthető könyv; 2 hiba, semmi sem került be;\n"
                   "3 csak előnézet (--yes nélkül), semmi sem került be; 4 a nyilvántartás nem létezik,\n"
                   "semmi sem jött létre.\n");

// A temporary folder every account may enter and read; the folders above it are the
// system's temporary folder's, whatever the checkout's are.
std::optional<QTemporaryDir> folderOpenToAll()
{
    // std::in_place makes the folder at once; a plain std::optional would start out empty.
    std::optional<QTemporaryDir> folder(std::in_place);
    // QTemporaryDir gives access to the owner alone. Others need read and execute permission to
    // enter the folder and open what is in it; writing stays with the owner.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    // Failure is passed on as an empty optional, which the caller turns into a failed test.
    if (!folder->isValid() || !QFile::setPermissions(folder->path(), open))
        return std::nullopt;
    // The folder is deleted with the object returned, so the caller must keep it for as long as
    // the other account uses the files inside.
    return folder;
}

// Whether the account the command runs as can run the program at all.
bool reaches(const QStringList& asAnother, const QString& program)
{
    // The question is put to the system as that account, by running "test -x" through the same
    // command that will run the tool. This takes in each folder on the way to the file, which the
    // file's own permission bits would not show.
    QProcess probe;
    probe.start(asAnother.front(),
                asAnother.mid(1) + QStringList{QStringLiteral("test"), QStringLiteral("-x"), program});
    // A probe that does not start, does not finish in time, crashes or exits with anything but 0
    // counts as no, and the caller then skips its test instead of failing it.
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// The end of every refusal that refusesARegisterThatDoesNotExist checks. It begins with a space
// because it follows another sentence on the same line.
const QString nothingMade = QStringLiteral(" Semmi sem jött létre, és semmi sem került nyilvántartásba.\n");

// The environment of an account whose home holds nothing of the program: no alias
// file, no register.
QProcessEnvironment anotherHome(const QString& home)
{
    // Starts from the whole environment of the test, so that the tool still finds what it needs to
    // run, and changes only what decides where a register is looked for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Left in place, these would outweigh HOME: VENDIRA_ALIASES leads to the fixture's register,
    // and XDG_DATA_HOME replaces the .local/share below the home folder.
    for (const char* name : {"VENDIRA_ALIASES", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// The effective account's name, as the refusal message is expected to print it.
QString accountName()
{
    // getpwuid returns a pointer into storage that a later call may overwrite, so the name is
    // copied out at once. An account without an entry gives null, and the name is then empty.
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

// The part that both runs of previewsAndImportsWithYes print between the register's line and the
// closing sentence. Rows are counted with the header as row 1, so the row without a title, third
// after the header, is row 4. The author stands in three rows of the list but is listed once.
const QString preview = QStringLiteral("Kódolás: Windows-1250, elválasztó: pontosvessző.\n"
                                       "Betölthető könyvek: 2.\n"
                                       "Új szerzők (1):\n"
                                       "    Őrkény István\n"
                                       "Hibás sorok, nem töltődnek be (1):\n"
                                       "    4. sor, cím: nincs cím\n");

} // namespace

// Qt Test runs each private slot as a test, once for each engine row and, where a slot has a _data
// partner, once for each of its rows as well. init and cleanup surround every such run, so no test
// sees books stored by another.
class ImportToolTest : public QObject {
    Q_OBJECT

private:
    // The test object lives as long as the program, while these two must be new for each run; the
    // optionals let init build them and cleanup destroy them.
    std::optional<ProgramFixture> m_program;
    std::optional<QTemporaryDir> m_folder;

    // Writes the bytes as they are, so the caller chooses the encoding, and returns the path. The
    // name is fixed: a second call within one test overwrites the first list. The file is closed
    // on return, so the tool reads it complete.
    QString file(const QByteArray& bytes)
    {
        const QString path = m_folder->filePath(QStringLiteral("katalógus.csv"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The first line: the register of the fixture, as the alias file names it.
    QString registerLine()
    {
        // Fetches the engine of the current global row, so this can be called only while a test is
        // running.
        QFETCH_GLOBAL(Engine, engine);
        if (engine == Engine::Sqlite)
            return QStringLiteral("Nyilvántartás: %1\n")
                .arg(m_program->aliases().path(QStringLiteral("vendira.sqlite")));
        // The database is asked for its own name through the fixture's connection, so the expected
        // line follows whichever database the fixture uses.
        return QStringLiteral("Nyilvántartás: PostgreSQL-kiszolgáló %1:%2, adatbázis: %3\n")
            .arg(testdb::postgresHost())
            .arg(testdb::postgresPort())
            .arg(m_program->rows(QStringLiteral("select current_database() as nev"), {"nev"}).value(0));
    }

    // One string per book, its columns joined by "|". In "Tóték|1|-1|0" the author is number 1,
    // the one init inserts, and a newly made author is expected as 2; -1 and 0 are what a list
    // naming no second author and no publisher leaves.
    QStringList books()
    {
        return m_program->rows(QStringLiteral("select * from tkonyvek"), {"cim", "szerzo", "szerzo2", "kiado"});
    }

private Q_SLOTS:
    // Global rows: they multiply every test in the class, and QFETCH_GLOBAL reads them.
    void initTestCase_data() { testdb::addEngineRows(); }

    // Runs before each row of each test, and after the test's _data function, which therefore
    // cannot use the fixture or the folder.
    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        m_folder.emplace();
        // The alias file the tool reads is the fixture's, through VENDIRA_ALIASES.
        m_program.emplace(engine);
        // The one author known before any import. Tests rely on it being number 1: a list naming
        // "Örkény" must reuse it, and any other author must become number 2.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Örkény', '', '')"));
    }

    void cleanup()
    {
        // Taken down in the reverse order of init. Resetting an empty optional does nothing, so a
        // run that init left early needs no special case.
        m_program.reset();
        m_folder.reset();
    }

    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    // One list is run twice, first as a preview and then with --yes. The byte D5 is Ő in
    // Windows-1250 but Õ in Latin-1, so the expected author name also proves the encoding was
    // recognised. A hex escape swallows any hex digits after it; here each is followed by another
    // kind of character, and new text must keep to that or split the literal.
    void previewsAndImportsWithYes()
    {
        // Windows-1250: "Őrkény István" and "Egyperces novellák".
        const QString path = file("c\xEDm;szerz\xF5;p\xE9ld\xE1nysz\xE1m\r\n"
                                  "Egyperces novell\xE1k;\xD5rk\xE9ny Istv\xE1n;3\r\n"
                                  "T\xF3t\xE9k;\xD5rk\xE9ny Istv\xE1n;\r\n;\xD5rk\xE9ny Istv\xE1n;\r\n");

        // Without --yes the good rows are only announced, and status 3 tells a script that this
        // was a preview and not a success.
        const Run looked = runTool({path});
        QCOMPARE(looked.status, 3);
        QCOMPARE(looked.out,
                 registerLine() + preview
                     + "Semmi sem került a nyilvántartásba; a betöltéshez futtassa újra a --yes kapcsolóval.\n");
        QCOMPARE(looked.err, QString());
        // Checked between the two runs, since afterwards the stored books would hide anything the
        // preview had written.
        QCOMPARE(books(), QStringList());

        const Run stored = runTool({QStringLiteral("--yes"), path});
        QCOMPARE(stored.status, 0);
        QCOMPARE(stored.out,
                 registerLine() + preview + "2 könyv (4 példány) betöltve, 1 új szerzővel és 0 új kiadóval.\n");
        QCOMPARE(stored.err, QString());
        QCOMPARE(books(), (QStringList{"Egyperces novellák|2|-1|0", "Tóték|2|-1|0"}));
        // The third column of the list sets the number of copies: 3 for the first book, and an
        // empty cell counts as one. That makes the 3 + 1 = 4 copies of the closing sentence.
        QCOMPARE(m_program->rows(QStringLiteral("select k.cim, count(*) as n from tpeldany p join tkonyvek k on "
                                                "k.konyvazon=p.konyv group by k.cim order by k.cim"),
                                 {"cim", "n"}),
                 (QStringList{"Egyperces novellák|3", "Tóték|1"}));
    }

    // A row with a single argument has the path of its written file appended by the test. A row
    // with more is passed as it stands, apart from empty strings, which are dropped.
    void reportsWhatCannotBeDone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // "out" follows the register's line, where there is one.
        QTest::newRow("only bad rows") << QByteArray("cím;év\n;1990\n") << QStringList{"--yes"} << 1
                                       << "Kódolás: UTF-8, elválasztó: pontosvessző.\nBetölthető könyvek: 0.\n"
                                          "Hibás sorok, nem töltődnek be (1):\n    2. sor, cím: nincs cím\n"
                                          "Nincs betölthető könyv; semmi sem került a nyilvántartásba.\n"
                                       << QString();
        // The register is named before the file is read, so its line is still expected on standard
        // output here.
        QTest::newRow("empty file") << QByteArray() << QStringList{"--yes"} << 2 << QString() << "A fájl üres.\n";
        // The option stands last, so nothing is left to be its value. As with the other usage
        // errors, standard output must stay empty, without even the register's line.
        QTest::newRow("an option without its value")
            << QByteArray() << QStringList{"--yes", "x.csv", "--register"} << 2 << QString() << usage;
        QTest::newRow("both a register and an alias file")
            << QByteArray() << QStringList{"--register", "a.sqlite", "--aliases", "a.ini", "x.csv"} << 2 << QString()
            << usage;
        // The length is given because the bytes end in a zero; taken as a C string, the array
        // would stop before it and hold 5 bytes instead of 6.
        QTest::newRow("not text") << QByteArray("PK\x03\x04\x14\x00", 6) << QStringList{"--yes"} << 2 << QString()
                                  << "A fájl nem szöveg, így nem CSV-fájl; a táblázatot CSV-ként kell menteni.\n";
        // The empty string only raises the count to two, so that no path is appended; it is then
        // removed and the tool receives --yes alone.
        QTest::newRow("no file named") << QByteArray() << QStringList{"--yes", ""} << 2 << QString() << usage;
        QTest::newRow("an unknown option")
            << QByteArray() << QStringList{"--force", "x.csv"} << 2 << QString() << usage;
    }

    void reportsWhatCannotBeDone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString path = file(bytes);
        // The number of arguments decides: {"--yes"} becomes {"--yes", path}, while {"--yes", ""}
        // becomes {"--yes"}.
        if (arguments.size() == 1)
            arguments.append(path);
        else
            arguments.removeAll(QString());
        const Run run = runTool(arguments);
        // Usage errors are found before a register is chosen, so the register's line is expected
        // only when standard error holds something other than the usage text.
        QCOMPARE(run.out, run.err == usage ? out : registerLine() + out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
        QCOMPARE(books(), QStringList());
    }

    // Only the start of the message is compared, as the rest depends on the path and the system.
    // The register is named even though the list cannot be opened.
    void missingFileFails()
    {
        const Run run = runTool({QStringLiteral("--yes"), m_folder->filePath(QStringLiteral("nincs.csv"))});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("Nem sikerült megnyitni: ")), qPrintable(run.err));
        QCOMPARE(run.out, registerLine());
    }

    // Run by an account other than the librarian's, or with no register named, the
    // tool names the register it would write and refuses it, making nothing there.
    void refusesARegisterThatDoesNotExist_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("said");

        // An empty option stands for a run that names no register. The placeholders in braces are
        // filled in by the test, because the temporary folder that the paths lie in is not there
        // yet when these rows are made.
        QTest::newRow("its own account's register")
            << QString()
            << QStringLiteral("Ez a(z) %1 felhasználó saját nyilvántartása volna, de "
                              "még nem létezik: {register}. A könyvtáros "
                              "nyilvántartásába az ő nevében futtatva tölthet be")
                   .arg(accountName());
        QTest::newRow("a register file named") << "--register"
                                               << "A megnevezett nyilvántartás nem létezik: {register}. Adja meg a "
                                                  "program nyilvántartását";
        QTest::newRow("an alias file's register")
            << "--aliases"
            << "Az alias-fájl ({aliases}) szerinti nyilvántartás még nem létezik: "
               "{register}. Javítsa az alias-fájlt";
    }

    void refusesARegisterThatDoesNotExist()
    {
        QFETCH(QString, option);
        QFETCH(QString, said);
        // The home exists but is empty, so anything the tool creates in it shows up in the check
        // at the end.
        const QString home = m_folder->filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        // Where the tool looks by default, with HOME as the only guide; the two named cases below
        // replace it.
        QString missing = home + QStringLiteral("/.local/share/vendira/vendira.sqlite");
        // --yes is given so that the refusal is tested where the tool would otherwise be allowed
        // to write.
        QStringList arguments{QStringLiteral("--yes"), file("cím\nA kőszívű ember fiai\n")};
        const QString aliases = m_folder->filePath(QStringLiteral("aliases.ini"));
        if (option == u"--register") {
            // The folder "nincs" does not exist either, so the test can also tell whether the tool
            // created the folder on the way to the file.
            missing = m_folder->filePath(QStringLiteral("nincs/vendira.sqlite"));
            arguments << option << missing;
        } else if (option == u"--aliases") {
            missing = m_folder->filePath(QStringLiteral("nincs/vendira.sqlite"));
            QFile out(aliases);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The alias file itself is valid and readable; only the register it points to is
            // missing.
            out.write(testdb::sqliteAliases(missing).toUtf8());
            out.close();
            arguments << option << aliases;
        }

        const Run run = runTool(arguments, anotherHome(home));

        QCOMPARE(run.status, 4);
        // The refused register is still named on standard output, as in a run that succeeds.
        QCOMPARE(run.out, QStringLiteral("Nyilvántartás: %1\n").arg(missing));
        said.replace(QLatin1String("{register}"), missing).replace(QLatin1String("{aliases}"), aliases);
        // The start and the end of the message are fixed; the words between them may change
        // without breaking this test.
        QVERIFY2(run.err.startsWith(said) && run.err.endsWith(nothingMade), qPrintable(run.err));
        QVERIFY(QDir(home).isEmpty());
        // Looks for the folder above the register, which would be left behind if the tool prepared
        // the path before refusing.
        QVERIFY(!QFileInfo::exists(QFileInfo(missing).path()));
        // The fixture's own register must be untouched too: the tool may not fall back on it when
        // the one it was led to is missing.
        QCOMPARE(books(), QStringList());
    }

    // Root, or any account but the librarian's, has no register of its own: the tool
    // names that account's and stores nothing.
    void anotherAccountIsRefused()
    {
        const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
        // Only root may switch accounts with runuser, so elsewhere the test is skipped and not
        // failed.
        if (::geteuid() != 0 || runuser.isEmpty())
            QSKIP("running as another account takes root and runuser");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Inherited, these would lead the other account to the register of the test or of the
        // account running it, and the tool would have no reason to refuse.
        environment.remove(QStringLiteral("VENDIRA_ALIASES"));
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        // The "--" ends runuser's own options; what follows is the command to run.
        const QStringList asNobody{runuser, QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};

        // The checkout may lie in a folder the other account cannot enter: it runs a
        // copy of the tool and reads a list of its own in a folder open to it.
        const std::optional<QTemporaryDir> reachable = folderOpenToAll();
        QVERIFY(reachable);
        const QString tool = reachable->filePath(QStringLiteral("vendira-import"));
        // QFile::copy carries the permissions over, so the copy stays executable.
        QVERIFY(QFile::copy(QStringLiteral(VENDIRA_IMPORT), tool));
        const QString list = reachable->filePath(QStringLiteral("katalógus.csv"));
        QVERIFY(QFile::copy(file("cím\nA kőszívű ember fiai\n"), list));
        // The copied list may have come with narrower permissions; the other account must be able
        // to read it, or the run would not test the register alone.
        QVERIFY(
            QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
        if (!reaches(asNobody, tool))
            QSKIP(qPrintable(QStringLiteral("nobody cannot run a tool in %1, above which some folder is closed to it")
                                 .arg(reachable->path())));

        // The working folder is set as well, since the test's own may be closed to the other
        // account.
        const Run run = runTool({QStringLiteral("--yes"), list}, environment, asNobody, tool, reachable->path());

        // runuser gives the tool the account's own home, as a login would.
        const QString ownRegister = QStringLiteral("/nonexistent/.local/share/vendira/vendira.sqlite");
        QCOMPARE(run.out, QStringLiteral("Nyilvántartás: %1\n").arg(ownRegister));
        QVERIFY2(run.err.startsWith(QStringLiteral("Ez a(z) nobody felhasználó saját nyilvántartása volna, de még nem "
                                                   "létezik: %1.")
                                        .arg(ownRegister)),
                 qPrintable(run.err));
        QCOMPARE(run.status, 4);
        QCOMPARE(books(), QStringList());
    }

    // The librarian's register named by an administrator who runs the tool in a home of
    // their own: through the alias file on either engine, by its file on SQLite.
    void namedRegisterTakesTheBooks_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("alias file") << "--aliases";
        QTest::newRow("register file") << "--register";
    }

    void namedRegisterTakesTheBooks()
    {
        QFETCH_GLOBAL(Engine, engine);
        QFETCH(QString, option);
        // PostgreSQL registers are reached through an alias file only, so this pair of engine and
        // option has nothing to test.
        if (option == u"--register" && engine == Engine::Postgres)
            QSKIP("a register's file is an SQLite register's");
        const QString home = m_folder->filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const QString named = option == u"--aliases" ? m_program->aliases().aliasFile()
                                                     : m_program->aliases().path(QStringLiteral("vendira.sqlite"));

        // The home is empty, so the register can be found only through the option. "Örkény" is
        // spelled exactly as init stored it, and the book is therefore expected with author 1.
        const Run run =
            runTool({QStringLiteral("--yes"), option, named, file("cím;szerző\nTóték;Örkény\n")}, anotherHome(home));

        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // The preview and the closing sentence follow, so only the beginning is compared.
        QVERIFY2(run.out.startsWith(registerLine()), qPrintable(run.out));
        QCOMPARE(books(), QStringList{"Tóték|1|-1|0"});
        // A successful run must not leave a register or settings in the administrator's home
        // either.
        QVERIFY(QDir(home).isEmpty());
    }

    // A name the preview lists as similar to the register's is the register's with
    // --join-similar, and a new one without it.
    void similarNamesJoinedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("join");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }

    void similarNamesJoinedOnlyWhenAsked()
    {
        QFETCH(bool, join);
        // The name differs from the stored "Örkény" in letter case alone, which is enough to be
        // similar but not the same.
        const QString path = file("cím;szerző\nTóték;ÖRKÉNY\n");
        const QStringList options = join ? QStringList{QStringLiteral("--yes"), QStringLiteral("--join-similar"), path}
                                         : QStringList{QStringLiteral("--yes"), path};

        const Run run = runTool(options);

        QCOMPARE(run.status, 0);
        // The similarity is reported either way; the added clause appears only when the names are
        // joined.
        const QString similar =
            QStringLiteral("Hasonló név a nyilvántartásban (1):\n    szerző: „ÖRKÉNY” ≈ „Örkény”%1\n")
                .arg(join ? QStringLiteral(", a meglévőként töltődik be") : QString());
        QVERIFY2(run.out.contains(similar), qPrintable(run.out));
        // Joined, the book gets the existing author 1; otherwise "ÖRKÉNY" is stored as a new
        // author, number 2.
        QCOMPARE(books(), QStringList{join ? QStringLiteral("Tóték|1|-1|0") : QStringLiteral("Tóték|2|-1|0")});
    }

    // The same list run twice: the second run finds every row in the register and
    // exits as having nothing to import, unless the rows are to be new copies.
    void sameFileTwiceImportsNothing()
    {
        // Both rows describe one book, since "kb. 1967" and "[1967]" are both read as 1967. The
        // first run therefore stores one book with two copies.
        const QString path = file("cím;szerző;év\nTóték;Örkény;kb. 1967\nTóték;Örkény;[1967]\n");
        QCOMPARE(runTool({QStringLiteral("--yes"), path}).status, 0);
        QCOMPARE(books(), QStringList{"Tóték|1|-1|0"});

        const Run again = runTool({QStringLiteral("--yes"), path});
        QCOMPARE(again.err, QString());
        // The uncertain years are listed even for rows that are skipped, and rows are again
        // numbered with the header as 1.
        QCOMPARE(again.out,
                 registerLine()
                     + "Kódolás: UTF-8, elválasztó: pontosvessző.\n"
                       "Betölthető könyvek: 0.\n"
                       "Már a nyilvántartásban, kihagyva (2):\n"
                       "    2. sor: Tóték\n"
                       "    3. sor: Tóték\n"
                       "Bizonytalan kiadási évek (2):\n"
                       "    2. sor: „kb. 1967” → 1967\n"
                       "    3. sor: „[1967]” → 1967\n"
                       "Nincs betölthető könyv; semmi sem került a nyilvántartásba.\n");
        QCOMPARE(again.status, 1);
        // Still the two copies of the first run, so skipping a row adds no copy to the book
        // either.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany"), {"n"}), QStringList{"2"});

        // With --new-copies the same two rows each add a copy to the book already there: no new
        // book, and 2 + 2 = 4 copies.
        const Run copies = runTool({QStringLiteral("--new-copies"), QStringLiteral("--yes"), path});
        QCOMPARE(copies.err, QString());
        QVERIFY2(copies.out.endsWith(QStringLiteral("0 könyv betöltve, 0 új szerzővel és 0 új kiadóval. Meglévő "
                                                    "könyvekhez 2 új példány került.\n")),
                 qPrintable(copies.out));
        QCOMPARE(copies.status, 0);
        QCOMPARE(books(), QStringList{"Tóték|1|-1|0"});
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany"), {"n"}), QStringList{"4"});
    }

    // Help that was asked for is a success: status 0 and the text on standard output. The same
    // text after wrong arguments goes to standard error with status 2.
    void helpTellsTheStatuses()
    {
        const Run run = runTool({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, usage);
    }
};

// Supplies main, which runs the slots above. The class is declared in a source file and not in a
// header, so the code moc generates for it has to be included after it.
QTEST_MAIN(ImportToolTest)
#include "tst_importtool.moc"
