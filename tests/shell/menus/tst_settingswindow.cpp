// The settings window: it shows the settings kept, keeps them all at "OK" and none at
// "Mégsem", refuses a number outside its bounds naming them, and a new loan period
// colours the loans page at once.

#include "loantesting.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "core/clock.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "settings/usersettings.h"
#include "settingswindow/settingswindow.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QtTest>

#include <optional>

using namespace loantesting;

namespace {

// The date the program takes as today in each test. The last test counts its loan date back from
// it, so whether a loan is drawn in red does not depend on the day the tests are run.
const QDate fixedToday(2027, 3, 10);

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private:
    // Optionals, because Qt Test runs all the test functions on one object: init() fills them
    // afresh and cleanup() empties them again. They are declared in the order in which init()
    // builds them.
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<wallclock::FixedToday> m_today;
    std::optional<ProgramFixture> m_program;

    // Valid between init() and cleanup(), while m_program holds a value.
    TForm1& form() { return m_program->form1(); }

private Q_SLOTS:
    // Qt Test calls this before each test function, and before each row of a data-driven one. The
    // comparisons with usualLoanPeriod, usualPickupDays and the like rest on that: no row sees
    // what an earlier one kept.
    void init()
    {
        m_settings.emplace();
        m_boxes.emplace();
        m_today.emplace(fixedToday);
        // The program comes last, when the settings, the answerer for its message boxes and the
        // date it runs on are already in place.
        m_program.emplace();
        m_program->start();
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(), so the program goes while everything it was
        // started with still exists.
        m_program.reset();
        m_today.reset();
        m_boxes.reset();
        m_settings.reset();
    }

