// The main window's menu bar: each entry opens its window or runs its command through
// the same code as the pages' own menus, by its access keys and by its shortcut; a
// command that needs a choice says what to choose.

#include "loantesting.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "core/clock.h"
#include "help/manualwindow.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <optional>

using namespace loantesting;

namespace {

// Due dates are counted from this day, so the dates expected below hold whenever the tests run: a
// loan made 40 days earlier dates from 29 January 2027.
const QDate fixedToday(2027, 3, 10);

// A key as the test table names it: the access key of a menu (with Alt), then of an
// entry in it; a bar entry without a menu has none.
struct Keys {
    Qt::Key menu;
    // Qt::Key_unknown stands for no entry; pressKeys() then presses only the key of the bar.
    Qt::Key entry;
};

} // namespace

// Lets Qt Test keep Keys in a column of a data table and fetch it again.
Q_DECLARE_METATYPE(Keys)

class MainMenuTest : public QObject {
    Q_OBJECT

private:
    // The four are declared in the order init() fills them, so destruction in reverse takes the
    // program first and the settings last, as cleanup() does.
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<wallclock::FixedToday> m_today;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    // The result is dereferenced unchecked, so the bar must exist under this object name; init()
    // has started the program by then.
    QMenuBar& bar() { return *form().findChild<QMenuBar*>(QStringLiteral("MainMenu")); }

    // The window the keys open, by its object name, closed at once; empty when none.
    QString windowOpenedBy(const std::function<void()>& keys)
    {
        // Stays empty if no modal window comes up, which is how the tests for notices see that
        // nothing was opened.
        QString opened;
        ModalScript script([&opened](QWidget& modal) {
            opened = modal.objectName();
            modal.close();
        });
        // Returns only after the script has read the name and closed the window, since a modal
        // window holds the call.
        keys();
        user::settle();
        return opened;
    }

    void pressKeys(Keys keys)
    {
        // A bar entry without a menu runs at once by Alt and its key. Otherwise the first key
        // opens the menu and the second is pressed in that menu.
        if (keys.entry == Qt::Key_unknown) {
            user::pressShortcut(form(), keys.menu, Qt::AltModifier);
            return;
        }
        user::pressEntryKey(user::pressMenuBarKey(form(), keys.menu), keys.entry);
    }

    // A book chosen in the book page's grid, a loan on the loans page.
    void chooseBookAndLoan()
    {
        // Lends on 29 January, 40 days before the fixed day.
        lendOn(*m_program, 1, 1, fixedToday.addDays(-40));
        user::chooseItem(*form().books->keresesalapja, 5);
        user::click(*form().books->KeresButton1);
        // Row 0 holds the titles, so row 1 is the first book found. The choice matters to the
        // history command, which otherwise only gives a notice.
        user::clickCell(*form().books->tablazat, 0, 1);
    }

private Q_SLOTS:
    void init()
    {
        // Settings, answerer and date are in place before the program is built, so it meets them
        // from its first step.
        m_settings.emplace();
        m_boxes.emplace();
        m_today.emplace(fixedToday);
        m_program.emplace();
        m_program->start();
        // Fills the register after the start, so a test has to search or switch pages to see these
        // books and members.
        seedLibrary(*m_program);
    }

    void cleanup()
    {
        // Undoes init() backwards: the program must not outlive the date, the answerer or the
        // settings it runs with.
        m_program.reset();
        m_today.reset();
        m_boxes.reset();
        m_settings.reset();
    }

