// The PostgreSQL register as an administrator makes it, with vendira-admin, in a
// database of its own on the test server: made a second time it keeps the rows and the
// ids, and the program's tables answer as before; an older register brought up to date
// the same way gets what it lacked.

#include "testdatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Holds what one finished command left behind, for psql and vendira-admin alike. A default-made
// value stands for a command that did not start or did not end in time: its exit code of -1 fails
// every check against 0, and both texts are empty.
struct Psql {
    int exitCode = -1;
    QString output;
    QString errors;
};

} // namespace

class PostgresSchemaTest : public QObject {
    Q_OBJECT

private:
    // Name of the one database the running test owns. init() sets it, useOldRegister() replaces it
    // and cleanup() drops whatever it names at the end.
    QString m_database;

    // psql as ulmara over TCP, stopping at the first error; rows unaligned, "|" between columns.
    Psql psql(const QStringList& arguments) const
    {
        QProcess command;
        // -X keeps a personal psqlrc from changing the output, and -q suppresses command tags such
        // as "INSERT 0 2", so that a successful insert prints nothing. -A and -t leave bare rows
        // without padding, headings or a row count, which rows() can split as they are.
        const QStringList connection{"-X", "-q",
                                     "-A", "-t",
                                     "-v", "ON_ERROR_STOP=1",
                                     "-h", testdb::postgresHost(),
                                     "-p", QString::number(testdb::postgresPort()),
                                     "-U", "ulmara",
                                     "-d", m_database};
        command.start(QStringLiteral("psql"), connection + arguments);
        // False both when the time runs out and when psql could not be started. The early return
        // destroys the QProcess, which kills a psql still running.
        if (!command.waitForFinished(60000))
            return {};
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned
        // into -1. Trimming takes off the newline after the last row, which would otherwise become
        // an extra empty row when split.
        return {command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1,
                QString::fromUtf8(command.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(command.readAllStandardError())};
    }

    // vendira-admin migrate as the database's owner.
    Psql loadSchema() const
    {
        QProcess command;
        // VENDIRA_ADMIN has to be defined as a string literal by the build, since QStringLiteral
        // accepts nothing else. Host, port and user are the same as in psql(), so both commands
        // work on the same database with the same role.
        command.start(QStringLiteral(VENDIRA_ADMIN),
                      {"migrate", "--postgresql", m_database, "--host", testdb::postgresHost(), "--port",
                       QString::number(testdb::postgresPort()), "--user", "ulmara"});
        if (!command.waitForFinished(60000))
            return {};
        // Read the same way as in psql(): a crash counts as -1, so a check for exit code 0 covers
        // crashes, timeouts and errors reported by the command itself.
        return {command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1,
                QString::fromUtf8(command.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(command.readAllStandardError())};
    }

    // The test's database as the program's generation left it.
    void useOldRegister(const QString& generation)
    {
        // The database made by init() has to go before the name is overwritten, because cleanup()
        // knows only the name held at the end and would leave the first one on the server.
        testdb::dropPostgresDatabase(m_database);
        m_database = testdb::makeOldPostgresRegister(generation);
    }

    // The rows a statement gives, or the failure as the only row.
    QStringList rows(const QString& statement) const
    {
        const Psql result = psql({QStringLiteral("-c"), statement});
        // The error text takes the place of the rows, so a comparison with the expected list fails
        // and prints the server's message. For a statement expected to give nothing, one "failed:
        // ..." row is enough to differ from the empty list.
        if (result.exitCode != 0)
            return {QStringLiteral("failed: ") + result.errors.trimmed()};
        // Splitting an empty string gives a list of one empty string, so empty output is turned
        // into an empty list first. "1|Móra\n2|Magvető" becomes two rows, and an insert, update or
        // delete that succeeds becomes none.
        return result.output.isEmpty() ? QStringList() : result.output.split(u'\n');
    }

private Q_SLOTS:
    void initTestCase()
    {
        VENDIRA_REQUIRE_POSTGRES();
        // A failure in initTestCase() keeps Qt Test from running any test function, so a missing
        // psql is reported once here and not as a failed comparison in each test.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("psql")).isEmpty(), "psql is not installed");
        // The first register on the server makes the group roles the fixtures name.
        testdb::emptyPostgresDatabase();
    }

    // Qt Test calls this before each test function and again before each row of a data table, so
    // no case sees rows or ids left by another.
    void init() { m_database = testdb::makeOldPostgresRegister({}); }

    // Runs after a failed check too, since QCOMPARE and QVERIFY only return from the test
    // function. The name is empty if no database was made, and then there is nothing to drop.
    void cleanup()
    {
        if (!m_database.isEmpty())
            testdb::dropPostgresDatabase(m_database);
    }

    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void loadsTwiceKeepingRowsAndIds();
    void changeLogMigrationRunsTwice();
    void stockMigrationRunsTwice();
    void tablesAnswerTheProgramsStatements_data();
    void tablesAnswerTheProgramsStatements();
};

// Works by inserting on both sides of the second load. The third publisher must get id 3: a table
// made anew would have lost the first two rows, and a restarted numbering would not go on from 2.
void PostgresSchemaTest::loadsTwiceKeepingRowsAndIds()
{
    const Psql first = loadSchema();
    QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
    QCOMPARE(rows(QStringLiteral("insert into kiado (kiadnev) values ('Móra'), ('Magvető')")), QStringList());

    const Psql second = loadSchema();
    QVERIFY2(second.exitCode == 0, qPrintable(second.errors));
    QCOMPARE(rows(QStringLiteral("insert into kiado (kiadnev) values ('Európa')")), QStringList());

    QCOMPARE(rows(QStringLiteral("Select * from kiado")), (QStringList{"1|Móra", "2|Magvető", "3|Európa"}));
    // The list is exact, so a table or view added to or removed from the schema has to be changed
    // here as well. A view such as kiado stands beside the table kiado_adat that holds its rows.
    QCOMPARE(rows(QStringLiteral("select table_name, table_type from information_schema.tables "
                                 "where table_schema = 'public' order by table_name")),
             (QStringList{"kiado|VIEW",
                          "kiado_adat|BASE TABLE",
                          "tadatkiadasok|BASE TABLE",
                          "tadattorlesek|BASE TABLE",
                          "tagok|VIEW",
                          "tagok_adat|BASE TABLE",
                          "tallapot_elozmeny|BASE TABLE",
                          "tellenorzes|BASE TABLE",
                          "tellenorzes_latott|BASE TABLE",
                          "telojegyzes|BASE TABLE",
                          "telozmeny_anonimizalasok|BASE TABLE",
                          "telozmeny_jelek|BASE TABLE",
                          "tertesitesek|BASE TABLE",
                          "thelybenhasznalat|BASE TABLE",
                          "tkiallitasi_kolcsonzes|BASE TABLE",
                          "tkiallitasi_peldanyok|VIEW",
                          "tkiallitasi_tetel|BASE TABLE",
                          "tkolcsonzes|VIEW",
                          "tkolcsonzes_adat|BASE TABLE",
                          "tkolcsonzes_elozmeny|BASE TABLE",
                          "tkolcsonzes_peldanyok|VIEW",
                          "tkonyvek|VIEW",
                          "tkonyvek_adat|BASE TABLE",
                          "tleltariszamok|BASE TABLE",
                          "tmegujitasok|BASE TABLE",
                          "tnaplo|BASE TABLE",
                          "tpartner|BASE TABLE",
                          "tpeldany|VIEW",
                          "tpeldany_adat|BASE TABLE",
                          "tpeldany_szamlalo|BASE TABLE",
                          "tproveniencia|BASE TABLE",
                          "trestauralas|BASE TABLE",
                          "tszerzo|VIEW",
                          "tszerzo_adat|BASE TABLE",
                          "ttargyszavak|BASE TABLE",
                          "ttorlesijegyzek|BASE TABLE",
                          "ttorlesijegyzek_tetel|BASE TABLE",
                          "ttovabbiszerzok|BASE TABLE",
                          "tverzio|BASE TABLE"}));
    // Exactly one row is expected, so the second load must not add another counter row. It still
    // reads 0 because this test adds no copies.
    QCOMPARE(rows(QStringLiteral("select utolso from tpeldany_szamlalo")), QStringList{"0"});
}

// A register made before the change log gets it from the migration, run twice as an
// administrator may; its rows and ids stay, and every change is logged from then on.
void PostgresSchemaTest::changeLogMigrationRunsTwice()
{
    // Replaces the database from init() with the older generation. The publisher is inserted
    // before the migration, so its row and its id 1 come from the old tables.
    useOldRegister(QStringLiteral("elozmeny"));
    QCOMPARE(rows(QStringLiteral("insert into kiado (kiadnev) values ('Móra')")), QStringList());

    for (int run = 0; run < 2; ++run) {
        const Psql migration = loadSchema();
        QVERIFY2(migration.exitCode == 0, qPrintable(migration.errors));
    }
    // The first change after the migration, made through the name kiado as before. It is the one
    // change the log is expected to hold.
    QCOMPARE(rows(QStringLiteral("update kiado set kiadnev = 'Móra Ferenc' where kiadazon = 1")), QStringList());
    QCOMPARE(rows(QStringLiteral("select kiadazon, kiadnev from kiado")), QStringList{"1|Móra Ferenc"});
    // valtozasok is read as a JSON array: ->0 takes its first entry and ->>'uj' that entry's new
    // value as text. A single row is expected, so neither the insert made before the migration nor
    // the two migration runs may appear in the log, and the update may be logged only once.
    QCOMPARE(rows(QStringLiteral("select felhasznalo, tabla, azon, muvelet, valtozasok::json->0->>'uj' from tnaplo")),
             QStringList{"ulmara|kiado|1|módosítás|Móra Ferenc"});
}

// A register made before stock checks and withdrawals gets them from the migration,
// run twice as an administrator may, with their changes logged.
void PostgresSchemaTest::stockMigrationRunsTwice()
{
    useOldRegister(QStringLiteral("peldany"));
    for (int run = 0; run < 2; ++run) {
        const Psql migration = loadSchema();
        QVERIFY2(migration.exitCode == 0, qPrintable(migration.errors));
    }
    // lezarva is left out on purpose of the column list, so the 0 read back below has to come from
    // the table's default.
    QCOMPARE(rows(QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2027, 1, '2027-01-05')")),
             QStringList());
    QCOMPARE(rows(QStringLiteral("select ev, sorszam, datum, lezarva from ttorlesijegyzek")),
             QStringList{"2027|1|2027-01-05|0"});
    // An insert is logged as felvétel, where the update in changeLogMigrationRunsTwice() is logged
    // as módosítás. The filter keeps log rows of other tables out of the comparison.
    QCOMPARE(rows(QStringLiteral("select tabla, muvelet from tnaplo where tabla = 'ttorlesijegyzek'")),
             QStringList{"ttorlesijegyzek|felvétel"});
}

// Each table through its view, after the schema was loaded twice: rows inserted
// without ids, a change that keeps the changed row in its place, a delete.
void PostgresSchemaTest::tablesAnswerTheProgramsStatements_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("expected");

    // Each case inserts three rows, changes id 1 and deletes id 2, which leaves ids 1 and 3 in
    // that order. The selects have no order by, while PostgreSQL stores an updated row as a new
    // version that a plain scan may return after row 3, so the order expected here is asked of the
    // view.
    QTest::newRow("tkonyvek") << QStringLiteral("insert into tkonyvek (szerzo,szerzo2,cim,kiado,kiadev,leiras) values "
                                                "(1, -1, 'Egri csillagok', 1, 1901, ''), (1, -1, 'Vuk', 1, 1965, ''), "
                                                "(2, 1, 'Abigél', 2, 1970, '')")
                              << QStringLiteral("Update tkonyvek set cim='Tüskevár', kiadev=1957 where konyvazon=1")
                              << QStringLiteral("Delete from tkonyvek where konyvazon=2")
                              << QStringLiteral("Select cim,szerzo,szerzo2,kiado,kiadev,konyvazon from tkonyvek")
                              << QStringList{"Tüskevár|1|-1|1|1957|1", "Abigél|2|1|2|1970|3"};
    // Select * fixes the order of the view's columns as well: id, name, birth, nationality. Birth
    // is free text, so a bare year can be replaced by a written-out date.
    QTest::newRow("tszerzo") << QStringLiteral(
        "INSERT INTO tszerzo (nev,szul,nemzetisege) VALUES ('Jókai Mór','1825','magyar'), "
        "('Arany János','1817','magyar'), ('Petőfi Sándor','1823','magyar')")
                             << QStringLiteral("Update tszerzo set szul='1825. február 18.' where szerzoazon=1")
                             << QStringLiteral("Delete from tszerzo where szerzoazon=2")
                             << QStringLiteral("Select * from tszerzo")
                             << QStringList{"1|Jókai Mór|1825. február 18.|magyar", "3|Petőfi Sándor|1823|magyar"};
    QTest::newRow("kiado") << QStringLiteral("INSERT INTO kiado (kiadnev) VALUES ('Móra'), ('Magvető'), ('Európa')")
                           << QStringLiteral("Update kiado set kiadnev='Móra Ferenc' where kiadazon=1")
                           << QStringLiteral("Delete from kiado where kiadazon=2")
                           << QStringLiteral("Select * from kiado") << QStringList{"1|Móra Ferenc", "3|Európa"};
    // The insert names five columns, and the bars at the end of each expected row are the view's
    // further ones. psql prints null and an empty text alike as nothing, so the two are not told
    // apart here. A column added to the view adds a bar to both rows.
    QTest::newRow("tagok") << QStringLiteral(
        "INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam) VALUES "
        "('Kiss Anna','Nagy Éva','Szentendre','06 26 1','111111AA'), ('Tóth Ede','','','',''), "
        "('Varga Péter','','','','')")
                           << QStringLiteral("Update tagok set telszam='06 26 2' where tagazon=1")
                           << QStringLiteral("Delete from tagok where tagazon=2")
                           << QStringLiteral("Select * from tagok")
                           << QStringList{"1|Kiss Anna|Nagy Éva|Szentendre|06 26 2|111111AA|||||||||||",
                                          "3|Varga Péter|||||||||||||||"};
    // The case inserts no member or book of its own, so the view has to take loans by their
    // numbers alone. Loan 1 goes from book 1 to book 3 and reads "1|3|1" as member, book, loan.
    QTest::newRow("tkolcsonzes") << QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (1,1), (1,2), (2,1)")
                                 << QStringLiteral("update tkolcsonzes set konyv=3 where kolcsazon=1")
                                 << QStringLiteral("Delete from tkolcsonzes where kolcsazon=2")
                                 << QStringLiteral("Select tag,konyv,kolcsazon from tkolcsonzes")
                                 << QStringList{"1|3|1", "2|1|3"};
    // Copy 3 was given no shelf mark and no price, so both are empty between the bars in
    // "2|3||egyéb||3".
    QTest::newRow("tpeldany") << QStringLiteral(
        "Insert into tpeldany (konyv,leltariszam,forras) values (1,1,'vétel'), (1,2,'csere'), (2,3,'egyéb')")
                              << QStringLiteral("update tpeldany set jelzet='A 1', ar=1200 where peldanyazon=1")
                              << QStringLiteral("Delete from tpeldany where peldanyazon=2")
                              << QStringLiteral("Select konyv,leltariszam,jelzet,forras,ar,peldanyazon from tpeldany")
                              << QStringList{"1|1|A 1|vétel|1200|1", "2|3||egyéb||3"};
}

void PostgresSchemaTest::tablesAnswerTheProgramsStatements()
{
    QFETCH(QString, insert);
    QFETCH(QString, update);
    QFETCH(QString, remove);
    QFETCH(QString, select);
    QFETCH(QStringList, expected);
    for (int load = 0; load < 2; ++load)
        QCOMPARE(loadSchema().exitCode, 0);
    // The name of the data row doubles as the name of the view, so each row added to the table
    // must be named exactly like a view that has a matching _adat table.
    const QString table = QString::fromLatin1(QTest::currentDataTag());
    // Truncate works on tables and not on views, hence the _adat name. Restarting the identity
    // makes the three inserted rows 1, 2 and 3, the ids that the update, the delete and the
    // expected rows are written for.
    QCOMPARE(rows(QStringLiteral("truncate %1_adat restart identity").arg(table)), QStringList());

    QCOMPARE(rows(insert), QStringList());
    QCOMPARE(rows(update), QStringList());
    QCOMPARE(rows(remove), QStringList());
    QCOMPARE(rows(select), expected);
}

QTEST_MAIN(PostgresSchemaTest)
#include "tst_pgschema.moc"
