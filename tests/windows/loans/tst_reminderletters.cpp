// The reminder letters of the overdue window: one page per member with overdue books,
// headed by the library's name and address kept in the user's settings, printed into a
// PDF file whose text pdftotext reads; on both engines.

#include "loantesting.h"
#include "modalscript.h"
#include "pdftext.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "core/clock.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "rules/copies.h"
#include "settings/usersettings.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

using testdb::Engine;
using namespace loantesting;

namespace {

constexpr int loansTab = 2;
const QDate fixedToday(2027, 3, 10);
const QString lettersEntry = QStringLiteral("Felszólítók nyomtatása…");

// A book's line of a letter: title, lent, due, days overdue.
QRegularExpression bookLine(const QString& title, QDate lent, QDate due, int days)
{
    return QRegularExpression(QStringLiteral("%1\\s+%2\\s+%3\\s+%4\\b")
                                  .arg(QRegularExpression::escape(title),
                                       QRegularExpression::escape(lent.toString(u"yyyy. MM. dd.")),
                                       QRegularExpression::escape(due.toString(u"yyyy. MM. dd.")))
                                  .arg(days));
}

} // namespace

class ReminderLettersTest : public QObject {
    Q_OBJECT

private:
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ScriptedExport> m_dialogs;
    std::optional<ProgramFixture> m_program;
    std::optional<wallclock::FixedToday> m_today;
    std::optional<QTemporaryDir> m_folder;

    TForm1& form() { return m_program->form1(); }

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

    void lend(int member, int book, int daysAgo) { lendOn(*m_program, member, book, fixedToday.addDays(-daysAgo)); }

    void inOverdueWindow(const std::function<void(OverdueLoansWindow&)>& action)
    {
        user::clickTab(*form().Lapkezelo, loansTab);
        user::settle();
        withOverdueList(form(), action);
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

    void onePagePerMemberWithOverdueBooks_data() { testdb::addEngineRows(); }

    void onePagePerMemberWithOverdueBooks()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lend(1, 1, 40);
        lend(1, 2, 35);
        lend(2, 2, 50);
        lend(2, 1, 5);
        // A member who is gone has no letter.
        lend(9, 1, 45);
        const QString pdf = m_folder->filePath(QStringLiteral("felszolitok.pdf"));
        m_dialogs->printToPdf(pdf);

        withSettings(form(), [](SettingsWindow& window) {
            user::type(*window.konyvtarnev, QStringLiteral("Múzeumi Könyvtár"));
            user::type(*window.konyvtarcim, QStringLiteral("Pécs, Fő tér 1."));
        });
        inOverdueWindow([](OverdueLoansWindow& window) {
            user::chooseMenuEntry(user::rightClickCell(*window.lejartak, 0, 1), lettersEntry);
            user::settle();
        });

        QCOMPARE(m_dialogs->log(), QStringList{"print: Felszólítók"});
        // The letters name members and their addresses: the file is its user's alone.
        QCOMPARE(QFileInfo(pdf).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(libraryName(), QStringLiteral("Múzeumi Könyvtár"));
        QCOMPARE(libraryAddress(), QStringLiteral("Pécs, Fő tér 1."));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        for (const QString& page : pages) {
            QVERIFY2(page.contains(QStringLiteral("Múzeumi Könyvtár")), qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("Pécs, Fő tér 1.")), qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("2027. 03. 10.")), qPrintable(page));
        }
        // Most overdue first, as the list.
        const QString& toth = pages.at(0);
        QVERIFY2(toth.contains(QStringLiteral("Tóth Béla")) && toth.contains(QStringLiteral("Szeged")),
                 qPrintable(toth));
        QVERIFY2(toth.contains(bookLine(QStringLiteral("Szent Péter esernyője"), fixedToday.addDays(-50),
                                        fixedToday.addDays(-20), 20)),
                 qPrintable(toth));
        QVERIFY2(!toth.contains(QStringLiteral("Az arany ember")), qPrintable(toth));
        const QString& kiss = pages.at(1);
        QVERIFY2(kiss.contains(QStringLiteral("Kiss Anna")), qPrintable(kiss));
        QVERIFY2(kiss.contains(
                     bookLine(QStringLiteral("Az arany ember"), fixedToday.addDays(-40), fixedToday.addDays(-10), 10)),
                 qPrintable(kiss));
        QVERIFY2(kiss.contains(bookLine(QStringLiteral("Szent Péter esernyője"), fixedToday.addDays(-35),
                                        fixedToday.addDays(-5), 5)),
                 qPrintable(kiss));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // A copy lent is named by its inventory number beside its title, in the list and in
    // the letter; a loan of a title alone by its title.
    void copiesAreNamedByTheirInventoryNumbers_data() { testdb::addEngineRows(); }

