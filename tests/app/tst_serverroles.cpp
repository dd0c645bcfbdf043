// A shared register's group roles as the librarians meet them, signed in through the
// program's own connection as a login of each role: what the server refuses is told
// with the typed text kept and nothing changed, what a role cannot read is disabled,
// and what it may do is logged under its login.

#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"
#include "db/engineerror.h"
#include "backup/postgresbackup.h"
#include "core/failure.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using Answer = ScriptedAnswerer::Answer;

namespace {

const QString noRight = QStringLiteral("Ehhez a művelethez nincs jogosultsága.\n");
const QString refused = QStringLiteral("error: ") + noRight;

// Runs psql as the server's superuser, as the administrator does.
void runAsAdministrator(const QString& database, const QStringList& arguments)
{
    QProcess psql;
    psql.start(QStringLiteral("psql"), QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                                                   testdb::postgresHost(), QStringLiteral("-p"),
                                                   QString::number(testdb::postgresPort()), QStringLiteral("-U"),
                                                   QStringLiteral("postgres"), QStringLiteral("-d"), database}
                                           + arguments);
    if (!psql.waitForFinished() || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        qFatal("psql %s failed: %s", qPrintable(arguments.join(u' ')), psql.readAllStandardError().constData());
}

// The rows of a select as the database's owner reads them, columns joined by "|".
QStringList ownerRows(const QString& database, const QString& select)
{
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-h"),
                testdb::postgresHost(), QStringLiteral("-p"), QString::number(testdb::postgresPort()),
                QStringLiteral("-U"), QStringLiteral("ulmara"), QStringLiteral("-d"), database, QStringLiteral("-c"),
                select});
    if (!psql.waitForFinished() || psql.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(select), psql.readAllStandardError().constData());
    return QString::fromUtf8(psql.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class ServerRolesTest : public QObject {
    Q_OBJECT

private:
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    QString m_database;

    TForm1& form() { return m_program->form1(); }

    // The program signed in as the login, on a register of one book and one member
    // with a loan, its book page listing every book.
    void startAs(const QString& login)
    {
        m_boxes.emplace();
        m_program.emplace(testdb::Engine::Postgres);
        m_database = testdb::emptyPostgresDatabase();
        for (const char* statement :
             {"insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', 'magyar')",
              "insert into kiado (kiadnev) values ('Móra')",
              "insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ('Az arany ember', 1, -1, 1, 1872, '')",
              "insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values ('Kiss Anna', 'Nagy Mária', 'Pécs', "
              "'72/111-111', 'AB111111')",
              "insert into tkolcsonzes (tag, konyv) values (1, 1)", "truncate tnaplo"})
            testdb::administer(m_database, QString::fromUtf8(statement));
        m_program->aliases().writeAliases(testdb::postgresAliases(m_database)
                                          + QStringLiteral("user=%1\n").arg(login));
        m_program->start();
        user::chooseItem(*form().books->keresesalapja, 5);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

    QStringList registerRows()
    {
        return ownerRows(m_database, QStringLiteral("select concat_ws(',', k.cim, k.kiadev, t.nev, t.telszam, "
                                                    "(select count(*) from tkolcsonzes), (select count(*) from tnaplo)) "
                                                    "from tkonyvek k, tagok t"));
    }

    void retype(ui::Edit& edit, const QString& text)
    {
        user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        user::pressKey(edit, Qt::Key_Delete);
        user::type(edit, text);
    }

    // A member with a book out is not deleted at all, so the deletes below need the
    // loan given back first.
    void giveBackTheLoan()
    {
        testdb::administer(m_database, QStringLiteral("delete from tkolcsonzes"));
        testdb::administer(m_database, QStringLiteral("truncate tnaplo"));
    }

    void showMember()
    {
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::clickListEntry(*form().members->listtag, 0);
        user::settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        VENDIRA_REQUIRE_POSTGRES();
        // The register's steps give the group roles their rights; each login is made a
        // member of one, as the administrator does.
        const QString database = testdb::emptyPostgresDatabase();
        runAsAdministrator(database, {QStringLiteral("-c"), QStringLiteral(R"(
            DO $$
            DECLARE
                login TEXT[];
            BEGIN
                FOREACH login SLICE 1 IN ARRAY ARRAY[['tst_konyvtaros', 'vendira_konyvtaros'],
                                                     ['tst_pult', 'vendira_pult'], ['tst_olvaso', 'vendira_olvaso']] LOOP
                    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = login[1]) THEN
                        EXECUTE format('CREATE ROLE %I LOGIN IN ROLE %I', login[1], login[2]);
                    END IF;
                END LOOP;
            END
            $$)")});
    }

    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    // A reading-room login lists the catalogue; the member and loans pages are
    // disabled with a line saying why, and nothing of them is asked of the server.
    void readingRoomReadsTheCatalogueOnly()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_olvaso"));
        QCOMPARE(form().books->tablazat->cell(0, 1), QStringLiteral("Az arany ember"));
        QCOMPARE(form().books->tablazat->cell(1, 1), QStringLiteral("Jókai Mór"));
        for (const int page : {int(user::MemberPage), int(user::LoansPage)}) {
            user::clickTab(*form().Lapkezelo, page);
            user::settle();
            ui::Page& shown = *form().Lapkezelo->page(page);
            const auto* why = shown.findChild<ui::Label*>(QStringLiteral("jogosultsagLabel"));
            QVERIFY(why);
            QVERIFY(why->isVisible());
            QVERIFY2(why->text().contains(page == user::MemberPage ? QStringLiteral("tagok adatai")
                                                                   : QStringLiteral("kölcsönzések")),
                     qPrintable(why->text()));
            const QList<QWidget*> controls = shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (const QWidget* control : controls)
                QCOMPARE(control->isEnabled(), control == why);
        }
        QCOMPARE(form().members->listtag->count(), 0);
        QCOMPARE(form().loans->tagok->cell(0, 1), QString());
        // Back and again: the pages stay as they are, and no box ever came.
        user::clickTab(*form().Lapkezelo, user::BookPage);
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        QCOMPARE(form().tagpage->findChildren<ui::Label*>(QStringLiteral("jogosultsagLabel")).size(), 1);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // What a role may not do is refused by the server and told so; the typed text
    // stays, and neither the register nor its log changed.
    void refusedActionsChangeNothing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("view");
        QTest::newRow("desk changes a book") << "tst_pult" << "change book" << "tkonyvek";
        QTest::newRow("desk adds a book") << "tst_pult" << "add book" << "tkonyvek";
        QTest::newRow("desk deletes a member") << "tst_pult" << "delete member" << "tagok";
        QTest::newRow("reading room changes a book") << "tst_olvaso" << "change book" << "tkonyvek";
    }

    void refusedActionsChangeNothing()
    {
        QFETCH(QString, login);
        QFETCH(QString, action);
        QFETCH(QString, view);
        VENDIRA_REQUIRE_POSTGRES();
        startAs(login);
        if (action == u"delete member")
            giveBackTheLoan();
        const QStringList before = registerRows();
        QCOMPARE(before, QStringList{QStringLiteral("Az arany ember,1872,Kiss Anna,72/111-111,%1,0")
                                         .arg(action == u"delete member" ? 0 : 1)});

        ui::Edit* typedInto = nullptr;
        if (action == u"delete member") {
            showMember();
            typedInto = form().members->editnev;
            m_boxes->answer({Answer::Yes});
            user::click(*form().members->btntorol);
        } else {
            user::clickCell(*form().books->tablazat, 0, 1);
            typedInto = form().books->cimedit;
            retype(*form().books->cimedit, QStringLiteral("A kőszívű ember fiai"));
            m_boxes->answer({Answer::Yes});
            user::click(action == u"add book" ? *form().books->konyvhozzabutton : *form().books->modbutton);
        }
        user::settle();

        const QString told = m_boxes->log().isEmpty() ? QString() : m_boxes->log().last();
        QVERIFY2(told.startsWith(refused), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("permission denied for view %1").arg(view)), qPrintable(told));
        QCOMPARE(typedInto->text(), action == u"delete member" ? QStringLiteral("Kiss Anna")
                                                                : QStringLiteral("A kőszívű ember fiai"));
        QCOMPARE(registerRows(), before);
    }

    // A statement that goes through Qt's driver (a transaction's, the import's) is
    // told as one run past it is.
    void refusalThroughQtsDriverIsToldAlike()
    {
        VENDIRA_REQUIRE_POSTGRES();
        const QString database = testdb::emptyPostgresDatabase();
        QString told;
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("desk"));
            connection.setHostName(testdb::postgresHost());
            connection.setPort(testdb::postgresPort());
            connection.setDatabaseName(database);
            connection.setUserName(QStringLiteral("tst_pult"));
            QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
            QSqlQuery query(connection);
            QVERIFY(!query.exec(QStringLiteral("delete from tkonyvek")));
            told = db::engineMessage(query.lastError());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("desk"));
        QVERIFY2(told.startsWith(noRight), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("permission denied for view tkonyvek")), qPrintable(told));
    }

    // The desk adds and changes members and returns loans; each change is logged
    // under its login, and a returned loan goes into the history.
    void deskLendsAndKeepsMembers()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_pult"));
        showMember();
        user::click(*form().members->btnmod);
        retype(*form().members->edittel, QStringLiteral("72/222-222"));
        user::click(*form().members->btnment);
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        user::settle();
        user::clickCell(*form().loans->kolcsonzes, 0, 1);
        m_boxes->answer({Answer::Yes});
        user::click(*form().loans->Button5);
        user::settle();
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést?")});
        QCOMPARE(ownerRows(m_database, QStringLiteral("select felhasznalo || ',' || tabla || ',' || muvelet "
                                                      "from tnaplo order by naploazon")),
                 (QStringList{QStringLiteral("tst_pult,tagok,módosítás"), QStringLiteral("tst_pult,tkolcsonzes,törlés")}));
        QCOMPARE(ownerRows(m_database, QStringLiteral("select count(*) from tkolcsonzes_elozmeny")),
                 QStringList{QStringLiteral("1")});
    }

    // The librarian may do everything, deleting a member too.
    void librarianDeletesAMember()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_konyvtaros"));
        giveBackTheLoan();
        showMember();
        m_boxes->answer({Answer::Yes});
        user::click(*form().members->btntorol);
        user::settle();
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést? Kiss Anna")});
        QCOMPARE(ownerRows(m_database, QStringLiteral("select felhasznalo || ',' || tabla || ',' || azon || ',' || "
                                                      "muvelet from tnaplo")),
                 QStringList{QStringLiteral("tst_konyvtaros,tagok,1,törlés")});
    }
    // A restore brings a dump's rows, never its rights or code: a foreign function
    // and trigger refuse it by name, rights given to anyone in it are not given, and
    // every role's rights afterwards are those it had before.
    void foreignDumpLeavesTheRolesAsTheyWere_data()
    {
        QTest::addColumn<QStringList>("tampering");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("a function and a destructive trigger")
            << QStringList {QStringLiteral("create function tagok_mind() returns setof tagok_adat security definer "
                                           "language sql as 'select * from tagok_adat'"),
                   QStringLiteral("create function kiurit() returns trigger language plpgsql as "
                                  "'begin delete from tkonyvek_adat; return null; end'"),
                   QStringLiteral("create trigger kiurit after insert on tkolcsonzes_adat for each statement "
                                  "execute function kiurit()")}
            << QStringList {QStringLiteral("FUNCTION public tagok_mind()"), QStringLiteral("FUNCTION public kiurit()"),
                   QStringLiteral("TRIGGER public tkolcsonzes_adat kiurit")};
        QTest::newRow("rights given to anyone")
            << QStringList {QStringLiteral("grant select on tagok, tnaplo to public")} << QStringList {};
    }

    void foreignDumpLeavesTheRolesAsTheyWere()
    {
        VENDIRA_REQUIRE_POSTGRES();
        QFETCH(QStringList, tampering);
        QFETCH(QStringList, named);
        startAs(QStringLiteral("tst_olvaso"));
        m_program.reset();
        const QString rights = QStringLiteral(
            "select grantee || ',' || table_name || ',' || privilege_type from information_schema.role_table_grants "
            "where table_schema = 'public' order by 1");
        const QStringList before = ownerRows(m_database, rights);
        for (const QString& statement : tampering)
            testdb::administer(m_database, statement);
        const QTemporaryDir folder;
        const QString dump = folder.filePath(QStringLiteral("masik.dump"));
        const backup::ServerLogin owner {testdb::postgresHost(), testdb::postgresPort(), QStringLiteral("ulmara"), {},
            m_database};
        backup::dumpPostgresRegister(owner, dump, {});
        for (const char* statement : {"drop trigger if exists kiurit on tkolcsonzes_adat",
                 "drop function if exists kiurit()", "drop function if exists tagok_mind()",
                 "revoke select on tagok, tnaplo from public"})
            testdb::administer(m_database, QString::fromUtf8(statement));

        QString told;
        try {
            backup::restorePostgresRegister(owner, dump, {});
        } catch (const Failure& failure) {
            told = failure.message();
        }
        for (const QString& object : named)
            QVERIFY2(told.contains(object), qPrintable(told));
        QVERIFY2(named.isEmpty() == told.isEmpty(), qPrintable(told));
        QCOMPARE(ownerRows(m_database, rights), before);
        QCOMPARE(ownerRows(m_database, QStringLiteral("select has_table_privilege('tst_olvaso', 'tagok', 'select'), "
                                                      "has_table_privilege('tst_olvaso', 'tnaplo', 'select'), "
                                                      "(select count(*) from pg_proc where proname in ('kiurit', "
                                                      "'tagok_mind'))")),
            QStringList {QStringLiteral("f|f|0")});
        // The reading room's own checks hold as before the restore.
        readingRoomReadsTheCatalogueOnly();
    }
};

QTEST_MAIN(ServerRolesTest)
#include "tst_serverroles.moc"
