// The history windows: every loan of a member or of a book, those out and those
// given back, newest first, opened from the member list, the book page's grid and the
// loans page's book grid; on both engines.

#include "loantesting.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "core/clock.h"
#include "loans/loanhistory.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QMenu>
#include <QtTest>

#include <optional>

using testdb::Engine;
using namespace loantesting;

namespace {

// Positions of the pages in Lapkezelo, counted from 0 and handed to user::clickTab; reordering the
// pages means changing these too.
constexpr int bookTab = 0;
constexpr int memberTab = 1;
constexpr int loansTab = 2;
// Index of the entry in keresesalapja that makes the search return the whole stock. The book grid
// needs such a search before it has rows to right-click.
constexpr int listEverything = 5;
// The day the program takes as today. The seeded loans lie around it, so none of the expected due
// days depends on when the test runs.
const QDate fixedToday(2027, 3, 10);
const QString historyEntry = QStringLiteral("Kölcsönzési előzmények…");

enum class Opener { MemberList, BookPage, LoansPage };

// What a history window showed: its caption, then its rows, each its cells joined by "|".
struct Shown {
    QString caption;
    QStringList rows;
};

} // namespace

// Lets an Opener travel in a QVariant, which QTest::addColumn and QFETCH need for a column of this
// type.
Q_DECLARE_METATYPE(Opener)

class LoanHistoryTest : public QObject {
    Q_OBJECT

private:
    // These four are optional so that startOn can build them afresh for one data row and cleanup
    // can take them down in a chosen order.
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    std::optional<wallclock::FixedToday> m_today;

    TForm1& form() { return m_program->form1(); }

    // The settings, the box answerer and the day are in place before the program is constructed,
    // so the program meets them from its first moment. The library is seeded last, into the
    // started program's database.
    void startOn(Engine engine)
    {
        m_settings.emplace();
        m_boxes.emplace();
        m_today.emplace(fixedToday);
        m_program.emplace(engine);
        m_program->start();
        seedLibrary(*m_program);
    }

    // Loans given back, as the history keeps them (loan id, member, book, lent,
    // extended due, returned), and loans out now, one of them extended.
    void seedLoans()
    {
        // Loan 101 has no extended due day, so the window has to work it out: 2026-10-01 plus 30
        // days gives 2026-10-31. Loan 102 keeps its own, 60 days after lending. Loan 103 has
        // neither day, so both cells must stay empty.
        m_program->run(QStringLiteral(
            "insert into tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, hatarido, visszahozva) values "
            "(101, 1, 1, '2026-10-01', null, '2026-10-20'), "
            "(102, 2, 1, '2026-12-01', '2027-01-30', '2027-01-25'), "
            "(103, 1, 2, null, null, '2026-09-01')"));
        // The order of these three calls matters: they get the ids 1, 2 and 3, and the update
        // below relies on the third being member 2's loan of book 2.
        lendOn(*m_program, 1, 1, QDate(2027, 3, 1));
        lendOn(*m_program, 1, 2, QDate(2027, 3, 1));
        lendOn(*m_program, 2, 2, QDate(2027, 2, 1));
        // Without this the third loan would fall due on 2027-03-03, 30 days after 2027-02-01; the
        // stored day must win over the computed one.
        m_program->run(QStringLiteral("update tkolcsonzes set hatarido = '2027-04-15' where kolcsazon = 3"));
    }

