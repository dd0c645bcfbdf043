// A shared register's group roles as the librarians meet them, signed in through the
// program's own connection as a login of each role: what the server refuses is told
// with the typed text kept and nothing changed, what a role cannot read is disabled,
// and what it may do is logged under its login.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "useractions.h"

#include "backup/postgresbackup.h"
#include "backupwindow/backupcommands.h"
#include "books/bookpage.h"
#include "copies/copieswindow.h"
#include "core/failure.h"
#include "db/engineerror.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "menus/maincommands.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using Answer = ScriptedAnswerer::Answer;

namespace {

// The sentence ends in a line break because the server's own message follows it. Tests match this
// part with startsWith and look for the server's words with contains. It has to stand above the
// next constant, which is built from it: constants in one source file are initialised in the order
// they are written.
const QString noRight = QStringLiteral("Ehhez a művelethez nincs jogosultsága.\n");
const QString refused = QStringLiteral("error: ") + noRight;

// Runs psql as the server's superuser, as the administrator does.
void runAsAdministrator(const QString& database, const QStringList& arguments)
{
    // The -X keeps a psqlrc on the tester's machine from changing what psql does, and
    // ON_ERROR_STOP makes it stop with a failing exit code at the first error. Errors end the
    // whole run through qFatal, because the tests mean nothing without this set-up.
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                           QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), testdb::postgresHost(),
                           QStringLiteral("-p"), QString::number(testdb::postgresPort()), QStringLiteral("-U"),
                           QStringLiteral("postgres"), QStringLiteral("-d"), database}
                   + arguments);
    // waitForFinished() is also false when psql could not be started or took longer than Qt's
    // default of thirty seconds, so a machine without psql ends here too.
    if (!psql.waitForFinished() || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        qFatal("psql %s failed: %s", qPrintable(arguments.join(u' ')), psql.readAllStandardError().constData());
}

// The rows of a select as the database's owner reads them, columns joined by "|".
QStringList ownerRows(const QString& database, const QString& select)
{
    // The register is read over a connection of its own as the owner, so the result does not
    // depend on what the login under test may see. With -A and -t psql prints bare rows without
    // header, padding or row count, and each line of output is one row.
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-h"),
                testdb::postgresHost(), QStringLiteral("-p"), QString::number(testdb::postgresPort()),
                QStringLiteral("-U"), QStringLiteral("ulmara"), QStringLiteral("-d"), database, QStringLiteral("-c"),
                select});
    if (!psql.waitForFinished() || psql.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(select), psql.readAllStandardError().constData());
    // Skipping empty parts drops the piece after the last line break. It would also drop a row
    // whose only column is null or empty, so a select used here should give such a value a visible
    // form, as coalesce(t.email, '-') does below.
    return QString::fromUtf8(psql.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Runs the statement with psql signed in as the login, as a librarian with psql
// could; the server's complaint, or empty when it went through.
QString asLoginWithPsql(const QString& login, const QString& database, const QString& statement)
{
    // Unlike the two helpers above, a failing exit code is a result here and not the end of the
    // run. Several statements in one -c go to the server as one request and so as one transaction:
    // if the second is refused, the first is undone as well.
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), testdb::postgresHost(), QStringLiteral("-p"),
                QString::number(testdb::postgresPort()), QStringLiteral("-U"), login, QStringLiteral("-d"), database,
                QStringLiteral("-c"), statement});
    if (!psql.waitForFinished())
        qFatal("psql did not finish: %s", qPrintable(statement));
    // Whatever psql writes to its error output on success, such as a notice, is dropped, so an
    // empty string means that the statement went through.
    return psql.exitCode() == 0 ? QString() : QString::fromUtf8(psql.readAllStandardError()).trimmed();
}

} // namespace

// Each test seeds a register as its owner, works on it as a login of one role, through the
// program's windows or through psql, and reads the outcome back as the owner. A check needs both
// halves: what the user was told, from the log of m_boxes, and what the register holds, from
// ownerRows().
class ServerRolesTest : public QObject {
    Q_OBJECT

private:
    // Declared before the program so that it is destroyed after it. Boxes the program raises find
    // the scripted answers for as long as it lives, except where a test takes them away on
    // purpose.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    // The name of the register startAs() made last. The helpers that read or change the register
    // as its owner go by it, so they can be used only after startAs().
    QString m_database;

    TForm1& form() { return m_program->form1(); }

    // The program signed in as the login, on a register of one book and one member
    // with a loan, its book page listing every book.
    void startAs(const QString& login)
    {
        // The answers are set up first, so that a box raised during the start does not wait for a
        // user. The register is filled and the aliases are written before start(), as the
        // connection is made from them.
        m_boxes.emplace();
        m_program.emplace(testdb::Engine::Postgres);
        m_database = testdb::emptyPostgresDatabase();
        // The order matters: the book names author 1 and publisher 1, and the loan names member 1
        // and book 1, so each must be the first row of its table. The loan names no copy. The
        // change log is emptied last, which leaves it at zero entries for the tests that count
        // them.
        for (const char* statement :
             {"insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', 'magyar')",
              "insert into kiado (kiadnev) values ('Móra')",
              "insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ('Az arany ember', 1, -1, 1, "
              "1872, '')",
              // She consented to be phoned, so the desk may change her number.
              "insert into tagok (nev, anyjanev, cim, telszam, szemigszam, telefon_hozzajarulas, "
              "telefon_hozzajarulas_modja) values ('Kiss Anna', 'Nagy Mária', 'Pécs', '72/111-111', 'AB111111', "
              "'2026-12-01', 'írásban')",
              "insert into tkolcsonzes (tag, konyv) values (1, 1)", "truncate tnaplo"})
            testdb::administer(m_database, QString::fromUtf8(statement));
        // The aliases are the usual ones for this database with one line added. That line alone
        // decides which login, and so which role, the program connects with.
        m_program->aliases().writeAliases(testdb::postgresAliases(m_database) + QStringLiteral("user=%1\n").arg(login));
        m_program->start();
        // The listing is there before any test begins, so a test can click row 1 of the book grid
        // at once.
        user::chooseItem(*form().books->keresesalapja, 5);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

    // Pairs every book with every member and adds the number of loans and of log entries. The
    // seed's one book and one member give a single row ending in ",1,0": one loan, nothing logged.
    // Were the member deleted, no row would come back at all, so a comparison also notices a
    // missing record.
    QStringList registerRows()
    {
        return ownerRows(m_database,
                         QStringLiteral("select concat_ws(',', k.cim, k.kiadev, t.nev, t.telszam, "
                                        "(select count(*) from tkolcsonzes), (select count(*) from tnaplo)) "
                                        "from tkonyvek k, tagok t"));
    }

    // Select all, delete and type are sent as key presses instead of setting the text, so the
    // program goes through the same events as when a user edits the field.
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
        // Run as the owner, not as the login under test. Deleting a loan writes a row into the
        // history, which stays and is what deskAnonymisesLibrarianGivesOut() later anonymises. It
        // also writes to the change log, so the log is emptied again to keep the counts at zero.
        testdb::administer(m_database, QStringLiteral("delete from tkolcsonzes"));
        testdb::administer(m_database, QStringLiteral("truncate tnaplo"));
    }

