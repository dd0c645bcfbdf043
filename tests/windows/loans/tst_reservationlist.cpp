// "Előjegyzések…" as a list: filtered by the state and by a text, saved as CSV and
// printed from its grid's menu as it is shown. On SQLite and on PostgreSQL.

#include "pdftext.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "core/clock.h"
#include "loans/reservationswindow.h"
#include "mainwindow/tform1.h"
#include "rules/loandates.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using testdb::Engine;

namespace {

// Gives the grid's data rows from top to bottom as they stand, each row's cells joined by '|'.
// Callers cut columns back out with section(), so the joined order is the column order: title,
// place in the queue, member, day, state.
QStringList listed(const ui::StringGrid& grid)
{
    QStringList rows;
    // An empty list has to compare equal to QStringList{}, so a grid that reports no rows gives
    // nothing, whatever its cells hold.
    if (grid.showsNoRows())
        return rows;
    // Starts below the fixed rows, so the captions never count as a reservation.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column)
            cells.append(grid.cell(column, row));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

// Each test builds its own program and database through startOn, opens a ReservationsWindow on
// that database, works it through the user:: helpers and compares the grid's text, the stored rows
// or the written files. A _data function gives its test one run per engine, or per engine and
// case.
class ReservationListTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedAnswerer> m_boxes;
    // Declared after m_boxes, so it is also destroyed first if cleanup has not emptied both.
    std::optional<ProgramFixture> m_program;

    // Kiss Anna waits for "Az arany ember", Szabó Ida after her; Tóth Béla's
    // reservation of "Egri csillagok" was fulfilled and Szabó Ida's of it cancelled.
    void startOn(Engine engine)
    {
        // The answerer stands before the program starts, and cleanup takes the two down in the
        // opposite order.
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        const QString day = loanDateValue(wallclock::today());
        // The numbers in the third statement are ids given in insertion order: members 1 to 3,
        // books 1 and 2. So (3, 1) is Szabó Ida waiting for "Az arany ember". The members and
        // books must therefore go in first, in this order. arg() puts the day in at every %1.
        for (const QString& statement :
             {QStringLiteral("insert into tagok (nev) values ('Kiss Anna'), ('Tóth Béla'), ('Szabó Ida')"),
              QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember'), ('Egri csillagok')"),
              QStringLiteral("insert into telojegyzes (tag, konyv, datum, allapot) values (1, 1, '%1', 'vár'), "
                             "(3, 1, '%1', 'vár'), (2, 2, '%1', 'teljesült'), (3, 2, '%1', 'törölve')")
                  .arg(day)})
            m_program->run(statement);
    }

private Q_SLOTS:
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    // The expected members are in grid order and keep duplicates: Szabó Ida has two reservations,
    // so "mind" names her twice.
    void filtersByStateAndText_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("members");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "the open ones at first") << "nyitott"
                                                                   << "" << QStringList{"Kiss Anna", "Szabó Ida"};
            testdb::newEngineRow(engine, "every one")
                << "mind"
                << "" << QStringList{"Kiss Anna", "Szabó Ida", "Tóth Béla", "Szabó Ida"};
            testdb::newEngineRow(engine, "the cancelled") << "törölve"
                                                          << "" << QStringList{"Szabó Ida"};
            testdb::newEngineRow(engine, "a member's, any case") << "mind"
                                                                 << "szabó" << QStringList{"Szabó Ida", "Szabó Ida"};
            // The typed text matches the title here, while the comparison still reads the member
            // column.
            testdb::newEngineRow(engine, "a title's") << "mind"
                                                      << "egri" << QStringList{"Tóth Béla", "Szabó Ida"};
            // No seeded reservation has this state, so the list is empty and the cancel button
            // must be disabled.
            testdb::newEngineRow(engine, "none expired") << "lejárt"
                                                         << "" << QStringList{};
        }
    }
    void filtersByStateAndText()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, state);
        QFETCH(QString, text);
        QFETCH(QStringList, members);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        ReservationsWindow window(m_program->form1().Adatbazis_vendira, wallclock::today());
        window.show();
        user::settle();
        // The state and the text narrow the list together: "mind" with "szabó" leaves her waiting
        // and her cancelled reservation.
        window.allapotSzuro->setCurrentText(state);
        user::type(*window.szuro, text);
        QStringList shown;
        for (const QString& row : listed(*window.elojegyzesek))
            shown.append(row.section(u'|', 2, 2));
        QCOMPARE(shown, members);
        QCOMPARE(window.torlesButton->isEnabled(), !members.isEmpty());
    }

    // Before any click the queues stand title by title in Hungarian order ("Ábel" near
    // "Az", "Cukor" before "Csillagok"), whatever order the books were catalogued in,
    // each queue in its line's order.
    void listsTheQueuesByTitle_data() { testdb::addEngineRows(); }
    void listsTheQueuesByTitle()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        const QString day = loanDateValue(wallclock::today());
        // startOn has used book ids 1 and 2, so these become 3 "Zord idő", 4 "Csillagok", 5 "Ábel
        // a rengetegben" and 6 "Cukor", deliberately out of title order.
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Zord idő'), ('Csillagok'), "
                                      "('Ábel a rengetegben'), ('Cukor')"));
        // For book 4 member 2 goes in before member 1, so Tóth Béla must be first in that queue
        // and Kiss Anna second, against both id and name order.
        m_program->run(
            QStringLiteral("insert into telojegyzes (tag, konyv, datum, allapot) values (1, 3, '%1', 'vár'), "
                           "(2, 4, '%1', 'vár'), (1, 4, '%1', 'vár'), (3, 5, '%1', 'vár'), (2, 6, '%1', 'vár')")
                .arg(day));
        ReservationsWindow window(m_program->form1().Adatbazis_vendira, wallclock::today());
        window.show();
        user::settle();
        QStringList shown;
        for (const QString& row : listed(*window.elojegyzesek))
            shown.append(row.section(u'|', 0, 2));
        // "Egri csillagok" is absent because its two reservations are closed and the state filter
        // is left untouched here. "Cs" is a letter of its own after "C" in Hungarian, which a
        // plain character comparison would get wrong.
        QCOMPARE(shown,
                 (QStringList{"Ábel a rengetegben|1|Szabó Ida", "Az arany ember|1|Kiss Anna",
                              "Az arany ember|2|Szabó Ida", "Cukor|1|Tóth Béla", "Csillagok|1|Tóth Béla",
                              "Csillagok|2|Kiss Anna", "Zord idő|1|Kiss Anna"}));
    }

    // The row clicked after a sort is the one cancelled: each row's reservation moves
    // with it.
    void cancelsTheRowChosenAfterASort_data() { testdb::addEngineRows(); }
    void cancelsTheRowChosenAfterASort()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        ReservationsWindow window(m_program->form1().Adatbazis_vendira, wallclock::today());
        window.show();
        user::settle();
        // The second click on the member column turns the order round, bringing Szabó Ida above
        // Kiss Anna, who stood first before the sort.
        user::clickHeader(*window.elojegyzesek, 2);
        user::clickHeader(*window.elojegyzesek, 2);
        user::settle();
        QCOMPARE(listed(*window.elojegyzesek).value(0).section(u'|', 2, 2), QStringLiteral("Szabó Ida"));

        user::clickCell(*window.elojegyzesek, 0, 1);
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.torlesButton);
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("question: Törli Szabó Ida előjegyzését (Az arany ember)?")});
        // Had the reservations kept their old positions, the first row would still mean Kiss
        // Anna's and member 1 would be the one cancelled.
        QCOMPARE(m_program->rows(QStringLiteral("select tag, allapot from telojegyzes where konyv = 1 order by tag"),
                                 {QStringLiteral("tag"), QStringLiteral("allapot")}),
                 (QStringList{"1|vár", "3|törölve"}));
        QStringList shown;
        for (const QString& row : listed(*window.elojegyzesek))
            shown.append(row.section(u'|', 2, 2));
        QCOMPARE(shown, QStringList{QStringLiteral("Kiss Anna")});
    }

    void savesAndPrintsTheListAsShown_data() { testdb::addEngineRows(); }
    void savesAndPrintsTheListAsShown()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        ReservationsWindow window(m_program->form1().Adatbazis_vendira, wallclock::today());
        window.show();
        user::settle();
        // "mind" with "egri" leaves the two closed reservations, so Kiss Anna's absence from the
        // files shows that the filtered list was written.
        window.allapotSzuro->setCurrentText(QStringLiteral("mind"));
        user::type(*window.szuro, QStringLiteral("egri"));

        const QTemporaryDir folder;
        const QString csv = folder.filePath(QStringLiteral("elojegyzesek.csv"));
        const QString pdf = folder.filePath(QStringLiteral("elojegyzesek.pdf"));
        ScriptedExport dialogs;
        // Both targets are set before the menu entries are chosen, since the export asks for them
        // then.
        dialogs.saveTo(csv);
        dialogs.printToPdf(pdf);
        user::chooseMenuEntry(user::rightClickCell(*window.elojegyzesek, 0, 1), QStringLiteral("Mentés CSV-be…"));
        user::chooseMenuEntry(user::rightClickCell(*window.elojegyzesek, 0, 1), QStringLiteral("Nyomtatás…"));
        QCOMPARE(m_boxes->log(), QStringList());

        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString day = loanDateText(wallclock::today());
        const QByteArray bytes = saved.readAll();
        // Checked on the raw bytes, because fromUtf8 drops a leading byte order mark and the
        // comparison below could not see it.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The place is empty for a closed reservation, hence the two semicolons together. The day
        // is in its shown form, loanDateText, not the stored form startOn writes.
        QCOMPARE(QString::fromUtf8(bytes),
                 QStringLiteral("Cím;Hely;Tag;Előjegyezve;Állapot\r\n"
                                "Egri csillagok;;Tóth Béla;%1;teljesült\r\n"
                                "Egri csillagok;;Szabó Ida;%1;törölve\r\n")
                     .arg(day));
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(QStringLiteral("Előjegyzések")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Tóth Béla")), qPrintable(printed));
        QVERIFY2(!printed.contains(QStringLiteral("Kiss Anna")), qPrintable(printed));
    }
};

QTEST_MAIN(ReservationListTest)
#include "tst_reservationlist.moc"