    void copiesAreNamedByTheirInventoryNumbers()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        QVERIFY(std::holds_alternative<rules::copies::Added>(
            rules::addCopies(form().Adatbazis_vendira, rules::NewCopies{1, 2, 101, {}})));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany, kolcsdatum) values "
                                      "(1, 1, (select peldanyazon from tpeldany where leltariszam = 102), '%1')")
                           .arg(fixedToday.addDays(-40).toString(Qt::ISODate)));
        lend(1, 2, 35);
        const QString pdf = m_folder->filePath(QStringLiteral("peldanyok.pdf"));
        m_dialogs->printToPdf(pdf);

        QStringList titles;
        inOverdueWindow([&titles](OverdueLoansWindow& window) {
            for (int row = 1; row < window.lejartak->rowCount(); ++row)
                titles.append(window.lejartak->cell(2, row));
            user::chooseMenuEntry(user::rightClickCell(*window.lejartak, 0, 1), lettersEntry);
            user::settle();
        });

        QCOMPARE(titles, (QStringList{"Az arany ember (lsz. 102)", "Szent Péter esernyője"}));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages.front().contains(QStringLiteral("Leltári szám")), qPrintable(pages.front()));
        QVERIFY2(pages.front().contains(
                     QRegularExpression(QStringLiteral("Az arany ember\\s+102\\s+%1")
                                            .arg(fixedToday.addDays(-40).toString(u"yyyy\\. MM\\. dd\\.")))),
                 qPrintable(pages.front()));
        QVERIFY2(pages.front().contains(bookLine(QStringLiteral("Szent Péter esernyője"), fixedToday.addDays(-35),
                                                 fixedToday.addDays(-5), 5)),
                 qPrintable(pages.front()));
    }

    void keptNameHeadsTheLettersOfTheNextRun_data() { testdb::addEngineRows(); }

    void keptNameHeadsTheLettersOfTheNextRun()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        setLibraryName(QStringLiteral("Városi <Könyvtár>"));
        setLibraryAddress(QStringLiteral("Szeged"));
        lend(1, 1, 31);
        const QString pdf = m_folder->filePath(QStringLiteral("egy.pdf"));
        m_dialogs->printToPdf(pdf);

        inOverdueWindow([](OverdueLoansWindow& window) {
            user::chooseMenuEntry(user::rightClickCell(*window.lejartak, 0, 1), lettersEntry);
            user::settle();
        });

        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        // A text of the user's is printed as typed, never read as markup.
        QVERIFY2(pages.first().contains(QStringLiteral("Városi <Könyvtár>")), qPrintable(pages.first()));
        QVERIFY2(pages.first().contains(
                     bookLine(QStringLiteral("Az arany ember"), fixedToday.addDays(-31), fixedToday.addDays(-1), 1)),
                 qPrintable(pages.first()));
    }

    void noOverdueLoanIsToldSo_data() { testdb::addEngineRows(); }

    void noOverdueLoanIsToldSo()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lend(1, 1, 3);

        inOverdueWindow([](OverdueLoansWindow& window) {
            user::chooseMenuEntry(user::rightClickCell(*window.lejartak, 0, 1), lettersEntry);
            user::settle();
        });

        QCOMPARE(
            m_boxes->log(),
            QStringList{QStringLiteral("notice: Nincs kinek felszólítót küldeni: a listán nincs lejárt kölcsönzés.")});
        QCOMPARE(m_dialogs->log(), QStringList());
    }
};

QTEST_MAIN(ReminderLettersTest)
#include "tst_reminderletters.moc"
