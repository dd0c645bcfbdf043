/*
 * Seeds a register, starts the catalogue program on it and checks over HTTP what it finds,
 * escapes, withholds and refuses. A few cases go underneath: they run CatalogueServer inside the
 * test process, or send SQL over a reader's connection to see the register itself refuse. serve()
 * sets up the usual case in a fixed order, register, reader's login, rows, then the program, and
 * cleanup() takes it down in reverse. The expected texts rest on the ids that seed() gets by
 * inserting into an empty register, so "/konyv/1" is the first title in its list.
 */
#include "catalogueprocess.h"
#include "catalogueserver.h"
#include "testregister.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/database.h"
#include "db/query.h"
#include "readerlogin.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// A PostgreSQL role belongs to the server and not to one database, so it outlives the test's
// database and is found again by the next run.
const QString readerLogin = QStringLiteral("tst_katalogus");

// What no page may show: a member's name, mother's name, address, telephone and
// identity card number, and the partner an exhibition lent copies to.
const QStringList personalTexts{"Kovácsné Tímea",  "Bodnár Etelka", "Szegfű utca 17",
                                "+36 30 555 0199", "987654XY",      "Petőfi Irodalmi Múzeum"};

// Holds the characters that mean something in HTML. The test of escaping expects <, >, the double
// quote and & to be replaced and the apostrophes to stay.
const QString hostileTitle = QStringLiteral("<script>alert(\"x\")</script> & 'co'");

// A catalogue of a few titles and copies, a member, two of her loans and a copy on an
// exhibition.
void seed(TestRegister& reg)
{
    // The author and the publisher each become number 1, which the titles below refer to by that
    // number; this needs empty tables whose ids start again at 1.
    reg.execute({QStringLiteral("insert into tszerzo (nev) values ('Jókai Mór')")});
    reg.execute({QStringLiteral("insert into kiado (kiadnev) values ('Révai')")});
    const QStringList titles{"A kőszívű ember fiai", "Az arany ember", "Egy magyar nábob", hostileTitle};
    // Gives titles 1 to 4 the years 1869 to 1872, the hostile title being number 4.
    for (int index = 0; index < titles.size(); ++index) {
        reg.execute({QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                                    "(:cim, 1, -1, 1, :ev, 'regény')")},
                    {{"cim", titles[index]}, {"ev", 1869 + index}});
        // One copy for each title, so copy and title numbers agree; the loans below use one value
        // for both.
        reg.execute(
            {QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet) values (:konyv, :szam, 'J 12')")},
            {{"konyv", index + 1}, {"szam", index + 1}});
    }
    // Puts the first five personal texts into the register as member 1, so that a page has
    // something to give away.
    reg.execute({QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values (:nev, :anyja, "
                                ":cim, :tel, :szig)")},
                {{"nev", personalTexts[0]},
                 {"anyja", personalTexts[1]},
                 {"cim", personalTexts[2]},
                 {"tel", personalTexts[3]},
                 {"szig", personalTexts[4]}});
    // Copies 1 and 2 are lent on 2 January 2027 without a due date being written;
    // showsNoPersonalData() expects the page to show 1 February, 30 days on.
    for (int copy : {1, 2})
        reg.execute({QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany, kolcsdatum) values (1, :p, :p, "
                                    "'2027-01-02')")},
                    {{"p", copy}});
    reg.execute({QStringLiteral("insert into tkiallitasi_kolcsonzes (intezmeny, kiallitas, kiadva, hatarido) values "
                                "(:hol, 'Jókai', '2027-01-01', '2027-06-30')")},
                {{"hol", personalTexts[5]}});
    // Copy 3 goes to the exhibition and copy 4 stays free, so the record pages cover lent,
    // exhibited and available copies.
    reg.execute({QStringLiteral("insert into tkiallitasi_tetel (kolcsonzes, peldany) values (1, 3)")});
}

// Titles enough that a search of one letter, looked for in every one of them, takes
// far longer than a record's page.
void seedManyTitles(TestRegister& reg)
{
    // A recursive query makes the 150000 rows in one statement. Each title contains the letter
    // "a", as do the four of seed(), so a search for "a" finds 150004.
    reg.execute({QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, leiras) with recursive n(i) as (select 1 "
                                "union all select i + 1 from n where i < 150000) select 'Cím ' || i || ' a kertben "
                                "és a réten', 1, -1, 'leírás ' || i from n")});
}