    // Copies 101 and 102 of "Az arany ember", whose loan of the seed names none, and
    // copy 201 of "Szent Péter esernyője".
    void addCopies()
    {
        // The new title becomes book 2, which the third copy refers to. Copy rows get their ids in
        // the order of the values, and tests use the inventory numbers 101, 102 and 201 to tell
        // them apart. The log is emptied so that this set-up does not show in it.
        for (const char* statement :
             {"insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ('Szent Péter esernyője', 1, "
              "-1, "
              "1, 1895, '')",
              "insert into tpeldany (konyv, leltariszam) values (1, 101), (1, 102), (2, 201)", "truncate tnaplo"})
            testdb::administer(m_database, QString::fromUtf8(statement));
    }

    // What the register promises, read by its owner: no copy with two open loans, no
    // withdrawn copy lent but one lost by its reader, no inventory number twice; and
    // the loans and the history as they stand.
    QStringList invariants()
    {
        // Each promise is a count of its violations, so a sound register gives "0,0,0". For the
        // last one, inventory numbers 101, 101 and 102 would give three rows less two distinct
        // numbers, that is 1. Loans without a copy are left out of the first count, since several
        // of them may be open at once.
        return ownerRows(
            m_database,
            QStringLiteral("select concat_ws(',', "
                           "(select count(*) from (select peldany from tkolcsonzes where peldany is not null "
                           "group by peldany having count(*) > 1) d), "
                           "(select count(*) from tkolcsonzes k join ttorlesijegyzek_tetel t on t.peldany = "
                           "k.peldany where t.ok <> 'elveszett (olvasó térítette)'), "
                           "(select count(*) - count(distinct leltariszam) from tpeldany))"));
    }

    // Open loans begin with k and returned ones with e, so sorting puts the history first.
    // concat_ws leaves nulls out: a loan of copy 102 made today reads "k1,1,102,t", and the seed's
    // loan, which has no copy, reads "k1,1,t". A due day, once set, is added at the end. The t
    // compares with the server's date, not this machine's.
    QStringList loansAndHistory()
    {
        return ownerRows(
            m_database,
            QStringLiteral("select 'k' || concat_ws(',', k.tag, k.konyv, p.leltariszam, k.kolcsdatum = "
                           "current_date, k.hatarido) from tkolcsonzes k left join tpeldany p on "
                           "p.peldanyazon = k.peldany union all select 'e' || concat_ws(',', e.tag, e.konyv, "
                           "e.kolcsdatum, e.visszahozva) from tkolcsonzes_elozmeny e order by 1"));
    }

    // Works as a barcode reader does: the code is typed into the field and closed with Return. An
    // empty code sends the Return alone, which ends the work with the chosen member.
    void scan(const QString& code)
    {
        user::clickInto(*form().loans->vonalkod);
        user::type(*form().loans->vonalkod, code);
        user::pressKey(*form().loans->vonalkod, Qt::Key_Return);
        user::settle();
    }

    // Clicking the entry loads the member into the edit fields, which the delete and change
    // buttons work on. The register has only one member, so entry 0 is the seed's.
    void showMember()
    {
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::clickListEntry(*form().members->listtag, 0);
        user::settle();
    }

private Q_SLOTS:
    // Making a register comes first because its steps create the group roles, and CREATE ROLE ...
    // IN ROLE fails when the group is missing.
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