    void accessKeysOpenTheirWindows_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("window");
        QTest::newRow("Kölcsönzés, Lejárt kölcsönzések") << Keys{Qt::Key_K, Qt::Key_L} << "LejartForm";
        QTest::newRow("Kölcsönzés, Kölcsönzési előzmények") << Keys{Qt::Key_K, Qt::Key_E} << "ElozmenyForm";
        QTest::newRow("Állomány, Címkék nyomtatása") << Keys{Qt::Key_Aacute, Qt::Key_C} << "CimkekForm";
        QTest::newRow("Állomány, Statisztika") << Keys{Qt::Key_Aacute, Qt::Key_S} << "StatisztikaForm";
        QTest::newRow("Beállítások") << Keys{Qt::Key_B, Qt::Key_unknown} << "BeallitasokForm";
        QTest::newRow("Súgó, Kézikönyv") << Keys{Qt::Key_S, Qt::Key_K} << "KezikonyvForm";
        QTest::newRow("Súgó, Névjegy") << Keys{Qt::Key_S, Qt::Key_N} << "NevjegyForm";
    }

    void accessKeysOpenTheirWindows()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, window);
        // One preparation serves all rows: the history window needs a chosen book, and the other
        // windows do not mind one.
        chooseBookAndLoan();
        QCOMPARE(windowOpenedBy([&] { pressKeys(keys); }), window);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void shortcutsRunTheirCommands_data()
    {
        QTest::addColumn<QKeyCombination>("shortcut");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ctrl+L") << QKeyCombination(Qt::ControlModifier, Qt::Key_L) << "LejartForm";
        QTest::newRow("Ctrl+R") << QKeyCombination(Qt::ControlModifier, Qt::Key_R) << "ElozmenyForm";
        QTest::newRow("F1") << QKeyCombination(Qt::NoModifier, Qt::Key_F1) << "KezikonyvForm";
    }

    void shortcutsRunTheirCommands()
    {
        QFETCH(QKeyCombination, shortcut);
        QFETCH(QString, window);
        chooseBookAndLoan();
        // From a box with the focus too, where a letter typed goes into the text.
        user::pressKey(*form().books->keresedit, Qt::Key_End);
        // The combination is taken apart because the helper wants the key and its modifiers
        // separately; F1 comes with no modifier.
        QCOMPARE(windowOpenedBy([&] { user::pressShortcut(form(), shortcut.key(), shortcut.keyboardModifiers()); }),
                 window);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void extensionByItsShortcutExtendsTheChosenLoan()
    {
        // Lent on 28 February, 10 days before the fixed day. The extension below must end on 29
        // April, 60 days after the lending.
        lendOn(*m_program, 1, 1, fixedToday.addDays(-10));
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        user::clickCell(*form().loans->kolcsonzes, 0, 1);
        user::pressShortcut(form(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Új határidő: 2027. 04. 29.")});
    }

    void controlPageKeysStepThroughThePages()
    {
        // From a box that takes keys of its own, as the librarian types a search.
        user::clickInto(*form().books->keresedit);
        // Sent to the search box itself and not to the window: the box must not keep the key, and
        // the page has to change all the same.
        user::pressKey(*form().books->keresedit, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(form().Lapkezelo->activePage(), form().tagpage);
        user::pressShortcut(form(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(form().Lapkezelo->activePage(), form().kolcspage);
        // Already on the last page: the step must stay there and not go round to the first.
        user::pressShortcut(form(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(form().Lapkezelo->activePage(), form().kolcspage);
        user::pressShortcut(form(), Qt::Key_PageUp, Qt::ControlModifier);
        user::pressShortcut(form(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(form().Lapkezelo->activePage(), form().konyvpage);
        // The same at the other end: one step back from the first page changes nothing.
        user::pressShortcut(form(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(form().Lapkezelo->activePage(), form().konyvpage);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void exitClosesTheMainWindow()
    {
        user::pressShortcut(form(), Qt::Key_Q, Qt::ControlModifier);
        // The fixture still owns the form, so it can be asked after it has closed.
        QVERIFY(!form().isVisible());
    }

    void importAsksForTheFile()
    {
        ScriptedExport dialogs;
        // Cancelling keeps the test to the question itself: no file is read, and giving up must
        // raise no box.
        dialogs.cancelOpen();
        pressKeys({Qt::Key_F, Qt::Key_B});
        QCOMPARE(dialogs.log(), QStringList{QStringLiteral("open")});
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void remindersArePrintedFromTheMenu()
    {
        // Lent on 24 January, 45 days before the fixed day, long enough ago for a reminder to be
        // printed.
        lendOn(*m_program, 2, 2, fixedToday.addDays(-45));
        QTemporaryDir folder;
        ScriptedExport dialogs;
        const QString pdf = folder.filePath(QStringLiteral("felszolitok.pdf"));
        // Set before the keys are pressed, as the print dialog is answered while the command runs.
        dialogs.printToPdf(pdf);
        pressKeys({Qt::Key_K, Qt::Key_F});
        QCOMPARE(dialogs.log(), QStringList{QStringLiteral("print: Felszólítók")});
        // The log shows only that printing was asked for; the size shows that something was
        // written.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void commandNeedingAChoiceSaysWhatToChoose_data()
    {
        // The page decides which notice is right, since the same keys ask for a member on the
        // member page and for a book on the other two.
        QTest::addColumn<int>("page");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("notice");
        QTest::newRow("history, book page")
            << int(user::BookPage) << Keys{Qt::Key_K, Qt::Key_E} << "notice: Válasszon könyvet!";
        QTest::newRow("history, member page")
            << int(user::MemberPage) << Keys{Qt::Key_K, Qt::Key_E} << "notice: Válasszon tagot!";
        QTest::newRow("history, loans page")
            << int(user::LoansPage) << Keys{Qt::Key_K, Qt::Key_E} << "notice: Válasszon könyvet!";
        QTest::newRow("extension") << int(user::LoansPage) << Keys{Qt::Key_K, Qt::Key_H}
                                   << "notice: Válasszon kölcsönzést!";
    }

    void commandNeedingAChoiceSaysWhatToChoose()
    {
        QFETCH(int, page);
        QFETCH(Keys, keys);
        QFETCH(QString, notice);
        // The book page is in front after the start, with nothing searched and so no book chosen.
        if (page != user::BookPage)
            user::clickTab(*form().Lapkezelo, page);
        // The member page loads its first member on showing: none is chosen then.
        if (page == user::MemberPage)
            form().members->listtag->setItemIndex(-1);
        // The notice is answered by m_boxes and not by the script, so the name stays empty
        // although a box was shown.
        QCOMPARE(windowOpenedBy([&] { pressKeys(keys); }), QString());
        QCOMPARE(m_boxes->log(), QStringList{notice});
    }

    void historyFollowsThePageInFront_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::newRow("member page") << int(user::MemberPage) << "Kiss Anna";
        QTest::newRow("loans page") << int(user::LoansPage) << "Szent Péter esernyője";
    }

    void historyFollowsThePageInFront()
    {
        QFETCH(int, page);
        QFETCH(QString, caption);
        user::clickTab(*form().Lapkezelo, page);
        // Chooses the first member or, on the loans page, the book in row 2, the second below the
        // titles; the expected captions depend on the order of the seeded data.
        if (page == user::MemberPage)
            user::clickListEntry(*form().members->listtag, 0);
        else
            user::clickCell(*form().loans->konyvek, 0, 2);
        QString shown;
        // The title is read inside the script, because the window is closed by the time the
        // shortcut returns.
        ModalScript script([&shown](QWidget& modal) {
            shown = modal.windowTitle();
            modal.close();
        });
        user::pressShortcut(form(), Qt::Key_R, Qt::ControlModifier);
        // The title may hold more than the name, so only its presence is asked for; the message
        // shows the whole title.
        QVERIFY2(shown.contains(caption), qPrintable(shown));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void everyEntryHasItsOwnAccessKeyAndItsShortcutIsInTheManual()
    {
        const QString manual = manualText();
        QVERIFY(!manual.isEmpty());
        QStringList barKeys;
        QStringList shortcuts;
        for (QAction* top : bar().actions()) {
            // mnemonic() turns the letter after the ampersand into a key with Alt: a text with &S
            // gives Alt+S.
            barKeys << QKeySequence::mnemonic(top->text()).toString();
            const QMenu* menu = top->menu();
            // An entry of the bar without a menu still counts for the bar's keys but has no
            // entries to go through.
            if (!menu)
                continue;
            // Begun anew for each menu: keys must differ within a menu, but two menus may use the
            // same letter, as K does for both the loans menu and the manual.
            QStringList entryKeys;
            for (const QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                const QString key = QKeySequence::mnemonic(entry->text()).toString();
                QVERIFY2(!key.isEmpty(), qPrintable(entry->text()));
                QVERIFY2(!entryKeys.contains(key), qPrintable(entry->text()));
                entryKeys << key;
                // Taken in the form shown to the user, since the same text is looked for in the
                // manual.
                const QString shortcut = entry->shortcut().toString(QKeySequence::NativeText);
                if (!shortcut.isEmpty()) {
                    shortcuts << shortcut;
                    QVERIFY2(manual.contains(shortcut), qPrintable(shortcut));
                }
            }
        }
        // The whole list is compared, so a new, missing or moved entry of the bar fails here, and
        // so does a key used twice. The extra brackets keep the macro from splitting the list at
        // its commas.
        QCOMPARE(barKeys, (QStringList{"Alt+F", "Alt+K", QStringLiteral("Alt+Á"), "Alt+B", "Alt+S"}));
        // Listed in menu order. A shortcut added to an entry has to be added here as well as to
        // the manual.
        QCOMPARE(shortcuts, (QStringList{"Ctrl+Q", "Ctrl+L", "Ctrl+H", "Ctrl+R", "F1"}));
    }
};

QTEST_MAIN(MainMenuTest)
#include "tst_mainmenu.moc"