    void showsTheKeptSettingsAndKeepsThemAllAtOk()
    {
        // None of these four equals the value typed over it below (21 becomes 14, 4 becomes 0), so
        // the comparisons after the window cannot pass on a value that was there before.
        setLoanPeriod(21);
        setLoanLimit(4);
        setLibraryName(QStringLiteral("Múzeumi Könyvtár"));
        setLibraryAddress(QStringLiteral("Pécs"));
        // The lambda clicks no button itself: the comparisons after it count on withSettings()
        // leaving the window by OK.
        withSettings(form(), [](SettingsWindow& window) {
            QCOMPARE(window.kolcsido->text(), QStringLiteral("21"));
            QCOMPARE(window.legfeljebb->text(), QStringLiteral("4"));
            QCOMPARE(window.konyvtarnev->text(), QStringLiteral("Múzeumi Könyvtár"));
            QCOMPARE(window.konyvtarcim->text(), QStringLiteral("Pécs"));
            retype(*window.kolcsido, QStringLiteral("14"));
            retype(*window.legfeljebb, QStringLiteral("0"));
            retype(*window.konyvtarnev, QStringLiteral("Városi Könyvtár"));
            retype(*window.konyvtarcim, QStringLiteral("Szeged, Fő tér 1."));
            // The two backup counts were not set above, so the boxes must show the usual ones.
            QCOMPARE(window.napimentes->text(), QString::number(usualDailyBackups));
            QCOMPARE(window.havimentes->text(), QString::number(usualMonthlyBackups));
            retype(*window.napimentes, QStringLiteral("7"));
            // 0 is within the bounds of this count, and must come back as 0 rather than as the
            // usual number.
            retype(*window.havimentes, QStringLiteral("0"));
        });
        QCOMPARE(loanPeriod(), 14);
        QCOMPARE(loanLimit(), 0);
        QCOMPARE(libraryName(), QStringLiteral("Városi Könyvtár"));
        QCOMPARE(libraryAddress(), QStringLiteral("Szeged, Fő tér 1."));
        QCOMPARE(keptDailyBackups(), 7);
        QCOMPARE(keptMonthlyBackups(), 0);
        // An empty log means that accepting the values brought up no message.
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void enterInABoxKeepsTheSettingsAsOkDoes()
    {
        // Set to 21 first, so that the 28 found at the end can have come from nowhere but the box.
        setLoanPeriod(21);
        // The script must be waiting before Alt+B is pressed, because the window is worked and
        // closed while pressShortcut() is still running.
        ModalScript script([](QWidget& modal) {
            // A cast to a reference throws std::bad_cast when the modal widget is of another
            // class, so the script cannot go on with the wrong window.
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            retype(*window.kolcsido, QStringLiteral("28"));
            // Return is pressed in the edit box itself and the OK button is not touched.
            user::pressKey(*window.kolcsido, Qt::Key_Return);
        });
        user::pressShortcut(form(), Qt::Key_B, Qt::AltModifier);
        // ran() catches a shortcut that opened nothing, in which case the lambda's body would have
        // been passed over unnoticed. leftOpen() catches a Return that did not close the window.
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
        QCOMPARE(loanPeriod(), 28);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // Each row gives the two texts typed and the whole notice expected, empty where both are
    // accepted. In a refused row just one of the counts is out of bounds, so the notice has to
    // name that one.
    void backupCountsOutsideTheirBoundsAreRefused_data()
    {
        QTest::addColumn<QString>("daily");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("refusal");
        // %1 takes the text as it was typed, so even a word such as "sok" is quoted back
        // unchanged.
        const QString dailyBounds =
            QStringLiteral("notice: A megőrzött napi mentések száma 0 és 365 mentés között lehet, nem „%1”.");
        const QString monthlyBounds =
            QStringLiteral("notice: A megőrzött havi mentések száma 0 és 120 mentés között lehet, nem „%1”.");
        QTest::newRow("daily -1") << "-1"
                                  << "12" << dailyBounds.arg("-1");
        QTest::newRow("daily 366") << "366"
                                   << "12" << dailyBounds.arg("366");
        QTest::newRow("monthly 121") << "14"
                                     << "121" << monthlyBounds.arg("121");
        QTest::newRow("monthly not a number") << "14"
                                              << "sok" << monthlyBounds.arg("sok");
        // The upper bounds belong to the range: 365 and 120 are accepted, while 366 and 121 above
        // are refused.
        QTest::newRow("highest") << "365"
                                 << "120" << QString();
    }

    void backupCountsOutsideTheirBoundsAreRefused()
    {
        QFETCH(QString, daily);
        QFETCH(QString, monthly);
        QFETCH(QString, refusal);
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            // 14 is within bounds in every row, so the counts alone decide whether OK is refused.
            retype(*window.kolcsido, QStringLiteral("14"));
            retype(*window.napimentes, daily);
            retype(*window.havimentes, monthly);
            user::click(*window.okButton);
            // A refused OK leaves the window open, and "Mégsem" then closes it without keeping
            // anything. After an accepted OK the window is no longer visible and there is nothing
            // to click.
            if (window.isVisible())
                user::click(*window.megsemButton);
        });
        user::pressShortcut(form(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(script.ran() && !script.leftOpen());

        const bool refused = !refusal.isEmpty();
        // The log is compared as a whole, so a second notice would fail the row just as a missing
        // one would.
        QCOMPARE(m_boxes->log(), refused ? QStringList{refusal} : QStringList());
        // A refusal keeps nothing, the loan period typed beside it neither.
        QCOMPARE(loanPeriod(), refused ? usualLoanPeriod : 14);
        // toInt() is reached in the accepted row alone. For a refused text such as "sok" it would
        // give 0, which is itself a valid count.
        QCOMPARE(keptDailyBackups(), refused ? usualDailyBackups : daily.toInt());
        QCOMPARE(keptMonthlyBackups(), refused ? usualMonthlyBackups : monthly.toInt());
    }

    // How long a returned copy waits for the member who reserved it: 7 days at first.
    void pickupDaysKeptWithinTheirBounds_data()
    {
        QTest::addColumn<QString>("typed");
        // The days expected once the window is closed: the typed number where it is accepted,
        // usualPickupDays where it is refused.
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("refusal");
        const QString bounds =
            QStringLiteral("notice: A félretett példány átvételének ideje 1 és 60 nap között lehet, nem „%1”.");
        QTest::newRow("lowest") << "1" << 1 << QString();
        QTest::newRow("highest") << "60" << 60 << QString();
        // The range starts at 1 here, so 0 is refused, unlike in the backup counts.
        QTest::newRow("0") << "0" << usualPickupDays << bounds.arg("0");
        QTest::newRow("61") << "61" << usualPickupDays << bounds.arg("61");
        // "hét" is Hungarian for seven: a number written as a word is refused like any other text
        // without digits.
        QTest::newRow("not a number") << "hét" << usualPickupDays << bounds.arg("hét");
    }

    void pickupDaysKeptWithinTheirBounds()
    {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        QFETCH(QString, refusal);
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            // Nothing was set before the window opened, so it must show the usual days. This also
            // proves that the value expected after a refusal was there from the start.
            QCOMPARE(window.felretetel->text(), QString::number(usualPickupDays));
            retype(*window.felretetel, typed);
            user::click(*window.okButton);
            if (window.isVisible())
                user::click(*window.megsemButton);
        });
        user::pressShortcut(form(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(script.ran() && !script.leftOpen());

        QCOMPARE(m_boxes->log(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(pickupDays(), kept);
    }

    // The history keeps its members at first; an ended membership is listed after a
    // year at first.
    void membersDataSettingsKeptWithinTheirBounds_data()
    {
        // Two settings are typed in each row, and a refusal of one must hold back both. Row
        // "months 121" types 30 days, which is within bounds, and still expects 0 days kept.
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("months");
        QTest::addColumn<int>("keptDays");
        QTest::addColumn<int>("keptMonths");
        QTest::addColumn<QString>("refusal");
        const QString daysBounds = QStringLiteral(
            "notice: A kölcsönzési előzmények anonimizálása (0: soha) 0 és 3650 nap között lehet, nem „%1”.");
        const QString monthsBounds =
            QStringLiteral("notice: A lejárt tagságok listájának késleltetése 0 és 120 hónap között lehet, nem „%1”.");
        // Types what the boxes already show. As 12 is typed and usualExpiredMembershipMonths
        // expected, the row also ties that constant to 12.
        QTest::newRow("as at first") << "0"
                                     << "12" << 0 << usualExpiredMembershipMonths << QString();
        QTest::newRow("highest") << "3650"
                                 << "120" << 3650 << 120 << QString();
        // 0 months is the lower bound and is kept as 0, not replaced by the value at first.
        QTest::newRow("a year, at once") << "365"
                                         << "0" << 365 << 0 << QString();
        QTest::newRow("days 3651") << "3651"
                                   << "12" << 0 << usualExpiredMembershipMonths << daysBounds.arg("3651");
        QTest::newRow("days -1") << "-1"
                                 << "12" << 0 << usualExpiredMembershipMonths << daysBounds.arg("-1");
        QTest::newRow("months 121") << "30"
                                    << "121" << 0 << usualExpiredMembershipMonths << monthsBounds.arg("121");
        QTest::newRow("months not a number")
            << "30"
            << "egy év" << 0 << usualExpiredMembershipMonths << monthsBounds.arg("egy év");
    }

    void membersDataSettingsKeptWithinTheirBounds()
    {
        QFETCH(QString, days);
        QFETCH(QString, months);
        QFETCH(int, keptDays);
        QFETCH(int, keptMonths);
        QFETCH(QString, refusal);
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            // What the boxes show before the typing is what a refused row expects to find kept
            // afterwards.
            QCOMPARE(window.anonimizalas->text(), QStringLiteral("0"));
            QCOMPARE(window.lejartTagsag->text(), QString::number(usualExpiredMembershipMonths));
            retype(*window.anonimizalas, days);
            retype(*window.lejartTagsag, months);
            user::click(*window.okButton);
            if (window.isVisible())
                user::click(*window.megsemButton);
        });
        user::pressShortcut(form(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(script.ran() && !script.leftOpen());

        QCOMPARE(m_boxes->log(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(historyAnonymisationDays(), keptDays);
        QCOMPARE(expiredMembershipMonths(), keptMonths);
    }

    // Both values typed here would be accepted at OK, so "Mégsem" alone can be the reason that
    // they are not kept.
    void cancelKeepsNothing()
    {
        ModalScript script([](QWidget& modal) {
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            retype(*window.kolcsido, QStringLiteral("14"));
            // No library name was set, so the box starts empty and there is no earlier text to
            // replace.
            user::type(*window.konyvtarnev, QStringLiteral("Városi Könyvtár"));
            user::click(*window.megsemButton);
        });
        user::pressShortcut(form(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(script.ran() && !script.leftOpen());
        QCOMPARE(loanPeriod(), usualLoanPeriod);
        QCOMPARE(libraryName(), QString());
    }

    void numbersOutsideTheirBoundsAreRefused_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("refusal");
        const QString periodBounds = QStringLiteral("notice: A kölcsönzési idő 1 és 365 nap között lehet, nem „%1”.");
        const QString limitBounds = QStringLiteral("notice: Az egy tagnál lévő könyvek legnagyobb száma (0: nincs "
                                                   "korlát) 0 és 999 könyv között lehet, nem „%1”.");
        QTest::newRow("period 0") << "0"
                                  << "0" << periodBounds.arg("0");
        QTest::newRow("period 366") << "366"
                                    << "0" << periodBounds.arg("366");
        // The 30 at the front is not picked out: a number followed by a word is refused whole.
        QTest::newRow("period not a number") << "30 nap"
                                             << "0" << periodBounds.arg("30 nap");
        // An empty box is refused as well, and the notice then has nothing between its quotation
        // marks.
        QTest::newRow("period empty") << ""
                                      << "0" << periodBounds.arg("");
        QTest::newRow("limit -1") << "30"
                                  << "-1" << limitBounds.arg("-1");
        QTest::newRow("limit 1000") << "30"
                                    << "1000" << limitBounds.arg("1000");
        // Both numbers are out of bounds, yet a single notice is expected, the one for the loan
        // period.
        QTest::newRow("both: the first is named") << "400"
                                                  << "1000" << periodBounds.arg("400");
        // The lowest values differ: 1 for the period, but 0 for the limit, where the notice's own
        // words give it the meaning of no limit.
        QTest::newRow("lowest") << "1"
                                << "0" << QString();
        QTest::newRow("highest") << "365"
                                 << "999" << QString();
    }

    void numbersOutsideTheirBoundsAreRefused()
    {
        QFETCH(QString, period);
        QFETCH(QString, limit);
        QFETCH(QString, refusal);
        // True when OK itself did not close the window. script.leftOpen() is asked later, after
        // "Mégsem", so a refused row expects this one true and that one false.
        bool leftOpen = false;
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            retype(*window.kolcsido, period);
            retype(*window.legfeljebb, limit);
            user::type(*window.konyvtarnev, QStringLiteral("Városi Könyvtár"));
            user::click(*window.okButton);
            leftOpen = window.isVisible();
            if (leftOpen)
                user::click(*window.megsemButton);
        });
        user::pressShortcut(form(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(script.ran() && !script.leftOpen());

        const bool refused = !refusal.isEmpty();
        QCOMPARE(m_boxes->log(), refused ? QStringList{refusal} : QStringList());
        QCOMPARE(leftOpen, refused);
        // A refusal keeps nothing, the name typed beside it neither.
        QCOMPARE(loanPeriod(), refused ? usualLoanPeriod : period.toInt());
        // The limit is 0 before anything is typed, so 0 is what a refusal must leave. In row
        // "lowest" the same 0 is the accepted value.
        QCOMPARE(loanLimit(), refused ? 0 : limit.toInt());
        QCOMPARE(libraryName(), refused ? QString() : QStringLiteral("Városi Könyvtár"));
    }

    void newLoanPeriodColoursTheLoansPageAtOnce()
    {
        seedLibrary(*m_program);
        // 20 days before 10 March 2027 is 18 February. That is still within the usual period, as
        // the next check shows, but past a period of 10 days, so the new setting alone can change
        // the colour.
        lendOn(*m_program, 1, 1, fixedToday.addDays(-20));
        // The loans page is brought up before the period changes, so it is already showing when it
        // has to change colour.
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        QVERIFY(!drawnInRed(*form().loans->kolcsonzes, 1));
        withSettings(form(), [](SettingsWindow& window) { retype(*window.kolcsido, QStringLiteral("10")); });
        // No tab is clicked and nothing is reloaded between the two checks: keeping the settings
        // must itself have recoloured the row.
        QVERIFY(drawnInRed(*form().loans->kolcsonzes, 1));
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

// The test class is defined in this .cpp, so moc's output for it has to be included here, after
// the class.
QTEST_MAIN(SettingsWindowTest)
#include "tst_settingswindow.moc"
