// The overdue list as a librarian uses it: opened from the loan grid's context menu,
// read, saved as CSV, its loan period changed; with a clock the tests set, on SQLite
// and on PostgreSQL.

#include "loantesting.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "useractions.h"

#include "core/clock.h"
#include "loans/loanspage.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "settings/usersettings.h"
#include "ui/pagecontrol.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QMenu>
#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;
using namespace loantesting;

namespace {

constexpr int loansTab = 2;
const QDate fixedToday(2027, 3, 10);
const QString header = QStringLiteral("Kölcsönző neve|Telefonszám|Könyv címe|Kölcsönözve|Lejárt (nap)");

QString daysAgo(int days)
{
    return fixedToday.addDays(-days).toString(u"yyyy. MM. dd.");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no file %s", qPrintable(path));
    return file.readAll();
}

} // namespace

class OverdueLoansTest : public QObject {
    Q_OBJECT

private:
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ScriptedExport> m_dialogs;
    std::optional<ProgramFixture> m_program;
    std::optional<wallclock::FixedToday> m_today;
    std::optional<QTemporaryDir> m_folder;

    TForm1& form() { return m_program->form1(); }
    ui::StringGrid& loans() { return *form().loans->kolcsonzes; }

    void startOn(Engine engine)
    {
        m_settings.emplace();
        m_boxes.emplace();
        m_dialogs.emplace();
        m_folder.emplace();
        m_today.emplace(fixedToday);
        m_program.emplace(engine);
        m_program->start();
        seedLibrary(*m_program);
    }

    void lend(int member, int book, int daysAgo)
    {
        lendOn(*m_program, member, book, daysAgo < 0 ? QDate() : fixedToday.addDays(-daysAgo));
    }

    void showLoansPage()
    {
        user::clickTab(*form().Lapkezelo, loansTab);
        user::settle();
    }

    void withOverdueList(const std::function<void(OverdueLoansWindow&)>& action)
    {
        loantesting::withOverdueList(form(), action);
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        m_program.reset();
        QCOMPARE(m_dialogs->unusedAnswers(), 0);
        m_dialogs.reset();
        m_boxes.reset();
        m_today.reset();
        m_folder.reset();
        m_settings.reset();
    }

    void listsEveryOverdueLoanMostOverdueFirst_data() { testdb::addEngineRows(); }

    void listsEveryOverdueLoanMostOverdueFirst()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lend(1, 1, 31);
        lend(2, 2, 45);
        lend(1, 2, 10);
        lend(2, 1, -1);
        // Member 9 and book 9 were never there, as after a delete.
        lend(9, 1, 45);
        lend(1, 9, 60);
        lend(2, 1, 30);
        showLoansPage();
        user::clickCell(loans(), 0, 3);

        QStringList listed;
        QString caption;
        int period = 0;
        withOverdueList([&](OverdueLoansWindow& window) {
            caption = window.windowTitle();
            period = window.kolcsido->value();
            listed = gridRows(*window.lejartak, 0);
        });

        QCOMPARE(caption, QStringLiteral("Lejárt kölcsönzések"));
        QCOMPARE(period, 30);
        // Loans of the same day in the order they were recorded.
        QCOMPARE(listed,
                 (QStringList{header, "Kiss Anna|72/123-456||" + daysAgo(60) + "|30",
                              "Tóth Béla|62/555-111|Szent Péter esernyője|" + daysAgo(45) + "|15",
                              "||Az arany ember|" + daysAgo(45) + "|15",
                              "Kiss Anna|72/123-456|Az arany ember|" + daysAgo(31) + "|1"}));
        // The page's choice stands.
        QCOMPARE(loans().currentRow(), 3);
        QCOMPARE(form().loans->valasztottkolcs, 3);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void listIsSavedAsCsv_data() { testdb::addEngineRows(); }

    void listIsSavedAsCsv()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lend(1, 1, 40);
        lend(2, 2, 90);
        showLoansPage();
        const QString path = m_folder->filePath(QStringLiteral("lejárt.csv"));
        m_dialogs->saveTo(path);

        withOverdueList([](OverdueLoansWindow& window) {
            user::chooseMenuEntry(user::rightClickCell(*window.lejartak, 0, 1), QStringLiteral("Mentés CSV-be…"));
        });

        QCOMPARE(m_dialogs->log(), QStringList{"save: lejartak.csv"});
        const QString csv = QStringLiteral("Kölcsönző neve;Telefonszám;Könyv címe;Kölcsönözve;Lejárt (nap)\r\n"
                                           "Tóth Béla;62/555-111;Szent Péter esernyője;%1;60\r\n"
                                           "Kiss Anna;72/123-456;Az arany ember;%2;10\r\n")
                                .arg(daysAgo(90), daysAgo(40));
        QCOMPARE(readFile(path), QByteArray("\xEF\xBB\xBF") + csv.toUtf8());
        // Names and telephone numbers: the file is its user's alone.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void periodChosenIsKeptAndColoursThePage_data() { testdb::addEngineRows(); }

    void periodChosenIsKeptAndColoursThePage()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lend(1, 1, 20);
        lend(2, 2, 3);
        showLoansPage();
        QVERIFY(!drawnInRed(loans(), 1));

        QStringList listedBefore;
        QStringList listedAfter;
        bool redMeanwhile = false;
        int fixedRows = 0;
        withOverdueList([&](OverdueLoansWindow& window) {
            listedBefore = gridRows(*window.lejartak, 0);
            fixedRows = window.lejartak->fixedRows();
            user::pressKey(*window.kolcsido, Qt::Key_A, Qt::ControlModifier);
            user::type(*window.kolcsido, QStringLiteral("15"));
            user::pressKey(*window.kolcsido, Qt::Key_Return);
            user::settle();
            listedAfter = gridRows(*window.lejartak, 0);
            redMeanwhile = drawnInRed(loans(), 1);
        });

        // Nothing overdue yet: one empty row under the header, which stays the header.
        QCOMPARE(listedBefore, (QStringList{header, QStringLiteral("||||")}));
        QCOMPARE(fixedRows, 1);
        QCOMPARE(listedAfter, (QStringList{header, "Kiss Anna|72/123-456|Az arany ember|" + daysAgo(20) + "|5"}));
        QVERIFY(redMeanwhile);
        QCOMPARE(loanPeriod(), 15);
        QVERIFY(toolTipAt(loans(), 0, 1).endsWith(QStringLiteral("\nLejárt: 5 napja")));
        QVERIFY(!drawnInRed(loans(), 2));

        // The next opening starts from the period chosen.
        int periodShown = 0;
        withOverdueList([&periodShown](OverdueLoansWindow& window) { periodShown = window.kolcsido->value(); });
        QCOMPARE(periodShown, 15);
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

QTEST_MAIN(OverdueLoansTest)
#include "tst_overdueloans.moc"
