// Lending and returning at the loans page's "Vonalkód:" field, as a barcode reader
// types what it reads and then Enter: a member's card, then the copies; a copy with no
// member chosen goes back. Each refusal is told under the field and records nothing.
// On SQLite and on PostgreSQL.

#include "loantesting.h"
#include "scriptedanswerer.h"
#include "shown.h"

#include "core/clock.h"
#include "loans/loangrids.h"
#include "loans/reservationswindow.h"
#include "rules/copies.h"
#include "rules/loandates.h"
#include "rules/reservations.h"
#include "rules/withdrawals.h"
#include "settings/usersettings.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"

#include <QtTest>

using testdb::Engine;

namespace {

constexpr int loansTab = 2;

void addCopies(ProgramFixture& program, std::int32_t book, std::int32_t first, int count)
{
    db::Database& database = program.form1().Adatbazis_vendira;
    const rules::NewCopies copies{book, count, first, {}};
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(database, copies)));
}

} // namespace

class ScanDeskTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    LoansPage& page() { return *m_program->form1().loans; }

    // Members 1 (Kiss Anna) and 2 (Tóth Béla); "Az arany ember" with copies 101 and
    // 102, "Szent Péter esernyője" with copy 201; the loans page in front.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        loantesting::seedLibrary(*m_program);
        addCopies(*m_program, 1, 101, 2);
        addCopies(*m_program, 2, 201, 1);
        user::clickTab(*m_program->form1().Lapkezelo, loansTab);
        user::settle();
    }

    void scan(const QString& code)
    {
        user::clickInto(*page().vonalkod);
        user::type(*page().vonalkod, code);
        user::pressKey(*page().vonalkod, Qt::Key_Return);
        user::settle();
    }

    QStringList storedLoans()
    {
        return m_program->rows(QStringLiteral("select k.tag, p.leltariszam from tkolcsonzes k "
                                              "left join tpeldany p on p.peldanyazon = k.peldany order by k.kolcsazon"),
                               {QStringLiteral("tag"), QStringLiteral("leltariszam")});
    }

    // The loans grid as the desk left it must be what a fill from the register shows.
    void verifyGridAsRegister()
    {
        const QStringList shown = gridRows(*page().kolcsonzes);
        page().kolcsbetolt();
        QCOMPARE(shown, gridRows(*page().kolcsonzes));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
    void init()
    {
        setLoanLimit(0);
        setRefusesMembersWithOverdue(false);
    }
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    // Kiss Anna reserves "Az arany ember", both of whose copies Tóth Béla has, from the
    // book grid's context menu; the copy he brings back is told in red to go aside for
    // her, is refused to him, and lent to her fulfils the reservation.
    void reservedCopyGoesAsideForHer_data() { testdb::addEngineRows(); }
    void reservedCopyGoesAsideForHer()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        for (const char* code : {"T2", "101", "102", ""})
            scan(QString::fromUtf8(code));

        user::clickCell(*page().tagok, 0, 1);
        user::clickCell(*page().konyvek, 0, 1);
        user::chooseMenuEntry(user::rightClickCell(*page().konyvek, 0, 1), QStringLiteral("Előjegyzés"));
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Előjegyezve: Kiss Anna, a sorban 1.")});
        user::chooseMenuEntry(user::rightClickCell(*page().konyvek, 0, 1), QStringLiteral("Előjegyzés"));
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("notice: A tag már előjegyezte ezt a könyvet (%1 óta).")
                                 .arg(loanDateText(wallclock::today()))});

        const QString since = loanDateText(wallclock::today());
        scan(QStringLiteral("102"));
        QCOMPARE(page().vonalkodEredmeny->text(),
                 QStringLiteral("Félreteendő: Kiss Anna előjegyezte (%1 óta) – Visszavéve: Az arany ember (lsz. 102) "
                                "– Tóth Béla")
                     .arg(since));
        QVERIFY(page().vonalkodEredmeny->styleSheet().contains(QStringLiteral("red")));
        scan(QStringLiteral("T2"));
        scan(QStringLiteral("102"));
        QCOMPARE(page().vonalkodEredmeny->text(),
                 QStringLiteral("A(z) 102 leltári számú példány félre van téve: Kiss Anna előjegyezte (%1 óta).")
                     .arg(since));
        scan(QStringLiteral("T1"));
        scan(QStringLiteral("102"));
        QCOMPARE(page().vonalkodEredmeny->text(), QStringLiteral("Kiadva: Az arany ember (lsz. 102)"));

        QCOMPARE(storedLoans(), (QStringList{"2|101", "1|102"}));
        QCOMPARE(m_program->rows(QStringLiteral("select tag, allapot from telojegyzes"),
                                 {QStringLiteral("tag"), QStringLiteral("allapot")}),
                 QStringList{"1|teljesült"});
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // "Töröl a kölcsönzések közül" of a copy a member waits for tells whom to put it
    // aside for.
    void loanDeletedFromTheGridTellsTheHold_data() { testdb::addEngineRows(); }
    void loanDeletedFromTheGridTellsTheHold()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        for (const char* code : {"T2", "101", "102", ""})
            scan(QString::fromUtf8(code));
        QVERIFY(std::holds_alternative<rules::reservation::Reserved>(
            rules::reserve(m_program->form1().Adatbazis_vendira, 1, 1)));

        user::clickCell(*page().kolcsonzes, 0, 1);
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*page().Button5);
        QCOMPARE(m_boxes->takeLog(),
                 (QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést?"),
                              QStringLiteral("notice: Félreteendő: Kiss Anna előjegyezte (%1 óta)")
                                  .arg(loanDateText(wallclock::today()))}));
        QCOMPARE(storedLoans(), QStringList{"2|102"});
    }

    // The queues listed title by title, sorted by a header click; "Törlés" cancels the
    // chosen reservation after asking, and the copy held for her passes to the next in
    // line, which is told. A hold past its day passes on as the list opens.
    // "E" and a copy's number after a card reserves the copy's title for her, told on the
    // desk's line; a title on the shelf or a number no copy has is refused there.
    void reservedAtTheDeskByCardAndNumber_data() { testdb::addEngineRows(); }
    void reservedAtTheDeskByCardAndNumber()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        for (const char* code : {"T2", "101", "102", ""})
            scan(QString::fromUtf8(code));
        QStringList told;
        for (const char* code : {"E101", "T1", "E102", "E102", "E201", "E999"}) {
            scan(QString::fromUtf8(code));
            told.append(page().vonalkodEredmeny->text());
        }
        QCOMPARE(
            told,
            (QStringList{
                QStringLiteral("Előjegyzéshez előbb olvassa be az olvasójegyet."),
                QStringLiteral("Olvassa be a kölcsönzendő könyveket; üres Enter: kész."),
                QStringLiteral("Előjegyezve: Kiss Anna, a sorban 1."),
                QStringLiteral("A tag már előjegyezte ezt a könyvet (%1 óta).").arg(loanDateText(wallclock::today())),
                QStringLiteral("A könyvnek van szabad példánya: kölcsönözze ki!"),
                QStringLiteral("Ismeretlen leltári szám: 999")}));
        QCOMPARE(m_program->rows(QStringLiteral("select tag, konyv, allapot from telojegyzes"),
                                 {QStringLiteral("tag"), QStringLiteral("konyv"), QStringLiteral("allapot")}),
                 QStringList{"1|1|vár"});
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void reservationsListedAndCancelled_data() { testdb::addEngineRows(); }
    void reservationsListedAndCancelled()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        db::Database& database = m_program->form1().Adatbazis_vendira;
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Szabó Ida')"));
        for (const char* code : {"T2", "101", "102", "201", ""})
            scan(QString::fromUtf8(code));
        for (const auto& [member, book] : {std::pair{1, 1}, {3, 1}, {3, 2}})
            QVERIFY(std::holds_alternative<rules::reservation::Reserved>(rules::reserve(database, member, book)));
        scan(QStringLiteral("101"));
        m_boxes->takeLog();
        const QString today = loanDateText(wallclock::today());
        const QString until = loanDateText(wallclock::today().addDays(7)).chopped(1);

        ReservationsWindow window(database, wallclock::today());
        window.show();
        user::settle();
        const auto listed = [&window] {
            QStringList rows;
            for (int row = window.elojegyzesek->fixedRows(); row < window.elojegyzesek->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < window.elojegyzesek->columnCount(); ++column)
                    cells.append(window.elojegyzesek->cell(column, row));
                rows.append(cells.join(u'|'));
            }
            return rows;
        };
        QCOMPARE(
            listed(),
            (QStringList{QStringLiteral("Az arany ember||Kiss Anna|%1|félretéve %2-ig, lsz. 101").arg(today, until),
                         QStringLiteral("Az arany ember|1|Szabó Ida|%1|vár").arg(today),
                         QStringLiteral("Szent Péter esernyője|1|Szabó Ida|%1|vár").arg(today)}));
        user::clickHeader(*window.elojegyzesek, 2);
        user::settle();
        QCOMPARE(listed().value(0).section(u'|', 2, 2), QStringLiteral("Kiss Anna"));
        QCOMPARE(listed().value(2).section(u'|', 2, 2), QStringLiteral("Szabó Ida"));

        user::clickCell(*window.elojegyzesek, 0, 1);
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.torlesButton);
        QCOMPARE(m_boxes->takeLog(),
                 (QStringList{QStringLiteral("question: Törli Kiss Anna előjegyzését (Az arany ember)?"),
                              QStringLiteral("notice: Félreteendő: Szabó Ida előjegyezte (%1 óta)").arg(today)}));
        QCOMPARE(
            listed(),
            (QStringList{QStringLiteral("Az arany ember||Szabó Ida|%1|félretéve %2-ig, lsz. 101").arg(today, until),
                         QStringLiteral("Szent Péter esernyője|1|Szabó Ida|%1|vár").arg(today)}));

        // Eight days on, the hold has expired as the list opens, with no one next.
        ReservationsWindow later(database, wallclock::today().addDays(8));
        QCOMPARE(later.elojegyzesek->rowCount() - later.elojegyzesek->fixedRows(), 1);
        QCOMPARE(m_program->rows(QStringLiteral("select tag, allapot from telojegyzes order by elojegyzesazon"),
                                 {QStringLiteral("tag"), QStringLiteral("allapot")}),
                 (QStringList{"1|törölve", "3|lejárt", "3|vár"}));
    }

    void memberAndThreeCopiesMakeThreeLoans_data() { testdb::addEngineRows(); }
    void memberAndThreeCopiesMakeThreeLoans()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        scan(QStringLiteral("T1"));
        QCOMPARE(page().vonalkodTag->text(), QStringLiteral("Kiss Anna: 0 könyv, ebből 0 lejárt"));
        scan(QStringLiteral("101"));
        scan(QStringLiteral("201"));
        scan(QStringLiteral("102"));
        QCOMPARE(page().vonalkodEredmeny->text(), QStringLiteral("Kiadva: Az arany ember (lsz. 102)"));
        QCOMPARE(page().vonalkodTag->text(), QStringLiteral("Kiss Anna: 3 könyv, ebből 0 lejárt"));

        QCOMPARE(storedLoans(), (QStringList{"1|101", "1|201", "1|102"}));
        QCOMPARE(page().kolcsonzes->cell(loanspage::LoanDue, 3),
                 loanDateText(wallclock::today().addDays(loanPeriod())));
        QCOMPARE(gridRows(*page().kolcsonzes, 1, 2),
                 (QStringList{"Kiss Anna|Az arany ember (lsz. 101)", "Kiss Anna|Szent Péter esernyője (lsz. 201)",
                              "Kiss Anna|Az arany ember (lsz. 102)"}));
        verifyGridAsRegister();
        // Only the loans grid was written: the members and books lists stay as they were.
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // In the reading room's mode a copy after a member's card is recorded as read, not
    // lent; one out on loan, or a copy with no card first, is refused; a reading-room
    // copy is refused at lending with the mode off.
    void readingRoomModeRecordsUses_data() { testdb::addEngineRows(); }
    void readingRoomModeRecordsUses()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("update tpeldany set hasznalat='helyben használható' where leltariszam=201"));
        scan(QStringLiteral("T2"));
        scan(QStringLiteral("102"));
        scan(QString());
        QStringList told;
        user::click(*page().helybenHasznalat);
        scan(QStringLiteral("201"));
        told.append(page().vonalkodEredmeny->text());
        scan(QStringLiteral("T1"));
        scan(QStringLiteral("201"));
        told.append(page().vonalkodEredmeny->text());
        scan(QStringLiteral("101"));
        told.append(page().vonalkodEredmeny->text());
        scan(QStringLiteral("102"));
        told.append(page().vonalkodEredmeny->text());
        user::click(*page().helybenHasznalat);
        scan(QStringLiteral("201"));
        told.append(page().vonalkodEredmeny->text());
        QCOMPARE(told,
                 (QStringList{"Helyben használat: előbb olvassa be az olvasójegyet.",
                              "Helyben használat: Szent Péter esernyője (lsz. 201) – Kiss Anna",
                              "Helyben használat: Az arany ember (lsz. 101) – Kiss Anna",
                              "A(z) 102 leltári számú példány ki van kölcsönözve (Tóth Béla): előbb vegye vissza.",
                              "Helyben használható, nem kölcsönözhető: Szent Péter esernyője (lsz. 201)"}));
        QCOMPARE(storedLoans(), QStringList{"2|102"});
        QCOMPARE(m_program->rows(QStringLiteral("select h.tag, p.leltariszam from thelybenhasznalat h join tpeldany p "
                                                "on p.peldanyazon = h.peldany order by h.hasznalatazon"),
                                 {QStringLiteral("tag"), QStringLiteral("leltariszam")}),
                 (QStringList{"1|201", "1|101"}));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // An empty Enter, or another member's card, ends the member's turn.
    void turnEnds_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("loans");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "empty Enter") << QString() << QStringList{"1|101"};
            testdb::newEngineRow(engine, "another member") << QStringLiteral("T2") << QStringList{"1|101", "2|102"};
        }
    }
    void turnEnds()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, between);
        QFETCH(QStringList, loans);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        scan(QStringLiteral("T1"));
        scan(QStringLiteral("101"));
        scan(between);
        // With no member chosen, 102 is a return: it was not lent.
        scan(QStringLiteral("102"));
        QCOMPARE(storedLoans(), loans);
        QCOMPARE(page().vonalkodTag->text().isEmpty(), between.isEmpty());
    }

    // A copy scanned with no member chosen goes back: its loan into the history, its
    // row out of the grid, its title and member told. The loan chosen below it stays
    // chosen as its row moves up.
    void scannedReturn_data() { testdb::addEngineRows(); }
    void scannedReturn()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        scan(QStringLiteral("T2"));
        scan(QStringLiteral("201"));
        scan(QStringLiteral("101"));
        scan(QString());
        user::clickCell(*page().kolcsonzes, 0, 2);
        const std::int32_t chosen = page().valasztottkolcs;

        scan(QStringLiteral("201"));
        QCOMPARE(page().vonalkodEredmeny->text(),
                 QStringLiteral("Visszavéve: Szent Péter esernyője (lsz. 201) – Tóth Béla"));
        QCOMPARE(storedLoans(), QStringList{"2|101"});
        QCOMPARE(m_program->rows(QStringLiteral("select tag, konyv from tkolcsonzes_elozmeny"),
                                 {QStringLiteral("tag"), QStringLiteral("konyv")}),
                 QStringList{"2|2"});
        QCOMPARE(gridRows(*page().kolcsonzes, 1, 2), QStringList{"Tóth Béla|Az arany ember (lsz. 101)"});
        QCOMPARE(page().valasztottkolcs, chosen);
        QCOMPARE(page().kolcsonzes->currentRow(), 1);
        verifyGridAsRegister();

        // The last loan back, the chosen one: the list shows none, as a fill of no
        // loans shows it, and no loan is chosen.
        scan(QStringLiteral("101"));
        QCOMPARE(storedLoans(), QStringList());
        QCOMPARE(page().valasztottkolcs, 0);
        verifyGridAsRegister();
    }

    // The register's first loan has the id the captions' hidden cell shows, "1": its
    // return takes its own row out, and the captions stay.
    void scannedReturnOfFirstLoan_data() { testdb::addEngineRows(); }
    void scannedReturnOfFirstLoan()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        scan(QStringLiteral("T1"));
        scan(QStringLiteral("101"));
        scan(QString());
        QCOMPARE(m_program->rows(QStringLiteral("select kolcsazon from tkolcsonzes"), {QStringLiteral("kolcsazon")}),
                 QStringList{"1"});

        scan(QStringLiteral("101"));
        QCOMPARE(storedLoans(), QStringList());
        QCOMPARE(gridRows(*page().kolcsonzes, 0, 2), QStringList{"Kölcsönző neve|Kölcsönzött Könyv"});
        verifyGridAsRegister();
    }

    // A member who keeps a book past its due day is told at every copy lent to them,
    // and refused where the settings say so.
    void memberWithOverdueBooks_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("loans");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "told")
                << false
                << QStringLiteral("Kiadva: Az arany ember (lsz. 101) – Figyelem: Kiss Anna 1 lejárt könyvet nem hozott "
                                  "vissza.")
                << QStringList{"1|<null>", "1|101"};
            testdb::newEngineRow(engine, "refused")
                << true << QStringLiteral("Nem kölcsönözhet: Kiss Anna 1 lejárt könyvet nem hozott vissza.")
                << QStringList{"1|<null>"};
        }
    }
    void memberWithOverdueBooks()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, refuse);
        QFETCH(QString, told);
        QFETCH(QStringList, loans);
        VENDIRA_REQUIRE_ENGINE(engine);
        setRefusesMembersWithOverdue(refuse);
        startOn(engine);
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv, kolcsdatum) values (1, 2, '%1')")
                           .arg(wallclock::today().addDays(-loanPeriod() - 1).toString(Qt::ISODate)));

        scan(QStringLiteral("T1"));
        QCOMPARE(page().vonalkodTag->text(), QStringLiteral("Kiss Anna: 1 könyv, ebből 1 lejárt"));
        scan(QStringLiteral("101"));
        QCOMPARE(page().vonalkodEredmeny->text(), told);
        QCOMPARE(storedLoans(), loans);
    }

    // A withdrawn copy scanned with no member chosen is named as withdrawn, not as a
    // copy on the shelf that is not lent.
    void withdrawnCopyScannedForReturn_data() { testdb::addEngineRows(); }
    void withdrawnCopyScannedForReturn()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        db::Database& database = m_program->form1().Adatbazis_vendira;
        const auto list =
            std::get<rules::withdrawal::Created>(rules::newWithdrawalList(database, QDate(2026, 12, 1), QString()));
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(database, list.list, 201, QStringLiteral("elavult"))));

        scan(QStringLiteral("201"));
        QCOMPARE(page().vonalkodEredmeny->text(),
                 QStringLiteral("Törölt példány (törlési jegyzék: 2026/1), nincs kikölcsönözve: Szent Péter esernyője "
                                "(lsz. 201)"));
        QCOMPARE(storedLoans(), QStringList());
    }

    // The desk's lines are read whole on the page: the longest refusal and a long title
    // stay inside the page, wrapped in their labels' room.
    void scanLinesReadWhole()
    {
        startOn(Engine::Sqlite);
        m_program->run(QStringLiteral("update tagok set nev = 'Kovács-Szentgyörgyi Erzsébet Mária' where tagazon = 2"));
        m_program->run(QStringLiteral("update tkonyvek set cim = 'A kőszívű ember fiai és más elbeszélések a "
                                      "szabadságharc idejéből' where konyvazon = 1"));
        page().kolcsbetolt();
        const auto readWhole = [this](const ui::Label& label) {
            const QRect onPage = label.geometry();
            QVERIFY2(label.parentWidget()->rect().contains(onPage),
                     qPrintable(QStringLiteral("%1 lies past the page's edge").arg(label.objectName())));
            const QRect needed =
                QFontMetrics(label.font())
                    .boundingRect(label.contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.text());
            QVERIFY2(label.contentsRect().contains(needed), qPrintable(label.text()));
            QVERIFY(label.font().pixelSize() < 0 || label.font().pixelSize() >= 8);
        };
        scan(QStringLiteral("T2"));
        scan(QStringLiteral("101"));
        readWhole(*page().vonalkodTag);
        readWhole(*page().vonalkodEredmeny);
        scan(QStringLiteral("T1"));
        scan(QStringLiteral("101"));
        QCOMPARE(page().vonalkodEredmeny->text(),
                 QStringLiteral("A(z) 101 leltári számú példány ki van kölcsönözve (Kovács-Szentgyörgyi Erzsébet "
                                "Mária): előbb vegye vissza."));
        readWhole(*page().vonalkodEredmeny);
        scan(QString());
        scan(QStringLiteral("101"));
        QCOMPARE(page().vonalkodEredmeny->text(),
                 QStringLiteral("Visszavéve: A kőszívű ember fiai és más elbeszélések a szabadságharc idejéből "
                                "(lsz. 101) – Kovács-Szentgyörgyi Erzsébet Mária"));
        readWhole(*page().vonalkodEredmeny);
    }

    // Each refusal is told under the field, records nothing and keeps the member's
    // turn, so the next copy may follow at once.
    void refusals_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("loans");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "at the limit")
                << 1 << QStringList{"T1", "101", "102"}
                << QStringLiteral("Kiss Anna már 1 könyvet kölcsönzött; egy tagnál legfeljebb 1 lehet.")
                << QStringList{"1|101"};
            testdb::newEngineRow(engine, "withdrawn copy")
                << 0 << QStringList{"T1", "201"}
                << QStringLiteral("A(z) 201 leltári számú példány törölve van: nem kölcsönözhető.") << QStringList{};
            testdb::newEngineRow(engine, "lent already")
                << 0 << QStringList{"T2", "101", "T1", "101"}
                << QStringLiteral("A(z) 101 leltári számú példány ki van kölcsönözve (Tóth Béla): előbb vegye vissza.")
                << QStringList{"2|101"};
            testdb::newEngineRow(engine, "unknown number")
                << 0 << QStringList{"T1", "999"} << QStringLiteral("Ismeretlen leltári szám: 999") << QStringList{};
            testdb::newEngineRow(engine, "unknown member")
                << 0 << QStringList{"T99"} << QStringLiteral("Nincs ilyen olvasó: T99") << QStringList{};
            testdb::newEngineRow(engine, "unknown code")
                << 0 << QStringList{"T1", "ISBN 963"} << QStringLiteral("Ismeretlen vonalkód: ISBN 963")
                << QStringList{};
        }
    }
    void refusals()
    {
        QFETCH(Engine, engine);
        QFETCH(int, limit);
        QFETCH(QStringList, scans);
        QFETCH(QString, told);
        QFETCH(QStringList, loans);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        setLoanLimit(limit);
        db::Database& database = m_program->form1().Adatbazis_vendira;
        const auto list =
            std::get<rules::withdrawal::Created>(rules::newWithdrawalList(database, QDate(2026, 12, 1), QString()));
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(database, list.list, 201, QStringLiteral("elavult"))));

        for (const QString& code : scans)
            scan(code);
        QCOMPARE(page().vonalkodEredmeny->text(), told);
        QCOMPARE(storedLoans(), loans);
        QCOMPARE(m_boxes->log(), QStringList());
        verifyGridAsRegister();
    }
};

QTEST_MAIN(ScanDeskTest)
#include "tst_scandesk.moc"