    // The program is closed while the scripted answers still stand, so a box it raises on closing
    // does not wait for a user. Tests that reset either of them earlier are not disturbed, as
    // resetting an empty optional does nothing.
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
        // Both pages go through the same checks, and only the words the reason must contain
        // differ. The label is found by its object name, which the pages have to keep.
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
            // Only direct children are looked at, because a disabled widget disables everything
            // inside it. The explaining label is the one child that must stay enabled, so the
            // comparison expects true for it and false for its siblings.
            const QList<QWidget*> controls = shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (const QWidget* control : controls)
                QCOMPARE(control->isEnabled(), control == why);
        }
        // Empty lists show that the pages were not filled: the register does hold a member and a
        // loan, so a page that had loaded them would have something here.
        QCOMPARE(form().members->listtag->count(), 0);
        QCOMPARE(form().loans->tagok->cell(0, 1), QString());
        // Back and again: the pages stay as they are, and no box ever came.
        user::clickTab(*form().Lapkezelo, user::BookPage);
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        // A second visit must find the label of the first one. If the page were closed off anew
        // each time, the labels would pile up and this count would be 2.
        QCOMPARE(form().tagpage->findChildren<ui::Label*>(QStringLiteral("jogosultsagLabel")).size(), 1);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // What a role may not do is refused by the server and told so; the typed text
    // stays, and neither the register nor its log changed.
    void refusedActionsChangeNothing_data()
    {
        // The last column holds the kind and name of the object as PostgreSQL puts them in its
        // message. Books and members are written through views, erasures and give-outs through
        // tables, so the word before the name differs from row to row.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("view");
        QTest::newRow("desk changes a book") << "tst_pult"
                                             << "change book"
                                             << "view tkonyvek";
        QTest::newRow("desk adds a book") << "tst_pult"
                                          << "add book"
                                          << "view tkonyvek";
        QTest::newRow("desk deletes a member") << "tst_pult"
                                               << "delete member"
                                               << "view tagok";
        QTest::newRow("desk erases a member's data") << "tst_pult"
                                                     << "erase member data"
                                                     << "table tadattorlesek";
        QTest::newRow("desk gives out a member's data") << "tst_pult"
                                                        << "give out member data"
                                                        << "table tadatkiadasok";
        QTest::newRow("reading room changes a book") << "tst_olvaso"
                                                     << "change book"
                                                     << "view tkonyvek";
    }

    // The steps branch on the action, but the checks after them are shared: the last box is the
    // refusal, the field still shows its text, and the register's row is the same as before.
    void refusedActionsChangeNothing()
    {
        QFETCH(QString, login);
        QFETCH(QString, action);
        QFETCH(QString, view);
        VENDIRA_REQUIRE_POSTGRES();
        startAs(login);
        // These three need the loan gone first. Otherwise the open loan would stop a deletion or
        // an erasure before the missing right is reached, and the test would see the wrong
        // refusal.
        const bool memberAction =
            action == u"delete member" || action == u"erase member data" || action == u"give out member data";
        if (memberAction)
            giveBackTheLoan();
        const QStringList before = registerRows();
        // Checks the seed itself before anything is tried, so that the comparison at the end
        // cannot pass on an empty register. With the loan given back the number of loans is 0,
        // otherwise 1.
        QCOMPARE(
            before,
            QStringList{QStringLiteral("Az arany ember,1872,Kiss Anna,72/111-111,%1,0").arg(memberAction ? 0 : 1)});

        // Points at the field whose text must survive the refusal. The member actions type
        // nothing, so there it is the shown name that must not be cleared.
        ui::Edit* typedInto = nullptr;
        if (action == u"delete member") {
            showMember();
            typedInto = form().members->editnev;
            m_boxes->answer({Answer::Yes});
            user::click(*form().members->btntorol);
        } else if (action == u"give out member data") {
            // No answer is queued here, unlike in the other branches.
            showMember();
            typedInto = form().members->editnev;
            user::chooseMenuEntry(user::rightClickListEntry(*form().members->listtag, 0),
                                  QStringLiteral("Tag adatainak kiadása…"));
        } else if (action == u"erase member data") {
            showMember();
            typedInto = form().members->editnev;
            m_boxes->answer({Answer::Yes});
            user::chooseMenuEntry(user::rightClickListEntry(*form().members->listtag, 0),
                                  QStringLiteral("Tag adatainak törlése…"));
        } else {
            // Cells are addressed by column and then row, and row 0 is the header, so this is the
            // title of the first book. Adding and changing share the steps, as both buttons work
            // from the same edit fields.
            user::clickCell(*form().books->tablazat, 0, 1);
            typedInto = form().books->cimedit;
            retype(*form().books->cimedit, QStringLiteral("A kőszívű ember fiai"));
            m_boxes->answer({Answer::Yes});
            user::click(action == u"add book" ? *form().books->konyvhozzabutton : *form().books->modbutton);
        }
        user::settle();

        // The refusal is expected last because a confirming question may come before it. With an
        // empty log the string stays empty, and the checks fail with a readable message instead of
        // reading from an empty list.
        const QString told = m_boxes->log().isEmpty() ? QString() : m_boxes->log().last();
        QVERIFY2(told.startsWith(refused), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("permission denied for %1").arg(view)), qPrintable(told));
        QCOMPARE(typedInto->text(),
                 memberAction ? QStringLiteral("Kiss Anna") : QStringLiteral("A kőszívű ember fiai"));
        // The row holds the number of log entries as well, so this also shows that the refused
        // attempt left nothing in the change log.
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
            // The connection and the query live in a block of their own, because Qt requires every
            // object using a connection to be gone before removeDatabase(). The text is kept
            // outside the block so that it can be checked afterwards.
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("desk"));
            connection.setHostName(testdb::postgresHost());
            connection.setPort(testdb::postgresPort());
            connection.setDatabaseName(database);
            connection.setUserName(QStringLiteral("tst_pult"));
            QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
            QSqlQuery query(connection);
            // The statement is meant to fail. engineMessage() then has to turn Qt's error into the
            // same opening sentence that refusals in the program's boxes begin with.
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
        // The change button opens the fields for editing and the save button writes them. Only the
        // phone number is touched, which the desk may change because the seed records the member's
        // consent to be phoned.
        user::click(*form().members->btnmod);
        retype(*form().members->edittel, QStringLiteral("72/222-222"));
        user::click(*form().members->btnment);
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        user::settle();
        user::clickCell(*form().loans->kolcsonzes, 0, 1);
        m_boxes->answer({Answer::Yes});
        user::click(*form().loans->Button5);
        user::settle();
        // The question about the loan is the only box, so saving the member raised none.
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést?")});
        // The seed left the log empty, so these two entries, in the order they were written, are
        // all of it. Returning a loan deletes its row, which is why it is logged as a deletion.
        QCOMPARE(
            ownerRows(m_database,
                      QStringLiteral("select felhasznalo || ',' || tabla || ',' || muvelet "
                                     "from tnaplo order by naploazon")),
            (QStringList{QStringLiteral("tst_pult,tagok,módosítás"), QStringLiteral("tst_pult,tkolcsonzes,törlés")}));
        // The desk deleted only the loan; the history row came from that deletion.
        // forbiddenWritesAreRefused() shows that the desk cannot insert into the history directly.
        QCOMPARE(ownerRows(m_database, QStringLiteral("select count(*) from tkolcsonzes_elozmeny")),
                 QStringList{QStringLiteral("1")});
    }

    // Every role may read the catalogue's folded texts the search without accents reads.
    void bookSearchWithoutAccentsAsEachRole_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("librarian") << "tst_konyvtaros";
        QTest::newRow("desk") << "tst_pult";
        QTest::newRow("reading room") << "tst_olvaso";
    }

    // The text is typed in capitals, while the title has mostly small letters, and it leaves out
    // the first word. It can be found only by comparing folded texts and by matching inside the
    // title.
    void bookSearchWithoutAccentsAsEachRole()
    {
        QFETCH(QString, login);
        VENDIRA_REQUIRE_POSTGRES();
        startAs(login);

        user::click(*form().books->ekezetnelkul);
        user::chooseItem(*form().books->keresesalapja, 1);
        retype(*form().books->keresedit, QStringLiteral("ARANY EMBER"));
        user::click(*form().books->KeresButton1);
        user::settle();

        QCOMPARE(m_boxes->log(), QStringList());
        // The header counts as a row, so 2 means exactly one book.
        QCOMPARE(form().books->tablazat->rowCount(), 2);
        QCOMPARE(form().books->tablazat->cell(0, 1), QStringLiteral("Az arany ember"));
    }

    // Each role that works at the desk lends from the grids and at the scan field,
    // extends and returns, through the program's own statements, and the register
    // keeps its promises after each.
    void deskWorkAsEachRole_data()
    {
        // The reading room is not among the rows, since its loans page is disabled.
        QTest::addColumn<QString>("login");
        QTest::newRow("librarian") << "tst_konyvtaros";
        QTest::newRow("desk") << "tst_pult";
    }

    // The steps build on each other: what one lends, a later one extends or returns, and the grid
    // rows clicked later depend on the loans made earlier. invariants() is compared after each
    // stage so that a failure points to the stage that caused it.
    void deskWorkAsEachRole()
    {
        QFETCH(QString, login);
        VENDIRA_REQUIRE_POSTGRES();
        startAs(login);
        addCopies();
        const QStringList kept{QStringLiteral("0,0,0")};
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        user::settle();

        // "Felvesz": the member and the second title chosen in the grids.
        user::clickCell(*form().loans->tagok, 0, 1);
        // Row 2 is book 2, whose only copy is 201. The test chooses just the title, and the
        // expected loan "k1,2,201,t" shows that the copy was filled in.
        user::clickCell(*form().loans->konyvek, 0, 2);
        user::click(*form().loans->Button4);
        user::settle();
        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(invariants(), kept);

        // The scan field: the member's card, a copy, an empty Enter.
        scan(QStringLiteral("T1"));
        // With a member chosen, a scanned copy is lent to that member. The empty scan that follows
        // lets go of the member, which decides what the next scan of the same copy does.
        scan(QStringLiteral("102"));
        QCOMPARE(form().loans->vonalkodEredmeny->text(), QStringLiteral("Kiadva: Az arany ember (lsz. 102)"));
        scan(QString());
        QCOMPARE(invariants(), kept);
        // Taken from this machine's clock and compared below with days written by the server, so
        // the two have to agree on the date.
        const QString lent = QDate::currentDate().toString(Qt::ISODate);
        // Three open loans: copy 102 from the scan, the seed's loan without a copy, and copy 201
        // from the grids. The digit of "102" sorts before the letter t, which puts the scanned
        // loan first.
        QCOMPARE(loansAndHistory(),
                 (QStringList{QStringLiteral("k1,1,102,t"), QStringLiteral("k1,1,t"), QStringLiteral("k1,2,201,t")}));

        // Extended from the grid: the loan of "Szent Péter esernyője", its second row.
        user::clickCell(*form().loans->kolcsonzes, 0, 2);
        user::chooseMenuEntry(user::rightClickCell(*form().loans->kolcsonzes, 0, 2), QStringLiteral("Hosszabbítás…"));
        user::settle();
        // The notice of the new due day is the only box so far; lending from the grids and by
        // scanning raised none.
        QCOMPARE(m_boxes->log().size(), 1);
        QVERIFY2(m_boxes->log().first().startsWith(QStringLiteral("notice: Új határidő: ")),
                 qPrintable(m_boxes->log().first()));
        QCOMPARE(invariants(), kept);

        // Returned: a copy scanned with no member chosen, and the seed's loan by "Töröl".
        scan(QStringLiteral("102"));
        // The same code that lent the copy now takes it back, because no member is chosen.
        QVERIFY2(form().loans->vonalkodEredmeny->text().startsWith(QStringLiteral("Visszavéve: Az arany ember")),
                 qPrintable(form().loans->vonalkodEredmeny->text()));
        // With copy 102 back, the seed's loan is in the first row. The answer is queued before the
        // click because the question comes while the click is still being handled.
        user::clickCell(*form().loans->kolcsonzes, 0, 1);
        m_boxes->answer({Answer::Yes});
        user::click(*form().loans->Button5);
        user::settle();
        // The notice of the extension and the question before the deletion; the return by scan
        // added no box.
        QCOMPARE(m_boxes->log().size(), 2);
        QCOMPARE(invariants(), kept);
        const QStringList after = loansAndHistory();
        QCOMPARE(after.size(), 3);
        // Two returned loans and one open loan are left, history first. The first row begins with
        // member 1, book 1 and then the same day twice, as the loan was made and returned today.
        // The open one now has a comma after the t, which means that a due day follows: the
        // extension was stored.
        QVERIFY2(after.first().startsWith(QStringLiteral("e1,1,%1,%1").arg(lent)), qPrintable(after.join(u' ')));
        QVERIFY2(after.last().startsWith(QStringLiteral("k1,2,201,t,")), qPrintable(after.join(u' ')));
    }

    // A refusal at the scan field comes in a box the reader's next Enter does not
    // close, and stays under the field once the box is closed.
    void refusalAtTheScanFieldStaysUntilRead()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_pult"));
        addCopies();
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        user::settle();
        scan(QStringLiteral("T1"));
        // The right is taken away only after the page is open and the member chosen, so the
        // program learns of it from the server's refusal. Revoking INSERT on the whole view also
        // takes back the rights given column by column.
        testdb::administer(m_database, QStringLiteral("revoke insert on tkolcsonzes from vendira_pult"));
        // The real box, not the scripted answers.
        m_boxes.reset();
        QString shown;
        bool openAfterEnter = false;
        // Has to stand before the scan: the box keeps scan() waiting, and the script runs while it
        // is open. A failed QVERIFY in here leaves only the lambda, so "shown" stays empty and the
        // checks after the scan fail as well.
        ModalScript script([&](QWidget& modal) {
            auto* const box = qobject_cast<QMessageBox*>(&modal);
            QVERIFY(box);
            shown = box->text();
            // As the reader types into the box in front: to its button with the focus.
            QWidget* const focused = box->focusWidget() ? box->focusWidget() : box;
            // Return and the keypad's Enter are separate keys in Qt, so both are tried. Whether
            // the box is still open is noted before Escape closes it, since afterwards it could no
            // longer be told.
            QTest::keyClick(focused, Qt::Key_Return);
            QTest::keyClick(focused, Qt::Key_Enter);
            openAfterEnter = box->isVisible();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        scan(QStringLiteral("102"));
        // Given back before the first check, because a failing check leaves the function at once.
        // Only these three columns are granted: a right to the whole view would let the desk
        // choose the day of a loan, which forbiddenWritesAreRefused() expects to be refused.
        testdb::administer(m_database,
                           QStringLiteral("grant insert (tag, konyv, peldany) on tkolcsonzes to vendira_pult"));
        // The real box has been dealt with, so later boxes go to scripted answers again.
        m_boxes.emplace();
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
        QVERIFY2(shown.contains(QStringLiteral("permission denied for view tkolcsonzes")), qPrintable(shown));
        QVERIFY(openAfterEnter);
        QVERIFY2(form().loans->vonalkodEredmeny->text().startsWith(QStringLiteral("Ehhez a művelethez nincs "
                                                                                  "jogosultsága")),
                 qPrintable(form().loans->vonalkodEredmeny->text()));
        // Only the seed's loan is there, so the refused scan left no row behind.
        QCOMPARE(ownerRows(m_database, QStringLiteral("select count(*) from tkolcsonzes")),
                 QStringList{QStringLiteral("1")});
    }

    // What the desk may not do, tried with psql under its login: the server refuses
    // each, and the register keeps its promises and its rows.
    void forbiddenWritesAreRefused_data()
    {
        // The refusal is a piece of the server's message and tells which barrier stopped the
        // statement: "permission denied" for a missing right, a Hungarian sentence for a rule of
        // the register, or the name of the constraint broken. A row that is refused for another
        // reason than the one expected therefore fails.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        // Looks the copy up by its inventory number, so the rows need not know its id. The member
        // is 1 in every case.
        const QString lend =
            QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany) select 1, konyv, peldanyazon "
                           "from tpeldany where leltariszam = %1");
        QTest::newRow("desk lends a withdrawn copy") << "tst_pult" << lend.arg(201) << "törlési jegyzéken van";
        QTest::newRow("librarian lends a withdrawn copy")
            << "tst_konyvtaros" << lend.arg(201) << "törlési jegyzéken van";
        // Copy 101 is already out when this runs. The desk has the right to insert loans, so what
        // stops it is the rule of one open loan for each copy, known by this name in the message.
        QTest::newRow("desk lends a lent copy again")
            << "tst_pult" << lend.arg(101) << "tkolcsonzes_adat_nyitott_peldany";
        QTest::newRow("desk forges the history")
            << "tst_pult"
            << "insert into tkolcsonzes_elozmeny (tag, konyv, kolcsdatum, visszahozva) values (1, 1, '2026-01-01', "
               "'2026-01-02')"
            << "permission denied for table tkolcsonzes_elozmeny";
        // The desk may insert a loan but not name its day, so the right is missing for that one
        // column. The librarian in the next row has the right and is stopped by the rule that a
        // loan's day is the server's today.
        QTest::newRow("desk backdates a new loan")
            << "tst_pult"
            << "insert into tkolcsonzes (tag, konyv, kolcsdatum) values (1, 2, '2000-01-01')"
            << "permission denied for view tkolcsonzes";
        QTest::newRow("librarian backdates a new loan")
            << "tst_konyvtaros"
            << "insert into tkolcsonzes (tag, konyv, kolcsdatum) values (1, 2, '2000-01-01')"
            << "A kölcsönzés napja a kiszolgáló mai napja";
        QTest::newRow("desk backdates a loan") << "tst_pult"
                                               << "update tkolcsonzes set kolcsdatum = '2000-01-01'"
                                               << "permission denied for view tkolcsonzes";
        QTest::newRow("desk moves a loan to another member") << "tst_pult"
                                                             << "update tkolcsonzes set tag = 2"
                                                             << "permission denied for view tkolcsonzes";
        // Where the desk lacks the right, the librarian meets a rule: a loan's member, book, copy
        // and day stay as they were made, whoever asks.
        QTest::newRow("librarian moves a loan to another member") << "tst_konyvtaros"
                                                                  << "update tkolcsonzes set tag = 2"
                                                                  << "tagja, könyve, példánya és napja nem változik";
        // The desk may write the due day, since it extends loans, so here a rule has to refuse
        // what is not an extension. This row tries a day far ahead and the next one a day in the
        // past.
        QTest::newRow("desk sets a due day in 2099") << "tst_pult"
                                                     << "update tkolcsonzes set hatarido = '2099-01-01'"
                                                     << "csak hosszabbítással, előre változik";
        QTest::newRow("desk moves a due day back") << "tst_pult"
                                                   << "update tkolcsonzes set hatarido = current_date - 400"
                                                   << "csak hosszabbítással, előre változik";
        QTest::newRow("desk withdraws a copy")
            << "tst_pult"
            << "insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) values (1, 1, 'elavult')"
            << "permission denied for table ttorlesijegyzek_tetel";
        // Copy 101 is lent at this point, and a lent copy can be withdrawn only as lost. Any other
        // reason would break the second promise that invariants() counts.
        QTest::newRow("librarian withdraws a lent copy") << "tst_konyvtaros"
                                                         << "insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) "
                                                            "select 1, peldanyazon, 'elavult' from tpeldany "
                                                            "where leltariszam = 101"
                                                         << "csak elveszettként";
        QTest::newRow("reading room reads who reserved what") << "tst_olvaso"
                                                              << "select count(*) from telojegyzes"
                                                              << "permission denied for table telojegyzes";
        QTest::newRow("desk deletes a reservation") << "tst_pult"
                                                    << "delete from telojegyzes"
                                                    << "permission denied for table telojegyzes";
        // Aims at the table of the books themselves instead of the view the program writes
        // through, so that a right given on the view is shown not to reach the table.
        QTest::newRow("desk writes a book's row") << "tst_pult"
                                                  << "update tkonyvek_adat set cim = 'x'"
                                                  << "permission denied for table tkonyvek_adat";
        QTest::newRow("desk erases a member's data") << "tst_pult"
                                                     << "insert into tadattorlesek (tag, torolt) values (2, 'név')"
                                                     << "permission denied for table tadattorlesek";
        QTest::newRow("desk reads who was erased") << "tst_pult"
                                                   << "select * from tadattorlesek"
                                                   << "permission denied for table tadattorlesek";
        QTest::newRow("desk empties the change log's values") << "tst_pult"
                                                              << "update tnaplo set valtozasok = '[]'"
                                                              << "permission denied for table tnaplo";
        // Member 1 has loans open in this set-up. deskRecordsConsentsLibrarianErases() runs the
        // same kind of erasure after the loan is given back, and there it goes through.
        QTest::newRow("librarian erases a member who holds a book")
            << "tst_konyvtaros"
            << "insert into tadattorlesek (tag, torolt) values (1, 'név')"
            << "A tagnál könyv van";
        // The librarian may insert an erasure, but not with a day of her choosing: naming the
        // column "nap" is enough for a refusal. The give-outs further down are guarded in the same
        // way.
        QTest::newRow("librarian backdates an erasure")
            << "tst_konyvtaros"
            << "insert into tadattorlesek (nap, tag, torolt) values ('2000-01-01', 2, 'név')"
            << "permission denied for table tadattorlesek";
        QTest::newRow("reading room reads the members' data") << "tst_olvaso"
                                                              << "select email from tagok"
                                                              << "permission denied for view tagok";
        QTest::newRow("reading room reads the renewals") << "tst_olvaso"
                                                         << "select * from tmegujitasok"
                                                         << "permission denied for table tmegujitasok";
        QTest::newRow("reading room reads who was erased") << "tst_olvaso"
                                                           << "select * from tadattorlesek"
                                                           << "permission denied for table tadattorlesek";
        QTest::newRow("desk gives out a member's data") << "tst_pult"
                                                        << "insert into tadatkiadasok (tag) values (2)"
                                                        << "permission denied for table tadatkiadasok";
        QTest::newRow("desk reads whose data was given out") << "tst_pult"
                                                             << "select * from tadatkiadasok"
                                                             << "permission denied for table tadatkiadasok";
        QTest::newRow("librarian backdates a give-out")
            << "tst_konyvtaros"
            << "insert into tadatkiadasok (nap, tag) values ('2000-01-01', 2)"
            << "permission denied for table tadatkiadasok";
        QTest::newRow("desk marks the history by hand") << "tst_pult"
                                                        << "insert into telozmeny_jelek (tag, ev) values (1, 2020)"
                                                        << "permission denied for table telozmeny_jelek";
        // The desk may start a run with its two days, as deskAnonymisesLibrarianGivesOut() does.
        // The added column "alap" is what makes this one forbidden.
        QTest::newRow("desk sets a run's marks") << "tst_pult"
                                                 << "insert into telozmeny_anonimizalasok (nap, hatarnap, alap) "
                                                    "values (current_date, current_date, -100)"
                                                 << "permission denied for table telozmeny_anonimizalasok";
        QTest::newRow("reading room anonymises the history")
            << "tst_olvaso"
            << "insert into telozmeny_anonimizalasok (nap, hatarnap) values (current_date, current_date)"
            << "permission denied for table telozmeny_anonimizalasok";
        QTest::newRow("reading room reads whose data was given out") << "tst_olvaso"
                                                                     << "select * from tadatkiadasok"
                                                                     << "permission denied for table tadatkiadasok";
    }

    void forbiddenWritesAreRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        VENDIRA_REQUIRE_POSTGRES();
        // The program always starts as the librarian here, to set up the register. The login of
        // the row is used only for the psql call below.
        startAs(QStringLiteral("tst_konyvtaros"));
        addCopies();
        // Copy 101 out, copy 201 withdrawn.
        for (const char* setup :
             {"insert into tkolcsonzes (tag, konyv, peldany) select 1, 1, peldanyazon from tpeldany where leltariszam "
              "= 101",
              "insert into ttorlesijegyzek (ev, sorszam, datum) values (2027, 1, current_date)",
              "insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) select 1, peldanyazon, 'elavult' from tpeldany "
              "where leltariszam = 201"})
            testdb::administer(m_database, QString::fromUtf8(setup));
        // Read after the set-up, so it holds the seed's loan and the loan of copy 101. The
        // promises are checked at the same point to show that the set-up itself keeps them: the
        // withdrawn copy 201 is not lent.
        const QStringList before = loansAndHistory();
        QCOMPARE(invariants(), QStringList{QStringLiteral("0,0,0")});

        const QString told = asLoginWithPsql(login, m_database, statement);
        // Had the statement gone through, the text would be empty and this check would fail, so a
        // write that is wrongly allowed is noticed even if it changed no row.
        QVERIFY2(told.contains(refusal), qPrintable(told));
        QCOMPARE(invariants(), QStringList{QStringLiteral("0,0,0")});
        QCOMPARE(loansAndHistory(), before);
    }

    // The desk records consents and renewals; a librarian erases, and the register
    // of erasures names her login and the server's day.
    void deskRecordsConsentsLibrarianErases()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_pult"));
        // A member who holds a book cannot be erased, so the loan has to go before the librarian's
        // step.
        giveBackTheLoan();
        // Both statements go in one call and stand or fall together. The address is stored along
        // with the day and manner of the consent to use it.
        QCOMPARE(
            asLoginWithPsql(QStringLiteral("tst_pult"), m_database,
                            QStringLiteral("update tagok set email = 'bela@pelda.hu', email_hozzajarulas = "
                                           "current_date, email_hozzajarulas_modja = 'írásban' where tagazon = 1; "
                                           "insert into tmegujitasok (tag, nap, ervenyes) values (1, current_date, "
                                           "current_date + 365)")),
            QString());
        // The librarian only adds a row to the register of erasures. The change to the member's
        // own row, checked next, comes from the register itself.
        QCOMPARE(asLoginWithPsql(QStringLiteral("tst_konyvtaros"), m_database,
                                 QStringLiteral("insert into tadattorlesek (tag, torolt) values (1, 'e-mail cím')")),
                 QString());
        // The name has been replaced and the address is gone, which coalesce shows as "-". Login
        // and day were not in the insert, so the server filled them in. A comparison joined with
        // || reads "true", whereas concat_ws in loansAndHistory() gives "t".
        QCOMPARE(ownerRows(m_database,
                           QStringLiteral("select t.nev || ',' || coalesce(t.email, '-') || ',' || "
                                          "d.felhasznalo || ',' || (d.nap = current_date) from tagok t "
                                          "join tadattorlesek d on d.tag = t.tagazon")),
                 QStringList{QStringLiteral("Törölt tag,-,tst_konyvtaros,true")});
        // The desk's update above is a logged change of the member, so the erased address must not
        // live on among the values kept in the log.
        QCOMPARE(ownerRows(m_database,
                           QStringLiteral("select count(*) from tnaplo where valtozasok like "
                                          "'%bela@pelda.hu%'")),
                 QStringList{QStringLiteral("0")});
    }

    // The desk runs the history's anonymisation, which rewrites what it may not write
    // itself; a librarian gives a member's data out, under her login and the server's
    // day.
    void deskAnonymisesLibrarianGivesOut()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_pult"));
        giveBackTheLoan();
        // The limit is tomorrow, so that the loan returned today by giveBackTheLoan() falls before
        // it.
        QCOMPARE(asLoginWithPsql(QStringLiteral("tst_pult"), m_database,
                                 QStringLiteral("insert into telozmeny_anonimizalasok (nap, hatarnap) values "
                                                "(current_date, current_date + 1)")),
                 QString());
        // No row of the history carries a positive member number any more, although the desk has
        // no right to change the history itself.
        QCOMPARE(ownerRows(m_database, QStringLiteral("select count(*) from tkolcsonzes_elozmeny where tag > 0")),
                 QStringList{QStringLiteral("0")});
        // The run's own row says how many loans it covered: the single one that giveBackTheLoan()
        // left in the history.
        QCOMPARE(ownerRows(m_database, QStringLiteral("select kolcsonzesek from telozmeny_anonimizalasok")),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(asLoginWithPsql(QStringLiteral("tst_konyvtaros"), m_database,
                                 QStringLiteral("insert into tadatkiadasok (tag) values (1)")),
                 QString());
        QCOMPARE(ownerRows(m_database,
                           QStringLiteral("select felhasznalo || ',' || (nap = current_date) from tadatkiadasok")),
                 QStringList{QStringLiteral("tst_konyvtaros,true")});
    }

    // A table a login makes, named as the history, does not take the history's rows:
    // the trigger writes the register's own.
    void returnWritesTheRegistersHistory()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_pult"));
        // The temporary table has the same name and columns as the history and comes first in the
        // search path of this session. A trigger that looked the name up along that path would
        // write the returned loan into it. All of this goes in one call because the table and the
        // path last only for the session.
        QCOMPARE(asLoginWithPsql(
                     QStringLiteral("tst_pult"), m_database,
                     QStringLiteral("create temporary table tkolcsonzes_elozmeny (like public.tkolcsonzes_elozmeny);"
                                    "set search_path = pg_temp, public;"
                                    "delete from tkolcsonzes where kolcsazon = 1")),
                 QString());
        // Read in another session, where the temporary table does not exist, so the row counted is
        // in the register's own history.
        QCOMPARE(ownerRows(m_database, QStringLiteral("select count(*) from tkolcsonzes_elozmeny")),
                 QStringList{QStringLiteral("1")});
    }

    // The reading room sees which copies are on the shelf and which are out, lent or on
    // an exhibition, never to whom or where; the statistics are not offered to it, with the reason.
    void readingRoomSeesCopiesNotTheirReaders()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_olvaso"));
        addCopies();
        // The seed's loan is the only one, so the update needs no condition. It leaves 101 on the
        // shelf and 102 lent, and the statements below put the new copy 103 on an exhibition.
        testdb::administer(m_database,
                           QStringLiteral("update tkolcsonzes set peldany = (select peldanyazon from tpeldany "
                                          "where leltariszam = 102)"));
        testdb::administer(m_database, QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 103)"));
        testdb::administer(m_database,
                           QStringLiteral("insert into tkiallitasi_kolcsonzes (intezmeny, kiallitas, kiadva, hatarido) "
                                          "values ('Ferenczy Múzeum', 'Régi könyvek', current_date, current_date)"));
        testdb::administer(m_database,
                           QStringLiteral("insert into tkiallitasi_tetel (kolcsonzes, peldany) select 1, peldanyazon "
                                          "from tpeldany where leltariszam = 103"));
        // The window is opened directly on the program's connection, so its queries run with the
        // rights of the reading room's login.
        copies::CopiesWindow window(form().Adatbazis_vendira, 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();
        // Six columns joined by "|", the last being where the copy is. The other filled columns
        // are the inventory number and the kind, so neither the reader nor the exhibiting
        // institution shows.
        QCOMPARE(gridRows(*window.peldanyok, 1, 6),
                 (QStringList{QStringLiteral("101|||egyéb||a polcon"), QStringLiteral("102|||egyéb||kölcsönben"),
                              QStringLiteral("103|||egyéb||kiállításon")}));
        QCOMPARE(m_boxes->log(), QStringList());
        menus::showStatistics(form());
        // The reason comes as a notice and not as the server's refusal, so the user is not shown a
        // failed query.
        QCOMPARE(m_boxes->log(),
                 QStringList{QStringLiteral("notice: A statisztika a tagok és a kölcsönzések adataiból "
                                            "készül, amelyek ezzel a bejelentkezéssel nem olvashatók, "
                                            "ezért itt nem érhető el.")});
    }

    // "Biztonsági mentés…" under a librarian's login: pg_dump reads what the roles
    // give, and the dump holds the register's rows. "Visszaállítás…" stays the owner's,
    // and says so before it asks for a file.
    void librarianBacksUpButDoesNotRestore()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_konyvtaros"));
        addCopies();
        QTemporaryDir folder;
        ScriptedExport dialogs;
        const QString file = folder.filePath(QStringLiteral("mentes.dump"));
        // The name is queued before the command runs, because the command asks for a file to save
        // to and the scripted dialog answers with this one.
        dialogs.saveTo(file);
        backupwindow::makeBackup(&form());
        QCOMPARE(m_boxes->log().size(), 1);
        QVERIFY2(m_boxes->log().first().startsWith(QStringLiteral("notice: A mentés elkészült: %1").arg(file)),
                 qPrintable(m_boxes->log().first()));
        QProcess list;
        // Without a target database pg_restore writes the dump as SQL, here to its standard
        // output, so the content can be searched without restoring it anywhere. The title looked
        // for is the one addCopies() put in.
        list.start(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--file=-"), file});
        QVERIFY(list.waitForFinished());
        QVERIFY(QString::fromUtf8(list.readAllStandardOutput()).contains(QStringLiteral("Szent Péter esernyője")));

        // Empties the log, so the count after the restore covers that command alone.
        m_boxes->takeLog();
        QVERIFY(!backupwindow::restoreBackup(&form()));
        // Still only the save dialog of the backup: the restore gave up before it asked for a
        // file.
        QCOMPARE(dialogs.log().size(), 1);
        QCOMPARE(m_boxes->log().size(), 1);
        QVERIFY2(m_boxes->log().first().contains(QStringLiteral("A visszaállításhoz a nyilvántartás tulajdonosának "
                                                                "jogai kellenek")),
                 qPrintable(m_boxes->log().first()));
    }

    // The librarian may do everything, deleting a member too.
    void librarianDeletesAMember()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startAs(QStringLiteral("tst_konyvtaros"));
        // An open loan would stop the deletion for the librarian as well, whatever her rights.
        giveBackTheLoan();
        showMember();
        m_boxes->answer({Answer::Yes});
        user::click(*form().members->btntorol);
        user::settle();
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést? Kiss Anna")});
        // The log was emptied after the loan was given back, so the deletion is its only entry. It
        // keeps the login and the member's number.
        QCOMPARE(ownerRows(m_database,
                           QStringLiteral("select felhasznalo || ',' || tabla || ',' || azon || ',' || "
                                          "muvelet from tnaplo")),
                 QStringList{QStringLiteral("tst_konyvtaros,tagok,1,törlés")});
    }
    // A restore brings a dump's rows, never its rights or code: a foreign function
    // and trigger refuse it by name, rights given to anyone in it are not given, and
    // every role's rights afterwards are those it had before.
    void foreignDumpLeavesTheRolesAsTheyWere_data()
    {
        // The first column holds what is done to the register before it is dumped, the second the
        // objects the refusal must name. An empty second list means that the restore has to go
        // through.
        QTest::addColumn<QStringList>("tampering");
        QTest::addColumn<QStringList>("named");
        // The function would read the members with its owner's rights, and the trigger would empty
        // the books as soon as loans are inserted, as a restore does. Both functions and the
        // trigger must be named, not just the first one met.
        QTest::newRow("a function and a destructive trigger")
            << QStringList{QStringLiteral("create function tagok_mind() returns setof tagok_adat security definer "
                                          "language sql as 'select * from tagok_adat'"),
                           QStringLiteral("create function kiurit() returns trigger language plpgsql as "
                                          "'begin delete from tkonyvek_adat; return null; end'"),
                           QStringLiteral("create trigger kiurit after insert on tkolcsonzes_adat for each statement "
                                          "execute function kiurit()")}
            << QStringList{QStringLiteral("FUNCTION public tagok_mind()"), QStringLiteral("FUNCTION public kiurit()"),
                           QStringLiteral("TRIGGER public tkolcsonzes_adat kiurit")};
        // A right given to everyone is not a reason to refuse the dump. The restore succeeds and
        // leaves the right out.
        QTest::newRow("rights given to anyone")
            << QStringList{QStringLiteral("grant select on tagok, tnaplo to public")} << QStringList{};
    }

    void foreignDumpLeavesTheRolesAsTheyWere()
    {
        VENDIRA_REQUIRE_POSTGRES();
        QFETCH(QStringList, tampering);
        QFETCH(QStringList, named);
        startAs(QStringLiteral("tst_olvaso"));
        // startAs() is used for its register alone. The program is closed so that its session does
        // not stand in the way of the dump and the restore.
        m_program.reset();
        // This view of the information schema leaves out what is granted to PUBLIC, so the
        // comparison alone would miss such a right. The has_table_privilege() calls at the end
        // cover it.
        const QString rights = QStringLiteral(
            "select grantee || ',' || table_name || ',' || privilege_type from information_schema.role_table_grants "
            "where table_schema = 'public' order by 1");
        const QStringList before = ownerRows(m_database, rights);
        // The register itself is altered and dumped and then put back, which gives a dump that
        // differs from an honest one only in these objects.
        for (const QString& statement : tampering)
            testdb::administer(m_database, statement);
        const QTemporaryDir folder;
        const QString dump = folder.filePath(QStringLiteral("masik.dump"));
        const backup::ServerLogin owner{
            testdb::postgresHost(), testdb::postgresPort(), QStringLiteral("ulmara"), {}, m_database};
        backup::dumpPostgresRegister(owner, dump, {});
        // The trigger goes before its function, as PostgreSQL does not drop a function a trigger
        // depends on. With "if exists" the same statements serve both data rows.
        for (const char* statement :
             {"drop trigger if exists kiurit on tkolcsonzes_adat", "drop function if exists kiurit()",
              "drop function if exists tagok_mind()", "revoke select on tagok, tnaplo from public"})
            testdb::administer(m_database, QString::fromUtf8(statement));

        QString told;
        // Only a Failure counts as a refusal told to the user. Without one the text stays empty,
        // which is how success is recognised below.
        try {
            backup::restorePostgresRegister(owner, dump, {});
        } catch (const Failure& failure) {
            told = failure.message();
        }
        for (const QString& object : named)
            QVERIFY2(told.contains(object), qPrintable(told));
        // Holds both ways: objects to name require a refusal, and none to name require a restore
        // without one.
        QVERIFY2(named.isEmpty() == told.isEmpty(), qPrintable(told));
        QCOMPARE(ownerRows(m_database, rights), before);
        // Reads "f|f|0": the reading room may select from neither the members nor the change log,
        // and none of the foreign functions exists in the register.
        QCOMPARE(ownerRows(m_database,
                           QStringLiteral("select has_table_privilege('tst_olvaso', 'tagok', 'select'), "
                                          "has_table_privilege('tst_olvaso', 'tnaplo', 'select'), "
                                          "(select count(*) from pg_proc where proname in ('kiurit', "
                                          "'tagok_mind'))")),
                 QStringList{QStringLiteral("f|f|0")});
        // The reading room's own checks hold as before the restore.
        readingRoomReadsTheCatalogueOnly();
    }
};

QTEST_MAIN(ServerRolesTest)
#include "tst_serverroles.moc"