QString sqliteFile(TestRegister& reg)
{
    return reg.aliases().path(QStringLiteral("register.sqlite"));
}

// Two equal digests around a request show that the register file was not changed by a single byte.
// A file that cannot be opened gives an empty digest.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void makeReaderLogin(const QString& database)
{
    // "create role" knows no "if not exists", hence the block. The group vendira_olvaso comes with
    // the register's schema, so the database must have been made before this runs.
    testdb::administer(database,
                       QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                                      "'%1') THEN CREATE ROLE %1 LOGIN IN ROLE vendira_olvaso; END IF; "
                                      "END $$")
                           .arg(readerLogin));
}

QString postgresAlias(const QString& database, const QString& user)
{
    // Turns the usual alias text into one called "katalogus" and appends the login, giving
    // "[katalogus]", the driver, host, port and database, then "user=tst_katalogus".
    return testdb::postgresAliases(database).replace(QStringLiteral("[_vendira]"), QStringLiteral("[katalogus]"))
        + QStringLiteral("user=%1\n").arg(user);
}

// The options that serve the register of the test on its engine: a file read alone,
// or the reading room's login.
QStringList serving(TestRegister& reg, Engine engine, const QString& database)
{
    // The database name plays no part for SQLite, so callers may pass an empty one.
    if (engine == Engine::Sqlite)
        return {QStringLiteral("--register"), sqliteFile(reg)};
    const QString aliases = reg.aliases().path(QStringLiteral("katalogus.ini"));
    QFile file(aliases);
    // The file is closed when this function returns, so its content is written out before the
    // program that reads it is started.
    if (!file.open(QIODevice::WriteOnly) || file.write(postgresAlias(database, readerLogin).toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(aliases));
    return {QStringLiteral("--aliases"), aliases, QStringLiteral("--alias"), QStringLiteral("katalogus")};
}

} // namespace

// Each private slot is a test case, fed by the slot of the same name with "_data" where there is
// one. cleanup() runs after each case and each data row, so no server or register is carried over
// to the next.
class KatalogusTest : public QObject {
    Q_OBJECT

private:
    // The register of the case, seeded, and the catalogue serving it.
    std::unique_ptr<TestRegister> m_register;
    // Declared after the register so that it is also destroyed before it.
    std::unique_ptr<CatalogueProcess> m_server;

