// "Értesítések küldése" as the librarian uses it: the notices due listed, sent on a
// confirmation to a real SMTP server on loopback, and gone from the list once sent.
// On SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "smtpsink.h"
#include "useractions.h"

#include "core/clock.h"
#include "db/database.h"
#include "mainwindow/tform1.h"
#include "notices/noticeswindow.h"
#include "rules/loandates.h"
#include "rules/reservations.h"
#include "settings/dailyruns.h"
#include "settings/mailsettings.h"
#include "settings/usersettings.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QtTest>

using testdb::Engine;

namespace {

// Turns the list into one string per top-level row, cells joined by '|', so that a whole list
// compares at once. An empty cell still leaves its separator: the row expected in the sending test
// ends in '|' because its sixth column is empty.
QStringList listed(const QTreeWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells.append(list.topLevelItem(row)->text(column));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

class NoticesWindowTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    // Kiss Anna, who gave consent for e-mail, has "Az arany ember" 14 days past due;
    // Tóth Béla, who did not, has "A kőszívű ember fiai" as long.
    void startOn(Engine engine)
    {
        // The answerer is made before the program and dropped after it in cleanup(), so it covers
        // the program's whole life, the start included.
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        // Lent one loan period and 14 days ago, so due exactly 14 days ago whatever the period is
        // set to: with 30 days it would be lent 44 days back.
        const QString lent = loanDateValue(wallclock::today().addDays(-loanPeriod() - 14));
        // The order counts: the loans name members 1 and 2 and books 1 and 2, so these rows have
        // to go in first and take those ids in an empty register. The single arg() fills both
        // places of '%1'.
        for (const QString& statement :
             {QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember'), ('A kőszívű ember fiai')"),
              QStringLiteral("insert into tagok (nev, email, email_hozzajarulas) values "
                             "('Kiss Anna', 'anna@example.org', '2027-01-01')"),
              QStringLiteral("insert into tagok (nev, email) values ('Tóth Béla', 'bela@example.org')"),
              QStringLiteral("insert into tkolcsonzes (tag, konyv, kolcsdatum) values (1, 1, '%1'), (2, 2, '%1')")
                  .arg(lent)})
            m_program->run(statement);
        setLibraryName(QStringLiteral("Múzeumi Könyvtár"));
    }

private Q_SLOTS:
    void init()
    {
        // Has Qt point its writable standard locations at test folders, so a run does not write
        // among the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // Each case starts as the settings start, whatever the one before set.
        setSendsNoticesAtStart(false);
    }
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void sendsTheListedNoticesOnConfirmation_data() { testdb::addEngineRows(); }
    void sendsTheListedNoticesOnConfirmation()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        const SmtpSink sink;
        // The port is the one the sink reports, so the sink has to exist first. With the two last
        // fields empty the window hides its password box, as checked below; the last test fills
        // the fourth field and the box shows.
        setMailServer({QStringLiteral("127.0.0.1"), sink.port(), mail::Security::None, {}, {}});
        setSenderAddress(QStringLiteral("konyvtar@muzeum.example"));

        NoticesWindow window(m_program->form1().Adatbazis_vendira, wallclock::today());
        window.show();
        user::settle();
        const QString due = loanDateText(wallclock::today().addDays(-14));
        // One row only: Tóth Béla's loan is as late, but he gave no consent. The due date is the
        // loan date plus the period, which comes to today less 14 days.
        QCOMPARE(
            listed(*window.ertesitesek),
            QStringList{QStringLiteral("felszólítás (14 nap)|Kiss Anna|anna@example.org|Az arany ember|%1|").arg(due)});
        QVERIFY(!window.jelszo->isVisible());

        // The answer is queued before the click, since the click is what raises the question.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.kuldesButton);
        // The letter may still be on its way when the click returns, so the log is polled, for 20
        // seconds at most, until both the question and the closing notice are in it.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->log().size(), 2, 20000);
        QCOMPARE(m_boxes->takeLog(),
                 (QStringList{QStringLiteral("question: Elküld 1 értesítést?"),
                              QStringLiteral("notice: Elküldött értesítések: 1.")}));
        const QStringList letters = sink.letters();
        QCOMPARE(letters.size(), 1);
        QVERIFY2(letters.at(0).contains(QStringLiteral("To: Kiss Anna <anna@example.org>\n")),
                 qPrintable(letters.at(0)));
        QVERIFY2(letters.at(0).contains(QStringLiteral("„Az arany ember”")), qPrintable(letters.at(0)));
        QVERIFY(listed(*window.ertesitesek).isEmpty());
        QVERIFY(!window.kuldesButton->isEnabled());
    }