    // Chooses the history entry and returns what the window showed. The script is set up before
    // the entry is chosen, because the window is modal: it has to be read and closed while it is
    // open, and the lambda writes into the local result by reference.
    Shown historyFrom(QMenu& menu)
    {
        Shown shown;
        ModalScript script([&shown](QWidget& modal) {
            // A cast to a reference throws if some other modal window came up, so a wrong window
            // cannot pass as an empty history.
            auto& window = dynamic_cast<LoanHistoryWindow&>(modal);
            shown.caption = window.windowTitle();
            // Row 0 is the header row, so reading starts at 1. Note that cell takes the column
            // first.
            for (int row = 1; row < window.elozmenyek->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < window.elozmenyek->columnCount(); ++column)
                    cells << window.elozmenyek->cell(column, row);
                shown.rows << cells.join(u'|');
            }
            user::click(*window.bezarButton);
        });
        user::chooseMenuEntry(menu, historyEntry);
        user::settle();
        return shown;
    }

    // Opens the history of the member or book in the row (or list entry) counted from 1.
    Shown openHistory(Opener opener, int row)
    {
        // The member list counts its entries from 0 and has no header, hence row - 1; in the grids
        // row 0 is the header, so row is used as it stands. In all three cases the row is clicked
        // first and then right-clicked for its menu.
        switch (opener) {
        case Opener::MemberList:
            user::clickTab(*form().Lapkezelo, memberTab);
            user::settle();
            user::clickListEntry(*form().members->listtag, row - 1);
            return historyFrom(user::rightClickListEntry(*form().members->listtag, row - 1));
        case Opener::BookPage:
            user::clickTab(*form().Lapkezelo, bookTab);
            user::chooseItem(*form().books->keresesalapja, listEverything);
            user::click(*form().books->KeresButton1);
            user::settle();
            user::clickCell(*form().books->tablazat, 0, row);
            return historyFrom(user::rightClickCell(*form().books->tablazat, 0, row));
        case Opener::LoansPage:
            user::clickTab(*form().Lapkezelo, loansTab);
            user::settle();
            user::clickCell(*form().loans->konyvek, 0, row);
            return historyFrom(user::rightClickCell(*form().loans->konyvek, 0, row));
        }
        // None of the three openers gets here; it gives the function a value on every path.
        return {};
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The program goes first, while the answerer, the day and the settings it ran under still
        // exist. Resetting an empty optional does nothing, so this also holds when a test ended
        // before startOn.
        m_program.reset();
        m_boxes.reset();
        m_today.reset();
        m_settings.reset();
    }

    void listsEveryLoanNewestFirst_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");
        // Member 1's four loans come from both tables: the two still out carry "kölcsönben" in the
        // last cell, the two given back carry their return day.
        const QStringList kissAnna{
            // Lent the same day: the one recorded later first.
            QStringLiteral("Szent Péter esernyője|2027. 03. 01.|2027. 03. 31.|kölcsönben"),
            QStringLiteral("Az arany ember|2027. 03. 01.|2027. 03. 31.|kölcsönben"),
            QStringLiteral("Az arany ember|2026. 10. 01.|2026. 10. 31.|2026. 10. 20."),
            // Lent before loans kept a date: the oldest.
            QStringLiteral("Szent Péter esernyője|||2026. 09. 01."),
        };
        const QStringList arany{
            QStringLiteral("Kiss Anna|2027. 03. 01.|2027. 03. 31.|kölcsönben"),
            QStringLiteral("Tóth Béla|2026. 12. 01.|2027. 01. 30.|2027. 01. 25."),
            QStringLiteral("Kiss Anna|2026. 10. 01.|2026. 10. 31.|2026. 10. 20."),
        };
        // Here the extended loan sorts by its lending day, 2027-02-01, and not by its later due
        // day, so it comes second.
        const QStringList esernyo{
            QStringLiteral("Kiss Anna|2027. 03. 01.|2027. 03. 31.|kölcsönben"),
            QStringLiteral("Tóth Béla|2027. 02. 01.|2027. 04. 15.|kölcsönben"),
            QStringLiteral("Kiss Anna|||2026. 09. 01."),
        };
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "a member, from the member list")
                << Opener::MemberList << 1 << QStringLiteral("Kölcsönzési előzmények: Kiss Anna (T1)") << kissAnna;
            testdb::newEngineRow(engine, "a member with an extended loan")
                << Opener::MemberList << 2 << QStringLiteral("Kölcsönzési előzmények: Tóth Béla (T2)")
                << QStringList{QStringLiteral("Szent Péter esernyője|2027. 02. 01.|2027. 04. 15.|kölcsönben"),
                               QStringLiteral("Az arany ember|2026. 12. 01.|2027. 01. 30.|2027. 01. 25.")};
            testdb::newEngineRow(engine, "a book, from the book page")
                << Opener::BookPage << 1 << QStringLiteral("Kölcsönzési előzmények: Az arany ember") << arany;
            testdb::newEngineRow(engine, "a book, from the loans page")
                << Opener::LoansPage << 2 << QStringLiteral("Kölcsönzési előzmények: Szent Péter esernyője") << esernyo;
        }
    }

    void listsEveryLoanNewestFirst()
    {
        QFETCH(Engine, engine);
        QFETCH(Opener, opener);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLoans();

        const Shown shown = openHistory(opener, row);

        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.rows, rows);
        // An empty log means that no question, notice or error came up on the way.
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void loanGivenBackShowsItsReturnDay_data() { testdb::addEngineRows(); }

    void loanGivenBackShowsItsReturnDay()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lendOn(*m_program, 2, 1, QDate(2027, 3, 1));
        // Opening the history from the loans page also brings that page to the front and fills it,
        // so the loan grid clicked below already has its row.
        QCOMPARE(openHistory(Opener::LoansPage, 1).rows,
                 QStringList{QStringLiteral("Tóth Béla|2027. 03. 01.|2027. 03. 31.|kölcsönben")});

        // The database's clock gives the day of the return: a run across midnight may
        // see either day.
        const QDate before = QDate::currentDate();
        user::clickCell(*form().loans->kolcsonzes, 0, 1);
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*form().loans->Button5);
        user::settle();
        const QDate after = QDate::currentDate();

        const QStringList rows = openHistory(Opener::LoansPage, 1).rows;
        // Also guards the calls to first() below: a failed comparison leaves the test here.
        QCOMPARE(rows.size(), 1);
        const QString returned = rows.first().section(u'|', -1);
        QVERIFY2(returned == before.toString(u"yyyy. MM. dd.") || returned == after.toString(u"yyyy. MM. dd."),
                 qPrintable(returned));
        // The same loan as before the return: name, lending day and due day are unchanged, and
        // only the last cell differs.
        QCOMPARE(rows.first().section(u'|', 0, 2), QStringLiteral("Tóth Béla|2027. 03. 01.|2027. 03. 31."));
    }

    void noLoansShowsAnEmptyList_data() { testdb::addEngineRows(); }

    void noLoansShowsAnEmptyList()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLoans();
        // The third member, hence T3 in the caption. The other two have loans, so an unfiltered
        // history would show up here.
        m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values "
                                      "('Varga Éva', '', 'Győr', '', '')"));

        const Shown shown = openHistory(Opener::MemberList, 3);

        QCOMPARE(shown.caption, QStringLiteral("Kölcsönzési előzmények: Varga Éva (T3)"));
        // With nothing to list, the window keeps one blank row below the header: four empty cells
        // joined by three separators.
        QCOMPARE(shown.rows, QStringList{QStringLiteral("|||")});
    }
};

QTEST_MAIN(LoanHistoryTest)
#include "tst_loanhistory.moc"
