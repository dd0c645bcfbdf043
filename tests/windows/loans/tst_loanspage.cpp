// The loans page as a librarian uses it: the page brought to the front, a member, a
// book or a loan chosen in the grids, "Felvesz a kölcsönzések közé" and "Töröl a
// kölcsönzések közül" clicked, the grids read back; on SQLite and on PostgreSQL.

#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "db/query.h"
#include "loans/loangrids.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include <optional>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;

namespace {

// Positions of the pages in Lapkezelo, counted from 0. The book page serves as the place to go
// when the loans page has to be left and shown again.
constexpr int bookTab = 0;
constexpr int loansTab = 2;

// What rowText gives for row 0 of the three grids. The header of the last column reads "1"; in the
// rows below, that column holds the record's id.
const QString memberHeader = QStringLiteral("Nev|Anyja neve|Cim|Tel szam|Szem ig. szam|1");
const QString bookHeader = QStringLiteral("Cim|Szerzo|Szerzo 2|Kiado|Kiadasi ev|1");
const QString loanHeader = QStringLiteral("Kölcsönző neve|Kölcsönzött Könyv|Határidő|1");

// The text goes into the statement as it stands, so the caller writes five quoted SQL literals in
// the order of the columns named here.
void addMember(ProgramFixture& program, const QString& values)
{
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values (%1)").arg(values));
}

// Members 1 and 2, authors 1 and 2, publisher 1 and books 1 and 2, each naming
// records that are there; no loan.
void seedLibrary(ProgramFixture& program)
{
    addMember(program, QStringLiteral("'Kiss Anna', 'Nagy Erzsébet', 'Pécs, Király u. 5', '72/123-456', 'AB123456'"));
    addMember(program, QStringLiteral("'Tóth Béla', 'Szabó Ilona', 'Szeged, Fő tér 1', '62/555-111', 'CD654321'"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Mikszáth Kálmán', '1847', '')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
    // Only the title is quoted in the template; the authors and the year go in as bare numbers,
    // and the publisher is 1 for both books. Chained arg calls fill the lowest place left, so the
    // order is title, first author, second author, year.
    const QString book = QStringLiteral(
        "insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ('%1', %2, %3, 1, %4, '')");
    program.run(book.arg(QStringLiteral("Az arany ember")).arg(1).arg(2).arg(1872));
    // The authors are swapped against the first book, so a grid that mixed up the two author
    // columns, or looked up one for both, would not match.
    program.run(book.arg(QStringLiteral("Szent Péter esernyője")).arg(2).arg(1).arg(1895));
}

// The grid rows expected for the seeded records, with ids resolved to names and the record's own
// id at the end. They must stay in step with seedLibrary.
const QString anna = QStringLiteral("Kiss Anna|Nagy Erzsébet|Pécs, Király u. 5|72/123-456|AB123456|1");
const QString bela = QStringLiteral("Tóth Béla|Szabó Ilona|Szeged, Fő tér 1|62/555-111|CD654321|2");
const QString arany = QStringLiteral("Az arany ember|Jókai Mór|Mikszáth Kálmán|Móra|1872|1");
const QString esernyo = QStringLiteral("Szent Péter esernyője|Mikszáth Kálmán|Jókai Mór|Móra|1895|2");

// Writes the loan straight into the table, past the page, its questions and its choice of a copy.
// The loans get ids from 1 in the order of the calls, which the expected rows rely on.
void lend(ProgramFixture& program, int member, int book)
{
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (%1, %2)").arg(member).arg(book));
}

// The loans the database holds, each as "member,book".
QStringList storedLoans()
{
    // Read from the table and not from the grid, so a test can tell what was recorded from what is
    // shown. Ordering by kolcsazon gives the loans in the order they were recorded.
    db::Query query(QStringLiteral("check"));
    query.add(QStringLiteral("select tag, konyv from tkolcsonzes order by kolcsazon"));
    QStringList loans;
    for (query.open(); !query.eof(); query.next())
        loans.append(query.fieldText(QStringLiteral("tag")) + u',' + query.fieldText(QStringLiteral("konyv")));
    query.close();
    return loans;
}

// How the record button's choices come to be, before it is clicked.
enum class Choosing { Nothing, MemberOnly, BookOnly, HeaderRowClicked, RefillAfterSwitch };
// How the delete button's choice comes to be.
enum class LoanChoosing { Nothing, HeaderRowClicked, RefillAfterDelete };

} // namespace

// The three declarations let these types be stored in a QVariant, as test data columns and QFETCH
// require.
Q_DECLARE_METATYPE(Choosing)
Q_DECLARE_METATYPE(LoanChoosing)
Q_DECLARE_METATYPE(Answer)

class LoansPageTest : public QObject {
    Q_OBJECT

private:
    // Built by startOn for one test or data row and emptied by cleanup, so neither grids nor
    // logged boxes carry over to the next.
    std::optional<ProgramFixture> m_program;
    std::optional<ScriptedAnswerer> m_boxes;

    TForm1& form() { return m_program->form1(); }
    ui::StringGrid& members() { return *form().loans->tagok; }
    ui::StringGrid& books() { return *form().loans->konyvek; }
    ui::StringGrid& loans() { return *form().loans->kolcsonzes; }
    // The loan rows by member, book and id; the due days are their own tests'.
    QStringList shownLoans()
    {
        // Takes out the due cell by its column number, which leaves "member|book|id". The cell is
        // removed before joining, so the columns after it move one place to the left.
        QStringList rows;
        for (const QString& row : gridRows(loans())) {
            QStringList cells = row.split(u'|');
            cells.removeAt(loanspage::LoanDue);
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    void startOn(Engine engine)
    {
        // The answerer is there before the program starts, so a box shown during the start is
        // already logged.
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    // Showing the loans page is what fills its grids from the database, so tests change the tables
    // first and then switch. Settling lets pending events run before the grids are read.
    void switchTo(int tab)
    {
        user::clickTab(*form().Lapkezelo, tab);
        user::settle();
    }

    // The row is the grid's own, not an id: 0 is the header row and 1 the first record. Under a
    // filter the two part, as when member 2 stands in row 1.
    void chooseMember(int row) { user::clickCell(members(), 0, row); }
    void chooseBook(int row) { user::clickCell(books(), 0, row); }
    void chooseLoan(int row) { user::clickCell(loans(), 0, row); }

    void retype(ui::Edit& box, const QString& text)
    {
        // Ctrl+A selects the old text so that typing replaces it. Typing an empty text would press
        // no key and leave the old one, so that case needs Delete.
        user::pressKey(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            user::pressKey(box, Qt::Key_Delete);
        else
            user::type(box, text);
    }

    // Presses the record button with whatever is chosen. A test that expects a question has to
    // queue its answer before calling this.
    void record()
    {
        user::click(*form().loans->Button4);
        user::settle();
    }

    // The answers are queued before the click because the question comes up during it. Called
    // without answers, it is for deletions expected to end in a notice instead of a question.
    void deleteLoan(std::initializer_list<Answer> answers = {})
    {
        m_boxes->answer(answers);
        user::click(*form().loans->Button5);
        user::settle();
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The program is taken down before the answerer that takes its boxes.
        m_program.reset();
        m_boxes.reset();
    }

    void emptyTablesShowOnlyHeaderRows_data() { testdb::addEngineRows(); }

    void emptyTablesShowOnlyHeaderRows()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        switchTo(loansTab);

        QCOMPARE(m_boxes->log(), QStringList());
        // A count of 1 is the header row alone: an empty table leaves no blank row below it.
        QCOMPARE(members().rowCount(), 1);
        QCOMPARE(books().rowCount(), 1);
        QCOMPARE(loans().rowCount(), 1);
        QCOMPARE(rowText(members(), 0), memberHeader);
        QCOMPARE(rowText(books(), 0), bookHeader);
        QCOMPARE(rowText(loans(), 0), loanHeader);
    }

    void fillListsEveryRecordWithNames_data() { testdb::addEngineRows(); }

    void fillListsEveryRecordWithNames()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        // The pairs are chosen so that member id, book id and loan id differ from one another in
        // the first two rows; a lookup by the wrong id would give another name or title.
        lend(*m_program, 2, 1);
        lend(*m_program, 1, 2);
        lend(*m_program, 2, 2);

        switchTo(loansTab);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(rowText(members(), 0), memberHeader);
        QCOMPARE(gridRows(members()), (QStringList{anna, bela}));
        QCOMPARE(rowText(books(), 0), bookHeader);
        QCOMPARE(gridRows(books()), (QStringList{arany, esernyo}));
        QCOMPARE(rowText(loans(), 0), loanHeader);
        QCOMPARE(shownLoans(),
                 (QStringList{QStringLiteral("Tóth Béla|Az arany ember|1"),
                              QStringLiteral("Kiss Anna|Szent Péter esernyője|2"),
                              QStringLiteral("Tóth Béla|Szent Péter esernyője|3")}));
        // Both queries must be closed again once the grids are filled, whatever number of rows
        // they walked.
        QVERIFY(!form().loans->altalanosq.isOpen());
        QVERIFY(!form().loans->altalanosq2.isOpen());
    }

    void rowNamingNoRecordGetsEmptyNameAndFillGoesOn_data()
    {
        // Each data row runs one statement that leaves a reference pointing at nothing, then gives
        // the rows expected in all three grids.
        testdb::addEngineColumn();
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("memberRows");
        QTest::addColumn<QStringList>("bookRows");
        QTest::addColumn<QStringList>("loanRows");

        const QString annaArany = QStringLiteral("Kiss Anna|Az arany ember|1");
        const QString belaEsernyo = QStringLiteral("Tóth Béla|Szent Péter esernyője|2");
        for (const Engine engine : testdb::engines()) {
            // No author has the id -1, so the cell between the first author and the publisher
            // stays empty.
            testdb::newEngineRow(engine, "book without a second author")
                << QStringLiteral("update tkonyvek set szerzo2 = -1 where konyvazon = 1") << QStringList{anna, bela}
                << QStringList{QStringLiteral("Az arany ember|Jókai Mór||Móra|1872|1"), esernyo}
                << QStringList{annaArany, belaEsernyo};
            // Author 1 is the first author of book 1 and the second of book 2, so one deletion
            // empties a different column in each row. Both rows must stay and keep their other
            // names.
            testdb::newEngineRow(engine, "author deleted")
                << QStringLiteral("delete from tszerzo where szerzoazon = 1") << QStringList{anna, bela}
                << QStringList{QStringLiteral("Az arany ember||Mikszáth Kálmán|Móra|1872|1"),
                               QStringLiteral("Szent Péter esernyője|Mikszáth Kálmán||Móra|1895|2")}
                << QStringList{annaArany, belaEsernyo};
            testdb::newEngineRow(engine, "publisher deleted")
                << QStringLiteral("delete from kiado where kiadazon = 1") << QStringList{anna, bela}
                << QStringList{QStringLiteral("Az arany ember|Jókai Mór|Mikszáth Kálmán||1872|1"),
                               QStringLiteral("Szent Péter esernyője|Mikszáth Kálmán|Jókai Mór||1895|2")}
                << QStringList{annaArany, belaEsernyo};
            // The member's row goes, but the loan stays listed with an empty name, so a loan can
            // still be seen and chosen after its member is gone.
            testdb::newEngineRow(engine, "loan whose member was deleted")
                << QStringLiteral("delete from tagok where tagazon = 1") << QStringList{bela}
                << QStringList{arany, esernyo} << QStringList{QStringLiteral("|Az arany ember|1"), belaEsernyo};
            testdb::newEngineRow(engine, "loan whose book was deleted")
                << QStringLiteral("delete from tkonyvek where konyvazon = 1") << QStringList{anna, bela}
                << QStringList{esernyo} << QStringList{QStringLiteral("Kiss Anna||1"), belaEsernyo};
        }
    }

    void rowNamingNoRecordGetsEmptyNameAndFillGoesOn()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, statement);
        QFETCH(QStringList, memberRows);
        QFETCH(QStringList, bookRows);
        QFETCH(QStringList, loanRows);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        lend(*m_program, 1, 1);
        lend(*m_program, 2, 2);
        // Run after the loans are stored and before the page is shown, so the very first fill
        // meets the broken reference.
        m_program->run(statement);

        switchTo(loansTab);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(gridRows(members()), memberRows);
        QCOMPARE(gridRows(books()), bookRows);
        QCOMPARE(shownLoans(), loanRows);
    }

    void everySwitchShowsCurrentData_data() { testdb::addEngineRows(); }

    void everySwitchShowsCurrentData()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        switchTo(loansTab);
        // The page is filled once while there is no loan, so what appears after the second switch
        // cannot come from the first fill.
        QCOMPARE(shownLoans(), QStringList());

        // The page has to be left first: it fills when it is shown, and the changes below are made
        // while it is out of sight.
        switchTo(bookTab);
        addMember(*m_program, QStringLiteral("'Varga Éva', 'Kovács Mária', 'Győr', '96/111-222', 'EF111222'"));
        m_program->run(QStringLiteral("update tkonyvek set cim = 'Szent Péter esernyője (2. kiadás)', kiadev = 1902 "
                                      "where konyvazon = 2"));
        // Member 3 is the one just added, so the loan row depends on the new member and on the
        // changed title at once.
        lend(*m_program, 3, 2);
        switchTo(loansTab);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(gridRows(members()),
                 (QStringList{anna, bela, QStringLiteral("Varga Éva|Kovács Mária|Győr|96/111-222|EF111222|3")}));
        const QString secondEdition =
            QStringLiteral("Szent Péter esernyője (2. kiadás)|Mikszáth Kálmán|Jókai Mór|Móra|1902|2");
        QCOMPARE(gridRows(books()), (QStringList{arany, secondEdition}));
        QCOMPARE(shownLoans(), QStringList{QStringLiteral("Varga Éva|Szent Péter esernyője (2. kiadás)|1")});
    }

    void everyPressRecordsALoan_data() { testdb::addEngineRows(); }

    void everyPressRecordsALoan()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        switchTo(loansTab);

        // The same member and book twice, then the lent book to another member: the
        // book out asks each time, and Yes records it.
        m_boxes->answer({Answer::Yes, Answer::Yes});
        // Member and book are chosen anew for each press, since the fill after a recording takes
        // the earlier choice away.
        for (const int member : {2, 2, 1}) {
            chooseMember(member);
            chooseBook(1);
            record();
        }

        const QStringList asked = m_boxes->log();
        // Three presses but two questions: at the first press the book is still in.
        QCOMPARE(asked.size(), 2);
        // The borrower named is Tóth Béla both times, as he holds the book after the first press
        // and after the second. The text is compared up to his name and the comma.
        for (const QString& question : asked)
            QVERIFY2(question.startsWith(QStringLiteral("question: A könyv már ki van kölcsönözve (Tóth Béla, ")),
                     qPrintable(question));
        // All three loans exist side by side in the order of the presses; a Yes adds a loan and
        // does not replace the one before it.
        QCOMPARE(storedLoans(), (QStringList{"2,1", "2,1", "1,1"}));
        QCOMPARE(
            shownLoans(),
            (QStringList{QStringLiteral("Tóth Béla|Az arany ember|1"), QStringLiteral("Tóth Béla|Az arany ember|2"),
                         QStringLiteral("Kiss Anna|Az arany ember|3")}));
    }