    void expiredHoldsPassOnOnceADayAsTheRegisterAnswers_data() { testdb::addEngineRows(); }
    void expiredHoldsPassOnOnceADayAsTheRegisterAnswers()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        const QDate today = wallclock::today();
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 501)"));
        // Member 1's copy is put aside with a date of yesterday, so it has expired; member 2,
        // entered next with no state given, waits for the same title.
        m_program->run(QStringLiteral("insert into telojegyzes (tag, konyv, allapot, peldany, atveheto) values (1, 1, "
                                      "'félretéve', (select peldanyazon from tpeldany where leltariszam=501), '%1')")
                           .arg(loanDateValue(today.addDays(-1))));
        m_program->run(QStringLiteral("insert into telojegyzes (tag, konyv) values (2, 1)"));
        db::Database& database = m_program->form1().Adatbazis_vendira;
        // The queues are read for what the renewed connection sets off, not for their result,
        // which is dropped; settle() then lets that work finish before the states are read.
        const auto connectAgain = [&database] {
            database.disconnect();
            rules::reservationQueues(database);
            user::settle();
        };
        const auto states = [this] {
            return m_program->rows(QStringLiteral("select tag, allapot from telojegyzes order by elojegyzesazon"),
                                   {QStringLiteral("tag"), QStringLiteral("allapot")});
        };
        // Run today already, as the program started.
        connectAgain();
        // The hold is already expired here and still stands, because the day's run is marked as
        // done.
        QCOMPARE(states(), (QStringList{"1|félretéve", "2|vár"}));

        // With the last run moved back to yesterday, the next connection runs it: the first hold
        // lapses and its copy goes to the next in the queue, with no box shown.
        setLastRun(QStringLiteral("lejart-felretetelek"), today.addDays(-1));
        connectAgain();
        QCOMPARE(states(), (QStringList{"1|lejárt", "2|félretéve"}));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void sentAtStartOnlyWhereTheSettingsSaySo_data() { testdb::addEngineRows(); }
    void sentAtStartOnlyWhereTheSettingsSaySo()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        const SmtpSink sink;
        setMailServer({QStringLiteral("127.0.0.1"), sink.port(), mail::Security::None, {}, {}});
        setSenderAddress(QStringLiteral("konyvtar@muzeum.example"));
        db::Database& database = m_program->form1().Adatbazis_vendira;
        const auto startAgain = [&database] {
            // Winding the last run back to yesterday makes the sending due at each call, so in the
            // first half the setting alone can hold it back.
            setLastRun(QStringLiteral("ertesitesek"), wallclock::today().addDays(-1));
            database.disconnect();
            rules::reservationQueues(database);
        };

        // Not set: nothing goes, no window opens.
        startAgain();
        user::settle();
        QVERIFY(sink.letters().isEmpty());

        setSendsNoticesAtStart(true);
        // The script has to be in place before startAgain() brings the window up. It waits for the
        // closing notice before it closes the window, so the letter is sent by then. A modal
        // window of another type makes the reference cast throw.
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<NoticesWindow&>(modal);
            QTRY_COMPARE_WITH_TIMEOUT(m_boxes->log().size(), 1, 20000);
            user::click(*window.bezarButton);
        });
        startAgain();
        QTRY_VERIFY_WITH_TIMEOUT(script.ran(), 20000);
        // The log holds the notice alone: sending at the start asks no question, unlike the
        // button.
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Elküldött értesítések: 1.")});
        QCOMPARE(sink.letters().size(), 1);

        // Once a day: a second start the same day sends nothing more.
        database.disconnect();
        // Connects without startAgain(), which would wind the last run back; the mark left by the
        // sending above has to hold, and the count stays at one.
        rules::reservationQueues(database);
        user::settle();
        QCOMPARE(sink.letters().size(), 1);
    }

    void aServerNotSetOrAPasswordMissingIsAskedFor_data() { testdb::addEngineRows(); }
    void aServerNotSetOrAPasswordMissingIsAskedFor()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // An empty host is what counts as not set here, though the port and the security are
        // given.
        setMailServer({QString(), 587, mail::Security::StartTls, {}, {}});
        NoticesWindow unset(m_program->form1().Adatbazis_vendira, wallclock::today());
        unset.show();
        user::click(*unset.kuldesButton);
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("notice: Állítsa be a levelezőkiszolgálót és a feladó e-mail címét a "
                                            "Beállítások ablak „E-mail…” gombjával!")});

        // Now the host, the sender and a user name are given and the password is not, so the box
        // for it shows and the click ends in the request for it. No server is started for this
        // test.
        setMailServer({QStringLiteral("127.0.0.1"), 2525, mail::Security::StartTls, QStringLiteral("konyvtar"), {}});
        setSenderAddress(QStringLiteral("konyvtar@muzeum.example"));
        NoticesWindow window(m_program->form1().Adatbazis_vendira, wallclock::today());
        window.show();
        user::settle();
        QVERIFY(window.jelszo->isVisible());
        user::click(*window.kuldesButton);
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Adja meg a levelezőkiszolgáló jelszavát!")});
    }
};

QTEST_MAIN(NoticesWindowTest)
#include "tst_noticeswindow.moc"