    // "more" is appended to the options that name the register; the cases that send many requests
    // use it to lift the limit.
    void serve(Engine engine, const QStringList& more = {})
    {
        m_register = std::make_unique<TestRegister>(engine);
        QString database;
        if (engine == Engine::Postgres) {
            database = testdb::emptyPostgresDatabase();
            makeReaderLogin(database);
        }
        // Has to follow emptyPostgresDatabase(), which would truncate these rows and is what makes
        // the ids start at 1.
        seed(*m_register);
        m_server = std::make_unique<CatalogueProcess>(serving(*m_register, engine, database) + more);
        QVERIFY2(m_server->running(), qPrintable(m_server->log()));
    }

private Q_SLOTS:
    void cleanup()
    {
        // The program goes first, so that it no longer has the register open when the register is
        // removed.
        m_server.reset();
        m_register.reset();
    }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void answersEveryRequestInHungarian_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        // A piece of the page's text, looked for without regard to case.
        QTest::addColumn<QString>("said");
        // Typed without accents, it still has to find "A kőszívű ember fiai".
        QTest::newRow("search") << QByteArray("GET") << QByteArray("/?q=kosziv") << 200 << "1 találat.";
        QTest::newRow("form's blanks") << QByteArray("GET") << QByteArray("/?q=arany+ember&alap=cim") << 200
                                       << "1 találat.";
        QTest::newRow("empty search") << QByteArray("GET") << QByteArray("/") << 200 << "Keresés a katalógusban";
        // 5000 letters against a limit of 200; the refusal has to be a page in Hungarian like any
        // other.
        QTest::newRow("overlong text") << QByteArray("GET") << "/?q=" + QByteArray(5000, 'a') << 400
                                       << "legfeljebb 200 karakter";
        // Nine words, one more than allowed.
        QTest::newRow("too many words") << QByteArray("GET") << QByteArray("/?q=a+b+c+d+e+f+g+h+i") << 400
                                        << "Legfeljebb 8 szóra";
        // The number does not fit into 64 bits; it must be refused as out of range and not wrap
        // round to some valid page.
        QTest::newRow("huge page") << QByteArray("GET") << QByteArray("/?q=ember&oldal=99999999999999999999") << 400
                                   << "Az oldal száma 1 és 1000";
        QTest::newRow("basis with markup")
            << QByteArray("GET") << QByteArray("/?q=a&alap=%3Cb%3E") << 400 << "Ismeretlen keresési szempont.";
        // Decodes to '; delete from tagok;-- and has to be taken as plain search text: no hit,
        // status 200, and a register that the digest shows unchanged.
        QTest::newRow("SQL in the text") << QByteArray("GET") << QByteArray("/?q=%27%3B+delete+from+tagok%3B--") << 200
                                         << "Nincs találat.";
        QTest::newRow("path up") << QByteArray("GET") << QByteArray("/../../etc/passwd") << 404 << "nincs ilyen oldal";
        QTest::newRow("path up encoded") << QByteArray("GET") << QByteArray("/%2e%2e/%2e%2e/etc/passwd") << 404
                                         << "nincs ilyen oldal";
        // The id decodes to "1 or 1=1". Reading just the leading 1 would show the first book, so
        // the whole segment has to be a number.
        QTest::newRow("record as SQL") << QByteArray("GET") << QByteArray("/konyv/1%20or%201=1") << 404
                                       << "nincs ilyen könyv";
        QTest::newRow("record past the last")
            << QByteArray("GET") << QByteArray("/konyv/999999999") << 404 << "nincs ilyen könyv";
        // Too large for 32 bits though not for 64: cut down to 32 bits it might hit some other
        // record.
        QTest::newRow("record beyond 32 bits")
            << QByteArray("GET") << QByteArray("/konyv/99999999999999") << 404 << "nincs ilyen könyv";
        QTest::newRow("record") << QByteArray("GET") << QByteArray("/konyv/1") << 200 << "A kőszívű ember fiai";
        // The same path answers a GET, so it is the method alone that is refused here.
        QTest::newRow("a write") << QByteArray("POST") << QByteArray("/?q=a") << 405 << "csak olvasható";
        QTest::newRow("a delete") << QByteArray("DELETE") << QByteArray("/konyv/1") << 405 << "csak olvasható";
    }

    void answersEveryRequestInHungarian()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QString, said);
        if (!m_server)
            serve(Engine::Sqlite);
        // Taken before the request and compared after it, which holds for refused requests as well
        // as for searches.
        const QByteArray before = digestOf(sqliteFile(*m_register));
        const HttpAnswer answer = fetch(m_server->port(), path, method);
        QCOMPARE(answer.status, status);
        QVERIFY2(answer.text().contains(said, Qt::CaseInsensitive), qPrintable(answer.text()));
        QVERIFY(answer.text().contains(QStringLiteral("<html lang=\"hu\">")));
        QCOMPARE(answer.header("X-Frame-Options"), QByteArray("DENY"));
        QVERIFY(answer.header("Content-Security-Policy").contains("frame-ancestors 'none'"));
        QVERIFY(answer.header("Content-Security-Policy").contains("default-src 'none'"));
        QCOMPARE(answer.header("X-Content-Type-Options"), QByteArray("nosniff"));
        // Nothing tells where the register is, what runs it or how it is asked.
        QVERIFY(answer.header("Server").isEmpty());
        // The file's path, the driver, a table, a column and the library: an error text passed on
        // from the database would contain one of these.
        for (const QString& secret : {sqliteFile(*m_register), QStringLiteral("QSQLITE"), QStringLiteral("tkonyvek"),
                                      QStringLiteral("konyvazon"), QStringLiteral("Qt")})
            QVERIFY2(!answer.text().contains(secret, Qt::CaseInsensitive), qPrintable(secret));
        QCOMPARE(digestOf(sqliteFile(*m_register)), before);
        // It goes on serving after whatever it was sent.
        QCOMPARE(fetch(m_server->port(), "/?q=arany").status, 200);
    }

    void escapesTheRegistersTextAndTheReaders()
    {
        serve(Engine::Sqlite);
        // Record 4 carries the hostile title, so this page shows text that comes from the
        // register.
        const QString record = fetch(m_server->port(), "/konyv/4").text();
        QVERIFY(record.contains(QStringLiteral("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; 'co'")));
        QVERIFY(!record.contains(QStringLiteral("<script>")));
        // The query decodes to "><script>alert(1)</script>, which would close the search box's
        // value attribute; here the double quote has to be escaped too.
        const QString typed = fetch(m_server->port(), "/?q=%22%3E%3Cscript%3Ealert(1)%3C/script%3E").text();
        QVERIFY(typed.contains(QStringLiteral("value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\"")));
        QVERIFY(!typed.contains(QStringLiteral("<script>")));
        // A page number of "x" is refused, and the page of that refusal repeats the search text,
        // so it needs the same escaping.
        const QString refused = fetch(m_server->port(), "/?q=%3Cscript%3E&oldal=x").text();
        QVERIFY(refused.contains(QStringLiteral("value=\"&lt;script&gt;\"")));
        QVERIFY(!refused.contains(QStringLiteral("<script>")));
    }

    void showsNoPersonalData_data() { dbtest::addEngineRows(); }
    void showsNoPersonalData()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        serve(engine);
        // Takes in searches, refusals, unknown pages and the style sheet, since personal data
        // could slip into an error page as well as into a hit.
        QList<QByteArray> paths{
            "/",      "/?q=e",    "/?q=ember&alap=cim", "/?q=1869-1900&alap=ev", "/?q=e&oldal=2", "/?q=e&oldal=0",
            "/nincs", "/konyv/x", "/stilus.css"};
        // Records 1 to 4 exist; the fifth asks for one past the last.
        for (int id = 1; id <= 5; ++id)
            paths.append("/konyv/" + QByteArray::number(id));
        // Gathers all the pages into one text. The last two checks find the loan and the
        // exhibition in it, which shows that pages about lent copies were really among those
        // searched for names.
        QString every;
        for (const QByteArray& path : paths) {
            const HttpAnswer answer = fetch(m_server->port(), path);
            // Other statuses fail the test, so a server error cannot pass merely because its page
            // names nobody.
            QVERIFY2(answer.status == 200 || answer.status == 400 || answer.status == 404, path.constData());
            every += answer.text();
        }
        for (const QString& personal : personalTexts)
            QVERIFY2(!every.contains(personal), qPrintable(personal));
        // The loans and the exhibition are told, without whose.
        QVERIFY(every.contains(QStringLiteral("kölcsönben, 2027. 02. 01-ig")));
        QVERIFY(every.contains(QStringLiteral("kiállításon")));
    }

    void floodsAreRefusedAndServingGoesOn()
    {
        serve(Engine::Sqlite);
        // Sent without "--limit", so the program's own limit on requests applies.
        const QList<HttpAnswer> answers = fetchAtOnce(m_server->port(), "/?q=ember", 1000);
        int refused = 0;
        for (const HttpAnswer& answer : answers) {
            QVERIFY2(answer.status == 200 || answer.status == 429, qPrintable(QString::number(answer.status)));
            if (answer.status == 429) {
                ++refused;
                QVERIFY(answer.text().contains(QStringLiteral("Túl sok kérés")));
            }
        }
        // Some requests must be refused and some answered: a limit that caught nothing would fail
        // the first check, one that shut everybody out the second.
        QVERIFY(refused > 0);
        QVERIFY(refused < answers.size());
        // After this pause the same client has to be served again, so a refusal does not last.
        QTest::qWait(2100);
        QCOMPARE(fetch(m_server->port(), "/?q=ember").status, 200);
    }

    // Each request's statements run on a thread of their own: a slow search holds up
    // none of the record pages asked after it, and every answer is the right one.
    void aSlowSearchHoldsUpNoOther()
    {
        // Set up by hand instead of through serve(), because the many titles have to be in before
        // the program starts.
        m_register = std::make_unique<TestRegister>(Engine::Sqlite);
        seed(*m_register);
        seedManyTitles(*m_register);
        m_server = std::make_unique<CatalogueProcess>(serving(*m_register, Engine::Sqlite, {})
                                                      + QStringList{QStringLiteral("--limit"), QStringLiteral("0")});
        QVERIFY2(m_server->running(), qPrintable(m_server->log()));
        // The search goes first and the records follow, so answers[0] is the search and answers[n]
        // is the page of book n.
        QList<QByteArray> paths{"/?q=a"};
        for (int book = 1; book <= 3; ++book)
            paths.append("/konyv/" + QByteArray::number(book));
        const QList<HttpAnswer> answers = fetchEachAtOnce(m_server->port(), paths);
        QCOMPARE(answers[0].status, 200);
        // The 150000 made titles and the four of seed(). The full number shows that the search ran
        // to its end and was not cut short.
        QVERIFY2(answers[0].text().contains(QStringLiteral("150004 találat")),
                 qPrintable(answers[0].text().left(2000)));
        const QStringList titles{"A kőszívű ember fiai", "Az arany ember", "Egy magyar nábob"};
        for (int book = 1; book <= 3; ++book) {
            const HttpAnswer& page = answers[book];
            QCOMPARE(page.status, 200);
            QVERIFY(page.text().contains(titles[book - 1]));
            // All times are measured from one start, so they can be compared. If requests were
            // handled one after another, the pages asked for later would come in after the search.
            QVERIFY2(page.answeredAfter < answers[0].answeredAfter,
                     qPrintable(QStringLiteral("record page in %1 ms, the search in %2 ms")
                                    .arg(page.answeredAfter)
                                    .arg(answers[0].answeredAfter)));
        }
    }

    // Many readers at once, each answered with its own page.
    void manyRequestsAtOnceAreEachAnsweredRight()
    {
        // With the limit left on, part of these 300 requests from one client could be refused with
        // 429, while the test wants 200 for each.
        serve(Engine::Sqlite, {QStringLiteral("--limit"), QStringLiteral("0")});
        const QList<QByteArray> asked{"/?q=kőszívű", "/?q=arany", "/?q=nábob", "/konyv/1", "/konyv/2", "/konyv/3"};
        const QStringList expected{"A kőszívű ember fiai", "Az arany ember", "Egy magyar nábob",
                                   "A kőszívű ember fiai", "Az arany ember", "Egy magyar nábob"};
        // For each request, a text that belongs to another one's answer; finding it would mean
        // that answers were mixed up.
        const QStringList others{"Az arany ember", "nábob", "kőszívű", "Az arany ember", "nábob", "kőszívű"};
        QList<QByteArray> paths;
        // 50 rounds of six paths make 300 connections open at once.
        for (int round = 0; round < 50; ++round)
            paths += asked;
        const QList<HttpAnswer> answers = fetchEachAtOnce(m_server->port(), paths);
        for (qsizetype index = 0; index < answers.size(); ++index) {
            // Answer 8 belongs to path 8 % 6 = 2, "/?q=nábob": it must contain "Egy magyar nábob"
            // and must not contain "kőszívű".
            const qsizetype which = index % asked.size();
            QCOMPARE(answers[index].status, 200);
            QVERIFY2(answers[index].text().contains(expected[which]), paths[index].constData());
            QVERIFY2(!answers[index].text().contains(others[which]), paths[index].constData());
            QCOMPARE(answers[index].header("X-Frame-Options"), QByteArray("DENY"));
        }
    }

    // A server that goes while searches run waits for them, answers them no more and
    // leaves no connection to the register open.
    void theServerStopsWithRequestsUnderWay()
    {
        TestRegister reg(Engine::Sqlite);
        seed(reg);
        seedManyTitles(reg);
        db::Alias alias;
        alias.name = QStringLiteral("katalogus");
        alias.driver = QStringLiteral("sqlite");
        alias.settings = {{QStringLiteral("file"), sqliteFile(reg)},
                          {QStringLiteral("readonly"), QStringLiteral("yes")}};
        // The test's own connection to the register is in this list too, so the comparison at the
        // end shows just what the server left behind.
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        // Runs inside the test process, not as a program of its own, so that its database
        // connections show up in connectionNames() and its destruction can be timed.
        auto server = std::make_unique<CatalogueServer>(alias, 0, 28, 4);
        const quint16 port = server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        // More searches than its threads can run at once: some wait their turn.
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int client = 0; client < 40; ++client) {
            clients.push_back(std::make_unique<QTcpSocket>());
            clients.back()->connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(clients.back()->waitForConnected(5000));
            // Written by hand because fetch() would wait for the answer, and here the requests
            // have to be still under way when the server goes.
            clients.back()->write("GET /?q=a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            clients.back()->flush();
        }
        // Until the server has read them and handed them to its threads.
        QTest::qWait(200);
        QElapsedTimer stopping;
        stopping.start();
        server.reset();
        // The destructor waits for searches that are running. Each of those ends at the statement
        // limit at the latest, so three times the limit leaves room without allowing the whole
        // queue to be worked off.
        QVERIFY(stopping.elapsed() < readerlogin::statementLimit * 3);
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
        int answered = 0;
        for (const auto& client : clients) {
            // Turns the event loop until the closing of the connection has reached the client.
            QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
            const QByteArray received = client->readAll();
            // A client gets either nothing or a proper answer, not an error page or a piece from
            // the middle.
            QVERIFY(received.isEmpty() || received.startsWith("HTTP/1.1 200 OK"));
            answered += received.isEmpty() ? 0 : 1;
        }
        // At least one of the 40 has to go without an answer; otherwise all searches were done
        // before the server stopped and the test showed nothing.
        QVERIFY(answered < int(clients.size()));
    }

    void aChangeIsFoundByTheNextSearch_data() { dbtest::addEngineRows(); }
    void aChangeIsFoundByTheNextSearch()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        serve(engine);
        // Makes sure that the word is unknown at first, so the hit afterwards can come from the
        // new row alone.
        QVERIFY(fetch(m_server->port(), "/?q=csillagok").text().contains(QStringLiteral("Nincs találat.")));
        // Written by the test process while the catalogue program has the register open; the next
        // search must read it afresh and not repeat an earlier result.
        m_register->execute({QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2) values ('Egri csillagok', 1, "
                                            "-1)")});
        QVERIFY(fetch(m_server->port(), "/?q=csillagok").text().contains(QStringLiteral("1 találat.")));
    }

    // The connection reads the catalogue and its copies' view, and nothing else.
    void theSqliteConnectionReadsTheCatalogueAlone_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("titles") << "select count(*) as n from tkonyvek" << true;
        QTest::newRow("copies") << "select count(*) as n from tpeldany" << true;
        // Access goes by column: the due date may be read, while the member in the same table may
        // not.
        QTest::newRow("a loan's days") << "select hatarido as n from tkolcsonzes" << true;
        QTest::newRow("members") << "select count(*) as n from tagok" << false;
        QTest::newRow("a member's name") << "select nev as n from tagok" << false;
        // Counting names no column that is allowed, and so is refused although the due date of
        // each loan can be read.
        QTest::newRow("the loans counted") << "select count(*) as n from tkolcsonzes" << false;
        QTest::newRow("a loan's member") << "select tag as n from tkolcsonzes" << false;
        // Reaches for the member's name by way of a table that is partly readable.
        QTest::newRow("a loan's reader joined")
            << "select t.nev as n from tkolcsonzes k join tagok t on t.tagazon = k.tag" << false;
        QTest::newRow("the change log") << "select count(*) as n from tnaplo" << false;
        QTest::newRow("reservations") << "select count(*) as n from telojegyzes" << false;
        QTest::newRow("exhibitions") << "select intezmeny as n from tkiallitasi_kolcsonzes" << false;
        QTest::newRow("a write") << "insert into tkonyvek (cim) values ('x')" << false;
        QTest::newRow("a delete") << "delete from tkonyvek" << false;
        // Would lift a read-only setting of the connection from within.
        QTest::newRow("a pragma") << "pragma query_only = 0" << false;
        QTest::newRow("attaching a file") << "attach database '/tmp/x.sqlite' as x" << false;
    }

    void theSqliteConnectionReadsTheCatalogueAlone()
    {
        QFETCH(QString, statement);
        QFETCH(bool, allowed);
        TestRegister reg(Engine::Sqlite);
        seed(reg);
        const QByteArray before = digestOf(sqliteFile(reg));
        db::Alias alias;
        alias.name = QStringLiteral("katalogus");
        alias.driver = QStringLiteral("sqlite");
        alias.settings = {{QStringLiteral("file"), sqliteFile(reg)},
                          {QStringLiteral("readonly"), QStringLiteral("yes")}};
        db::Database reader(QStringLiteral("olvaso"), alias, {});
        // The restriction is put on the open connection, so it has to come before the first query.
        readerlogin::keepToCatalogue(reader);
        db::Query query(QStringLiteral("q"), QStringLiteral("olvaso"));
        query.add(statement);
        // A select returns rows and is opened; the rest are executed. The choice goes by the first
        // letter, so a new row's select must begin with a small "s".
        const QString failure = dbtest::failureOf([&] {
            if (statement.startsWith(u's'))
                query.open();
            else
                query.execute();
        });
        // True on both sides for an allowed statement, false on both for a refused one, so one
        // comparison covers the two kinds of row.
        QCOMPARE(failure == QStringLiteral("(no failure)"), allowed);
        QCOMPARE(digestOf(sqliteFile(reg)), before);
    }

    // A statement that would run for minutes is stopped at the limit, and the next one runs.
    void aLongStatementIsStopped()
    {
        TestRegister reg(Engine::Sqlite);
        // Just enough rows for the fourfold join below to outlast the limit while being quick to
        // insert.
        for (int book = 0; book < 200; ++book)
            reg.execute({QStringLiteral("insert into tkonyvek (cim) values ('x')")});
        db::Alias alias;
        alias.name = QStringLiteral("katalogus");
        alias.driver = QStringLiteral("sqlite");
        alias.settings = {{QStringLiteral("file"), sqliteFile(reg)},
                          {QStringLiteral("readonly"), QStringLiteral("yes")}};
        db::Database reader(QStringLiteral("olvaso"), alias, {});
        readerlogin::keepToCatalogue(reader);
        db::Query endless(QStringLiteral("q"), QStringLiteral("olvaso"));
        // 200 to the fourth: some 1.6 billion rows.
        endless.add(QStringLiteral("select count(*) as db from tkonyvek a, tkonyvek b, tkonyvek c, tkonyvek d"));
        QElapsedTimer clock;
        clock.start();
        {
            // The limit holds for as long as this object lives, so the block ends it before the
            // next statement gets a clock of its own.
            const readerlogin::StatementClock limit;
            const QString failure = dbtest::failureOf([&] { endless.open(); });
            QVERIFY2(failure.contains(QStringLiteral("interrupt")), qPrintable(failure));
        }
        // The lower bound, with 100 ms of slack, shows that the statement was cut off by the limit
        // and did not fail at once for another reason; the upper one shows that stopping it takes
        // little time.
        QVERIFY(clock.elapsed() >= readerlogin::statementLimit - 100);
        QVERIFY(clock.elapsed() < readerlogin::statementLimit + 2000);
        // Uses the same connection, which therefore has to stay usable after the interruption.
        db::Query next(QStringLiteral("next"), QStringLiteral("olvaso"));
        next.add(QStringLiteral("select count(*) as db from tkonyvek"));
        const readerlogin::StatementClock limit;
        next.open();
        QCOMPARE(next.fieldInteger(QStringLiteral("db")), 200);
    }

    void aMissingRegisterIsNotMade()
    {
        QTemporaryDir folder;
        // The folder exists and can be written to, so SQLite, which by default creates a file it
        // does not find, could make one here.
        const QString file = folder.filePath(QStringLiteral("nincs.sqlite"));
        const auto [status, said] = runToEnd({QStringLiteral("--register"), file, QStringLiteral("--port"), "0"});
        // A register that cannot be used ends the program with 1, wrong options end it with 2.
        QCOMPARE(status, 1);
        QVERIFY2(said.contains(QStringLiteral("nem nyitható meg")), qPrintable(said));
        QVERIFY(!QFile::exists(file));
    }

    void wrongOptionsAreRefused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown") << QStringList{"--verbose"} << "Hibás vagy ismeretlen kapcsoló.";
        QTest::newRow("address") << QStringList{"--address", "localhost; rm"} << "nem IP-cím";
        // Above 65535; cut down to 16 bits it would quietly become port 4464.
        QTest::newRow("port") << QStringList{"--port", "70000"} << "0 és 65535";
        // A file and an alias file each name a register, so the two options exclude one another.
        QTest::newRow("both registers") << QStringList{"--register", "a", "--aliases", "b"} << "csak az egyik";
    }

    void wrongOptionsAreRefused()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        const auto [status, told] = runToEnd(options);
        QCOMPARE(status, 2);
        QVERIFY2(told.contains(said), qPrintable(told));
    }

    void aLoginThatReadsMembersIsRefused()
    {
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        const QString database = testdb::emptyPostgresDatabase();
        const QString aliases = reg.aliases().path(QStringLiteral("katalogus.ini"));
        QFile file(aliases);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "ulmara" is the login that tests administer the databases with, and it can read the
        // members; the program has to notice this and refuse to start.
        file.write(postgresAlias(database, QStringLiteral("ulmara")).toUtf8());
        // Writes the buffered text out before the program opens the file.
        file.close();
        const auto [status, said] = runToEnd({QStringLiteral("--aliases"), aliases, QStringLiteral("--alias"),
                                              QStringLiteral("katalogus"), QStringLiteral("--port"), "0"});
        QCOMPARE(status, 1);
        // The message has to name the role whose login is wanted, so that whoever runs the program
        // knows what to set.
        QVERIFY2(said.contains(QStringLiteral("vendira_olvaso")), qPrintable(said));
    }

    void theReadingRoomLoginIsRefusedTheMembers_data()
    {
        // These statements go straight to the server without the catalogue program, so a refusal
        // comes from the rights granted in PostgreSQL.
        QTest::addColumn<QString>("statement");
        QTest::newRow("members") << "select * from tagok";
        QTest::newRow("members' rows") << "select * from tagok_adat";
        QTest::newRow("loans") << "select * from tkolcsonzes";
        // A column of a table that the login may partly read, so the right has to be given column
        // by column.
        QTest::newRow("a loan's member") << "select tag from tkolcsonzes";
        QTest::newRow("an exhibition item's value") << "select biztositasi_ertek from tkiallitasi_tetel";
        QTest::newRow("history") << "select * from tkolcsonzes_elozmeny";
        QTest::newRow("exhibitions") << "select * from tkiallitasi_kolcsonzes";
        QTest::newRow("a title written") << "insert into tkonyvek (cim) values ('x')";
    }

    void theReadingRoomLoginIsRefusedTheMembers()
    {
        QFETCH(QString, statement);
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        const QString database = testdb::emptyPostgresDatabase();
        makeReaderLogin(database);
        // The reader has no right to write, so the rows are put in through the register's own
        // connection.
        seed(reg);
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("olvaso"));
            connection.setHostName(testdb::postgresHost());
            connection.setPort(testdb::postgresPort());
            connection.setDatabaseName(database);
            connection.setUserName(readerLogin);
            QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
            QSqlQuery query(connection);
            // Two columns that the login may read. Their success shows that login and connection
            // work, so the refusal that follows is about rights.
            QVERIFY(query.exec(QStringLiteral("select peldany, hatarido from tkolcsonzes")));
            QVERIFY(!query.exec(statement));
            // A misspelt table would make the statement fail too; the wording tells a missing
            // right from such a mistake.
            QVERIFY2(query.lastError().text().contains(QStringLiteral("permission denied")),
                     qPrintable(query.lastError().text()));
        }
        // Comes after the block, when the connection and its query are gone, and frees the name
        // for the next data row.
        QSqlDatabase::removeDatabase(QStringLiteral("olvaso"));
    }
};

// Starts a QCoreApplication without a display: sockets, processes and timers need its event loop,
// and no widgets are used here.
QTEST_GUILESS_MAIN(KatalogusTest)
#include "tst_katalogus.moc"