    void deleteAsksThenFillsAgainOnEveryAnswer_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("loansLeft");

        for (const Engine engine : testdb::engines()) {
            // The loan chosen is the second, "2,2". Yes removes just that one, while No and
            // closing the box leave all three.
            testdb::newEngineRow(engine, "yes") << Answer::Yes << QStringList{"1,1", "1,2"};
            testdb::newEngineRow(engine, "no") << Answer::No << QStringList{"1,1", "2,2", "1,2"};
            testdb::newEngineRow(engine, "close box") << Answer::Close << QStringList{"1,1", "2,2", "1,2"};
        }
    }

    void deleteAsksThenFillsAgainOnEveryAnswer()
    {
        QFETCH(Engine, engine);
        QFETCH(Answer, answer);
        QFETCH(QStringList, loansLeft);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        lend(*m_program, 1, 1);
        lend(*m_program, 2, 2);
        lend(*m_program, 1, 2);
        switchTo(loansTab);
        // Chosen before the member is added, because the fill that would show her is the one under
        // test.
        chooseLoan(2);
        // Added behind the page's back: only a fill can show it.
        addMember(*m_program, QStringLiteral("'Varga Éva', '', '', '', ''"));

        deleteLoan({answer});

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést?")});
        QCOMPARE(storedLoans(), loansLeft);
        QCOMPARE(shownLoans().size(), loansLeft.size());
        // Two seeded members and the one added after the page was filled. With the answers No and
        // Close this is the only sign that the grids were filled again.
        QCOMPARE(gridRows(members()).size(), 3);
    }

    void deletingALoanAlreadyGoneIsTold_data() { testdb::addEngineRows(); }

    void deletingALoanAlreadyGoneIsTold()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        lend(*m_program, 1, 1);
        lend(*m_program, 2, 2);
        switchTo(loansTab);
        chooseLoan(1);
        // The loan vanishes after it was chosen, so the page still holds its id when the button is
        // pressed.
        m_program->run(QStringLiteral("delete from tkolcsonzes where kolcsazon = 1"));

        deleteLoan({Answer::Yes});

        // The question comes first, as for a loan still there; that the record is gone is found
        // out after the Yes.
        QCOMPARE(m_boxes->log(),
                 (QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést?"),
                              QStringLiteral("notice: A bejegyzés már nem létezik!")}));
        // The grid was filled again after the notice, so the vanished loan is no longer listed
        // while the other one keeps its id 2.
        QCOMPARE(shownLoans(), QStringList{QStringLiteral("Tóth Béla|Szent Péter esernyője|2")});
    }

    void headerRowScrollsAwayWithTheData()
    {
        startOn(Engine::Sqlite);
        // Enough members that the last does not fit in the visible part of the grid.
        for (int member = 1; member <= 20; ++member)
            addMember(*m_program, QStringLiteral("'Tag %1', '', '', '', ''").arg(member));
        switchTo(loansTab);

        // Clicking row 20 first scrolls it into view, which pushes the top rows out.
        chooseMember(20);

        // The headings are an ordinary row 0 and not the view's own header, which stays hidden. A
        // bottom edge below 0 puts that row wholly above the visible part, though its text is
        // still in the model.
        QVERIFY(members().horizontalHeader()->isHidden());
        QVERIFY(members().verticalScrollBar()->value() > 0);
        QVERIFY(members().visualRect(members().cellIndex(0, 0)).bottom() < 0);
        QCOMPARE(members().cellIndex(0, 0).data().toString(), QStringLiteral("Nev"));
    }

    void emptyIdCellBeforeAnyFillFailsToConvert()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        // Run before the page is first shown, so no fill has ever succeeded. SQLite alone is used
        // here, as the error text checked below is its own wording.
        m_program->run(QStringLiteral("drop table tagok"));
        // The fill stops at the members: the book grid stays as designed.
        switchTo(loansTab);
        QCOMPARE(form().Lapkezelo->activePage(), form().kolcspage);
        // The five rows the grid has before any fill, with empty id cells; an empty table would
        // have left 1.
        QCOMPARE(books().rowCount(), 5);

        // Choosing a row turns its id cell into a number, and an empty text is not one. The choice
        // is refused: the current row stays 1 and kolcskonyv stays 0.
        chooseBook(2);

        QCOMPARE(m_boxes->log(),
                 (QStringList{QStringLiteral("error: no such table: tagok."),
                              QStringLiteral("error: '' is not a valid integer value.")}));
        QCOMPARE(books().currentRow(), 1);
        QCOMPARE(form().loans->kolcskonyv, 0);
    }

    // At the desk a title's free copy with the lowest number goes out without a
    // question, and the loans list names it; a title whose every copy was withdrawn is
    // told, and nothing is recorded.
    void copiesGoOutByNumberAndAWithdrawnTitleIsTold()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        // The copy with number 7 is stored before the one with number 3, so taking the first
        // stored copy instead of the lowest number would show. Book 2 has a single copy, number 9,
        // with the id 3.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 7), (1, 3), (2, 9)"));
        m_program->run(
            QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2026, 1, '2026-12-01')"));
        // Puts the copy with id 3 on the withdrawal list, which leaves book 2 with no copy to
        // lend. The 3 here is the copy's id, not the inventory number 3 of book 1.
        m_program->run(
            QStringLiteral("insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) values (1, 3, 'elavult')"));
        switchTo(loansTab);

        chooseMember(1);
        chooseBook(1);
        record();
        // Number 3 is out by now, so the second loan of the same title gets number 7. A free copy
        // is left, so no question is asked.
        chooseMember(2);
        chooseBook(1);
        record();
        // takeLog also empties the log, so the check after the next press sees that press alone.
        QCOMPARE(m_boxes->takeLog(), QStringList());
        QCOMPARE(shownLoans(),
                 (QStringList{QStringLiteral("Kiss Anna|Az arany ember (lsz. 3)|1"),
                              QStringLiteral("Tóth Béla|Az arany ember (lsz. 7)|2")}));

        chooseMember(1);
        chooseBook(2);
        record();
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("notice: A könyv minden példánya törölve van: nem kölcsönözhető.")});
        // Still the two loans of book 1: the notice for book 2 came without a record.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkolcsonzes"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("2")});
    }

    void recordWithoutMemberAndBookAsksForThem_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Choosing>("choosing");
        // All five ways of choosing must end in the same notice and no loan, so the rows carry
        // nothing but the way.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "nothing chosen") << Choosing::Nothing;
            testdb::newEngineRow(engine, "only a member") << Choosing::MemberOnly;
            testdb::newEngineRow(engine, "only a book") << Choosing::BookOnly;
            testdb::newEngineRow(engine, "header row clicked") << Choosing::HeaderRowClicked;
            testdb::newEngineRow(engine, "choices moved to the header row by a fill") << Choosing::RefillAfterSwitch;
        }
    }

    void recordWithoutMemberAndBookAsksForThem()
    {
        QFETCH(Engine, engine);
        QFETCH(Choosing, choosing);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        switchTo(loansTab);

        switch (choosing) {
        case Choosing::Nothing:
            break;
        case Choosing::MemberOnly:
            chooseMember(1);
            break;
        case Choosing::BookOnly:
            chooseBook(1);
            break;
        // Both are chosen properly at first; the click on row 0 then takes the member back, which
        // alone is enough to stop the recording.
        case Choosing::HeaderRowClicked:
            chooseMember(1);
            chooseBook(2);
            chooseMember(0);
            break;
        // Leaving and coming back fills the grids, and that moves both current rows to the header.
        // The checks here make sure that this state was reached before the button is pressed.
        case Choosing::RefillAfterSwitch:
            chooseMember(1);
            chooseBook(2);
            switchTo(bookTab);
            switchTo(loansTab);
            QCOMPARE(members().currentRow(), 0);
            QCOMPARE(books().currentRow(), 0);
            break;
        }
        record();

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Válasszon tagot és könyvet!")});
        QCOMPARE(storedLoans(), QStringList());
    }

    void deleteWithoutLoanAsksForOne_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<LoanChoosing>("choosing");
        QTest::addColumn<QStringList>("loansLeft");
        for (const Engine engine : testdb::engines()) {
            // The loans left differ in the last case alone, where a first, proper deletion has
            // removed "2,2".
            testdb::newEngineRow(engine, "nothing chosen") << LoanChoosing::Nothing << QStringList{"1,1", "2,2"};
            testdb::newEngineRow(engine, "header row clicked")
                << LoanChoosing::HeaderRowClicked << QStringList{"1,1", "2,2"};
            testdb::newEngineRow(engine, "choice moved to the header row by the fill after a delete")
                << LoanChoosing::RefillAfterDelete << QStringList{"1,1"};
        }
    }

    void deleteWithoutLoanAsksForOne()
    {
        QFETCH(Engine, engine);
        QFETCH(LoanChoosing, choosing);
        QFETCH(QStringList, loansLeft);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        lend(*m_program, 1, 1);
        lend(*m_program, 2, 2);
        switchTo(loansTab);

        switch (choosing) {
        case LoanChoosing::Nothing:
            break;
        case LoanChoosing::HeaderRowClicked:
            chooseLoan(2);
            chooseLoan(0);
            break;
        case LoanChoosing::RefillAfterDelete:
            chooseLoan(2);
            deleteLoan({Answer::Yes});
            // Drops the question of the first deletion, so the log compared at the end holds what
            // the second press brought up.
            m_boxes->takeLog();
            break;
        }
        // No answer is scripted: a question would fail the test.
        deleteLoan();

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Válasszon kölcsönzést!")});
        // The loan in row 1 must survive: the choice is not passed on to a neighbour when the
        // chosen row is gone.
        QCOMPARE(storedLoans(), loansLeft);
    }

    void memberOrBookGoneSinceTheFillIsNotLent_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("memberRows");
        QTest::addColumn<QStringList>("bookRows");
        for (const Engine engine : testdb::engines()) {
            // The statements hit the member and the book the test chooses, 2 and 1; the other of
            // the two is still there, so one missing record is enough to refuse the loan.
            testdb::newEngineRow(engine, "member deleted") << QStringLiteral("delete from tagok where tagazon = 2")
                                                           << QStringList{anna} << QStringList{arany, esernyo};
            testdb::newEngineRow(engine, "book deleted") << QStringLiteral("delete from tkonyvek where konyvazon = 1")
                                                         << QStringList{anna, bela} << QStringList{esernyo};
        }
    }

    void memberOrBookGoneSinceTheFillIsNotLent()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, statement);
        QFETCH(QStringList, memberRows);
        QFETCH(QStringList, bookRows);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        switchTo(loansTab);
        chooseMember(2);
        chooseBook(1);
        // Run between choosing and recording: the grids still show the record, and the page holds
        // an id that no longer names anything.
        m_program->run(statement);

        record();

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: A bejegyzés már nem létezik!")});
        QCOMPARE(storedLoans(), QStringList());
        // Filled again, so the vanished row is no longer offered.
        QCOMPARE(gridRows(members()), memberRows);
        QCOMPARE(gridRows(books()), bookRows);
        // The ids held by the page are back at 0, its value for nothing chosen, so another press
        // cannot use the vanished record.
        QCOMPARE(form().loans->kolcstag, 0);
        QCOMPARE(form().loans->kolcskonyv, 0);
    }

    void failedRecordLeavesTheGrids()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        switchTo(loansTab);
        chooseMember(1);
        chooseBook(1);
        // A probe: she would turn up as a third row if the failed recording filled the grids
        // again.
        addMember(*m_program, QStringLiteral("'Varga Éva', '', '', '', ''"));
        // The member and book tables are left alone, so it is the loan table that makes the press
        // fail, and the error names it.
        m_program->run(QStringLiteral("drop table tkolcsonzes"));

        record();

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("error: no such table: tkolcsonzes.")});
        // Still two members and row 1 current: after an error the page keeps the choice as the
        // librarian made it.
        QCOMPARE(gridRows(members()), (QStringList{anna, bela}));
        QCOMPARE(members().currentRow(), 1);
    }

    void searchBoxesFilterTheGrids_data() { testdb::addEngineRows(); }

    void searchBoxesFilterTheGrids()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        lend(*m_program, 1, 2);
        switchTo(loansTab);
        chooseMember(2);
        chooseBook(1);

        // Capitals find "Tóth" as well, so the search must fold case for accented letters too, on
        // both engines.
        retype(*form().loans->Edit1, QStringLiteral("TÓTH"));
        user::click(*form().loans->btnnev);
        QCOMPARE(gridRows(members()), QStringList{bela});
        // The filter takes the choice away even though the chosen member 2 is still listed, so a
        // row number from the old list is not carried into the new one.
        QCOMPARE(form().loans->kolcstag, 0);
        retype(*form().loans->Edit2, QStringLiteral("ARANY"));
        // Return in the box does what the button beside it does; the member search above used the
        // button.
        user::pressKey(*form().loans->Edit2, Qt::Key_Return);
        user::settle();
        QCOMPARE(gridRows(books()), QStringList{arany});
        QCOMPARE(form().loans->kolcskonyv, 0);
        QCOMPARE(shownLoans(), QStringList{QStringLiteral("Kiss Anna|Szent Péter esernyője|1")});

        // Nothing is chosen after a search: not even the header row.
        record();
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Válasszon tagot és könyvet!")});
        // Row 1 is now the first filtered row, which is member 2, while book 1 stands in its usual
        // row. The stored pair "2,1" shows that the id comes from the row's id cell and not from
        // its position.
        chooseMember(1);
        chooseBook(1);
        record();
        QCOMPARE(storedLoans(), (QStringList{"1,2", "2,1"}));
        // Recording fills the grids again, but the filters typed before it still hold.
        QCOMPARE(gridRows(members()), QStringList{bela});
        QCOMPARE(gridRows(books()), QStringList{arany});
        // The loans still name the member and the book the filtered walks did not meet.
        QCOMPARE(shownLoans(),
                 (QStringList{QStringLiteral("Kiss Anna|Szent Péter esernyője|1"),
                              QStringLiteral("Tóth Béla|Az arany ember|2")}));

        // The first text, or none, lists everyone and everything.
        retype(*form().loans->Edit1, QStringLiteral("Nevet keres"));
        user::click(*form().loans->btnnev);
        QCOMPARE(gridRows(members()), (QStringList{anna, bela}));
        retype(*form().loans->Edit2, QString());
        user::click(*form().loans->btnkonyv);
        QCOMPARE(gridRows(books()), (QStringList{arany, esernyo}));

        // A filter holds until the page is shown again.
        retype(*form().loans->Edit1, QStringLiteral("kiss"));
        user::click(*form().loans->btnnev);
        QCOMPARE(gridRows(members()), QStringList{anna});
        // Showing the page again drops the filter, where the fill after a recording kept it.
        switchTo(bookTab);
        switchTo(loansTab);
        QCOMPARE(gridRows(members()), (QStringList{anna, bela}));
        QCOMPARE(m_boxes->log(), QStringList());
    }
    // In a long list the new loan lands below the visible rows: it is selected and
    // scrolled to, so the librarian sees it recorded.
    void recordedLoanIsSelectedAndShown_data() { testdb::addEngineRows(); }

    void recordedLoanIsSelectedAndShown()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        // Twenty loans of book 2, written past the page. Book 1 stays in, so the recording below
        // asks nothing.
        for (int loan = 0; loan < 20; ++loan)
            lend(*m_program, 1, 2);
        switchTo(loansTab);
        // Makes sure that the list starts at the top, so the scrolling checked below is due to the
        // recording.
        QCOMPARE(loans().verticalScrollBar()->value(), 0);

        chooseMember(2);
        chooseBook(1);
        record();

        QCOMPARE(m_boxes->log(), QStringList());
        // Row 0 is the header and rows 1 to 20 are the earlier loans, so the new one is in row 21.
        QCOMPARE(loans().currentRow(), 21);
        // The two cells are read singly to leave out the due day.
        QCOMPARE(loans().cell(0, 21) + u'|' + loans().cell(1, 21), QStringLiteral("Tóth Béla|Az arany ember"));
        // The whole cell has to lie inside the visible part; a row cut off at the lower edge would
        // not do.
        QVERIFY(loans().viewport()->rect().contains(loans().visualRect(loans().cellIndex(0, 21))));
        // The loan chosen is the new one, as after a click on it.
        QCOMPARE(form().loans->valasztottkolcs, 21);
    }
};

QTEST_MAIN(LoansPageTest)
#include "tst_loanspage.moc"
