// Reserving a title from its record: "Előjegyzés…" opens the choice of the member by
// her name or card, and she is put in line. On SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "core/clock.h"
#include "mainwindow/tform1.h"
#include "recordwindow/recordwindow.h"
#include "reservations/reservedialog.h"
#include "ui/widgets.h"

#include <QTreeWidget>
#include <QtTest>

using testdb::Engine;

namespace {

// Reserves a title by driving the record window and its modal dialog as a user would, then checks
// three results: the members listed for the typed text, the one notice given, and the rows left in
// telojegyzes. The database must be started and filled before a record window is made, because
// that window opens on the running program's connection. What the dialog showed is read inside the
// modal script and carried out of it as "name|card" strings, which the data rows spell the same
// way.
QStringList listed(const QTreeWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        rows.append(list.topLevelItem(row)->text(0) + u'|' + list.topLevelItem(row)->text(1));
    return rows;
}

} // namespace

class ReserveDialogTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedAnswerer> m_boxes;
    // Declared after the answerer, so it is also destroyed first when cleanup() has not emptied
    // both.
    std::optional<ProgramFixture> m_program;

    // "Az arany ember" in one copy, lent to Tóth Béla; Kiss Anna and Kiss Béla may
    // wait for it; "Egri csillagok" has a copy on the shelf.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        // The order fixes the keys the tests count on: members become 1, 2, 3 (cards T1 to T3) and
        // titles 1 and 2. The loan looks its copy up by leltariszam, so no copy key is assumed.
        for (const QString& statement :
             {QStringLiteral("insert into tagok (nev) values ('Kiss Anna'), ('Tóth Béla'), ('Kiss Béla')"),
              QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember'), ('Egri csillagok')"),
              QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 101), (2, 201)"),
              QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany) values (2, 1, "
                             "(select peldanyazon from tpeldany where leltariszam=101))")})
            m_program->run(statement);
    }

    // Opens the record's reservation, types into its search and shows what is listed,
    // then presses "Előjegyzés".
    QStringList reserveFromRecord(recordwindow::RecordWindow& record, const QString& typed)
    {
        QStringList shown;
        // The script has to stand before the click that opens the dialog. If no dialog came, the
        // returned list would be empty, just as in the "Nagy" row, and only the notice check would
        // tell the two apart.
        ModalScript script([&](QWidget& modal) {
            auto& dialog = dynamic_cast<ReserveDialog&>(modal);
            user::type(*dialog.tagKereso, typed);
            // Read before the button is pressed, while the dialog is certainly still open.
            shown = listed(*dialog.tagok);
            user::click(*dialog.elojegyzesButton);
            // A refusal leaves the dialog open, and it has to be closed for the modal run to end.
            if (dialog.isVisible())
                user::click(*dialog.megsemButton);
        });
        user::click(*record.elojegyzesButton);
        return shown;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void reservesForTheMemberChosen_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("reservations");
        for (const Engine engine : testdb::engines()) {
            // No row is selected by the script, so the first match is the one reserved: "kiss"
            // lists members 1 and 3, and "1|1|vár" is member 1 waiting for title 1.
            testdb::newEngineRow(engine, "by a name, in any case")
                << 1 << "kiss" << QStringList{"Kiss Anna|T1", "Kiss Béla|T3"} << "Előjegyezve: Kiss Anna, a sorban 1."
                << QStringList{"1|1|vár"};
            testdb::newEngineRow(engine, "by the card")
                << 1 << "T3" << QStringList{"Kiss Béla|T3"} << "Előjegyezve: Kiss Béla, a sorban 1."
                << QStringList{"3|1|vár"};
            // Copy 201 of title 2 is not lent, so the same search ends in a refusal and no row is
            // written.
            testdb::newEngineRow(engine, "a title on the shelf")
                << 2 << "kiss" << QStringList{"Kiss Anna|T1", "Kiss Béla|T3"}
                << "A könyvnek van szabad példánya: kölcsönözze ki!" << QStringList();
            testdb::newEngineRow(engine, "no one of the name")
                << 1 << "Nagy" << QStringList() << "Válasszon tagot!" << QStringList();
        }
    }
    void reservesForTheMemberChosen()
    {
        QFETCH(Engine, engine);
        QFETCH(int, book);
        QFETCH(QString, typed);
        QFETCH(QStringList, members);
        QFETCH(QString, told);
        QFETCH(QStringList, reservations);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        recordwindow::RecordWindow record(m_program->form1().Adatbazis_vendira, book, wallclock::today());
        record.show();
        user::settle();
        QVERIFY(record.elojegyzesButton->isEnabled());
        QCOMPARE(reserveFromRecord(record, typed), members);
        // The log must hold this notice and nothing else, so a second box would fail the row too.
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: ") + told});
        QCOMPARE(m_program->rows(QStringLiteral("select tag, konyv, allapot from telojegyzes order by elojegyzesazon"),
                                 {QStringLiteral("tag"), QStringLiteral("konyv"), QStringLiteral("allapot")}),
                 reservations);
    }

    void aNewTitleIsNotReserved()
    {
        startOn(Engine::Sqlite);
        // Without a title key there is nothing to put a member in line for, so the button must be
        // disabled.
        recordwindow::RecordWindow record(m_program->form1().Adatbazis_vendira, std::nullopt, wallclock::today());
        record.show();
        QVERIFY(!record.elojegyzesButton->isEnabled());
    }
};

QTEST_MAIN(ReserveDialogTest)
#include "tst_reservedialog.moc"
