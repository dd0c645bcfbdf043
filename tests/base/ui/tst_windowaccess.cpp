// The windows as assistive technology and the keyboard reach them: each read as the
// kind of window it is, with its caption; every control reached by the Tab key in the
// designed order, the ones disabled or hidden in the current mode passed over; every
// control of every window described by its name; every window left by Escape; and
// every entry of every window's menus explained in the manual.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "backupwindow/backupcommands.h"
#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "catalogwindow/recordfillwindow.h"
#include "copies/copieswindow.h"
#include "help/manualwindow.h"
#include "loans/loanhistory.h"
#include "mainwindow/tform1.h"
#include "members/expiredmembershipswindow.h"
#include "members/memberdetailswindow.h"
#include "members/memberpage.h"
#include "menus/maincommands.h"
#include "recordwindow/recordwindow.h"
#include "rules/copies.h"
#include "rules/exhibitionloans.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"
#include "settingswindow/catalogtargetswindow.h"
#include "settingswindow/mailsettingswindow.h"
#include "stock/exhibitionoverduewindow.h"
#include "stock/partnerswindow.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/updown.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Positions of the pages in the main window's page control, as onPage passes them to
// user::clickTab. They follow the order of the tabs, so moving a page there means changing these
// too.
constexpr int bookTab = 0;
constexpr int memberTab = 1;
constexpr int loansTab = 2;
// More steps than any window has controls: a walk that never comes back is cut here.
constexpr int longestWalk = 40;

// The control a focus widget belongs to: itself, or the control it is part of, such as
// the tab bar of the page control or the text field of the drop-down.
QString controlName(const QWidget* widget)
{
    // Climbs from the widget through its parents and stops at the first one with an accessible
    // description. The text field inside a drop-down has none of its own, so it gives the
    // drop-down's. A null widget, as when nothing has the focus, skips the loop.
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->accessibleDescription().isEmpty())
            return widget->accessibleDescription();
    }
    // A readable mark instead of an empty string, so that a stop at an undescribed widget, or a
    // lost focus, shows up in the joined walk of a failed comparison.
    return QStringLiteral("<none>");
}

// The controls the Tab key reaches from the first one, in order, until it is back there.
// A control the key stops in more than once in a row (the sections of a date, the
// scroll arrows of a page control's tabs) counts once.
QStringList tabWalk(QWidget& first)
{
    // A dialog just shown takes the focus only once the window system made it active.
    if (!QTest::qWaitForWindowActive(first.window()))
        return {QStringLiteral("<the window never became active>")};
    // The focus is given with the reason the Tab key itself would give, so the control takes it as
    // if it had been reached by the keyboard.
    first.setFocus(Qt::TabFocusReason);
    user::settle();
    // The widget that really holds the focus is remembered, which may be a part of the first
    // control and not the control itself. The end of the walk is found by comparing this pointer,
    // not the name.
    const QWidget* start = QApplication::focusWidget();
    QStringList reached{controlName(start)};
    // The limit counts key presses, not controls. A date takes a press for each of its sections,
    // so the limit has to stay well above the longest expected order, the 24 controls of the
    // settings window.
    for (int step = 0; step < longestWalk; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        user::settle();
        // Checked before the name is added, so the first control isn't listed a second time at the
        // end. In a window with a single stop, such as the about window, the first press already
        // ends the walk with one name. The first control must therefore be one that a single Tab
        // leaves: a date moving between its own sections would look like a finished round.
        if (QApplication::focusWidget() == start)
            return reached;
        const QString control = controlName(QApplication::focusWidget());
        // Only a repeat in direct succession is dropped: stops in tol, tol, ig give "tol, ig". A
        // control reached again after another one is listed twice, so a wrong loop in the order
        // makes the comparison fail.
        if (control != reached.last())
            reached.append(control);
    }
    // The walk gathered so far is kept and the mark put behind it. The comparison fails, but its
    // message still shows where the focus went round.
    reached.append(QStringLiteral("<never back at the first control>"));
    return reached;
}

// Every window the program opens, in the mode a row of the tables names.
enum class Window {
    // The first four values are pages of the one main window and go through onPage. The ones
    // ending in Editing are the same page or dialog after its add button was clicked. A new value
    // needs a case in inWindow, and a row in the tables of the tests that should cover it.
    BookPage,
    MemberPage,
    MemberPageEditing,
    LoansPage,
    AuthorDialog,
    AuthorDialogEditing,
    PublisherDialog,
    PublisherDialogEditing,
    Settings,
    ChangeLog,
    Restore,
    Import,
    Manual,
    About,
    OverdueLoans,
    LoanHistory,
    Copies,
    CopyAdding,
    CopyChanging,
    Withdraw,
    InventoryBook,
    Labels,
    StockCheckOpen,
    StockCheckClosed,
    Withdrawals,
    ExhibitionLoans,
    MuseumDocuments,
    Statistics,
    Reservations,
    Record,
    NewTitleFromCatalogue,
    RecordFill,
    CatalogTargets,
    MailSettings,
    Notices,
    ExpiredMemberships,
    MemberDetails,
    Condition,
    Partners,
    ExhibitionOverdue,
};

// A value that isn't an author dialog is taken by inDialog for the publisher dialog, so this is
// only to be asked about the four values of those two dialogs.
bool isAuthorDialog(Window window)
{
    return window == Window::AuthorDialog || window == Window::AuthorDialogEditing;
}

// Finds the window by comparing the object behind each child of the application with the window's
// address, and gives null when the window isn't among them. Callers check for null before reading
// a role or a name.
QAccessibleInterface* readWindow(QWidget& window)
{
    // Assistive technology finds the windows as the application's children.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    // The list is read afresh at each call, since the application's children change as windows
    // open and close.
    for (int index = 0; index < application->childCount(); ++index) {
        if (application->child(index)->object() == &window)
            return application->child(index);
    }
    return nullptr;
}

// Whether our control layer made the widget, which names it as it places it.
bool madeByControlLayer(const QWidget& widget)
{
    // The casts accept derived classes too, so a window built on ui::Form counts. A new class of
    // the control layer has to be added here: without it, a widget of that class with neither name
    // nor description would slip past misdescribedControls.
    return dynamic_cast<const ui::Form*>(&widget) || dynamic_cast<const ui::Panel*>(&widget)
        || dynamic_cast<const ui::Label*>(&widget) || dynamic_cast<const ui::Edit*>(&widget)
        || dynamic_cast<const ui::Button*>(&widget) || dynamic_cast<const ui::ComboBox*>(&widget)
        || dynamic_cast<const ui::ListBox*>(&widget) || dynamic_cast<const ui::Page*>(&widget)
        || dynamic_cast<const ui::PageControl*>(&widget) || dynamic_cast<const ui::SpinBox*>(&widget)
        || dynamic_cast<const ui::StringGrid*>(&widget) || dynamic_cast<const ui::UpDown*>(&widget);
}

// The pieces Qt makes inside its own widgets: named "qt_…", or the scroll arrows of a
// tab bar.
bool madeByQtItself(const QWidget& widget)
{
    // The scroll arrows are known by their parent being a tab bar, whatever their own name is.
    return widget.objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar*>(widget.parentWidget());
}

// The window's controls whose accessible description is not their object name, as
// "name (class): description": those of our control layer, and every other widget
// given a name or a description but the pieces Qt makes.
QStringList misdescribedControls(const QWidget& window)
{
    // Collects all the faults instead of stopping at the first, so that one failed row names each
    // control to be put right. An empty list means the window passes.
    QStringList found;
    // The search goes through children at any depth, so controls inside panels and pages are found
    // as well. The window itself isn't among its own children and isn't checked here.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        const QString description = widget->accessibleDescription();
        // Three ways to count as a control: being of our layer, having a description, or having a
        // name that isn't one of Qt's own. A plain Qt widget with neither name nor description is
        // left out, as is a "qt_…" piece without a description.
        const bool control =
            madeByControlLayer(*widget) || !description.isEmpty() || (!name.isEmpty() && !madeByQtItself(*widget));
        // The empty name is tested separately, because a control with neither name nor description
        // would otherwise pass: two empty strings are equal.
        if (control && (name.isEmpty() || description != name))
            found.append(QStringLiteral("%1 (%2): %3").arg(name, widget->metaObject()->className(), description));
    }
    return found;
}

// A menu entry's caption as the manual names it: without the access key's mark.
QString withoutAccessKey(QString caption)
{
    // A doubled "&&" stands for a real ampersand, so it is put aside as the character \x01 before
    // the single marks are removed, and put back last. "&A && B" becomes "&A \x01 B", then "A \x01
    // B", then "A & B". In another order the real ampersand would be lost with the marks. The
    // caption is taken by value because these calls change it in place.
    return caption.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The captions of every entry of the window's menus: its menu bar's, and the context
// menus of its grids and lists, which each belongs to.
QStringList menuEntryCaptions(const QWidget& window)
{
    // Only entries that exist at the moment of the call are gathered. A menu filled just as it
    // opens adds nothing here.
    QList<QAction*> entries;
    // The bar gives only its own top entries, such as the titles of its menus. What stands inside
    // those menus comes from the search for QMenu below.
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        entries += bar->actions();
    // Menus are found at any depth under the window, so submenus and the context menus owned by
    // grids and lists are included without being opened.
    for (const QMenu* menu : window.findChildren<QMenu*>())
        entries += menu->actions();
    QStringList captions;
    for (const QAction* entry : entries) {
        // Separators are actions like the others in Qt's list, but there is nothing in them for
        // the manual to explain.
        if (!entry->isSeparator())
            captions.append(withoutAccessKey(entry->text()));
    }
    return captions;
}

} // namespace

// Makes Window usable as a column of the test tables, in addColumn and QFETCH. The macro
// specialises a template of Qt, so it has to stand outside the anonymous namespace and before the
// first use.
Q_DECLARE_METATYPE(Window)

class WindowAccessTest : public QObject {
    Q_OBJECT

private:
    // The four are optional so that init can build them anew for each row and cleanup can destroy
    // them in a chosen order. No row sees the data, the files or the answers of the one before.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ScriptedExport> m_files;
    std::optional<ProgramFixture> m_program;

    // Holds only between init and cleanup: the reference is into the program of the current row
    // and must not be kept beyond it.
    TForm1& form() { return m_program->form1(); }
    // The main window's own database. What a row puts in through the rules is therefore there when
    // the window it opens next reads it.
    db::Database& database() { return form().Adatbazis_vendira; }

    // Runs the action inside the dialog the book editor opens, then leaves it by
    // its "Mégsem".
    void inDialog(Window window, const std::function<void(ui::Form& dialog)>& action)
    {
        // Picks both the button that opens the dialog and the one that leaves it, so the two
        // always belong to the same dialog.
        const bool author = isAuthorDialog(window);
        // The script has to be in place before the click further down, since the click opens a
        // modal dialog and the steps inside must run while it is open.
        ModalScript script([&](QWidget& modal) {
            auto& dialog = static_cast<ui::Form&>(modal);
            action(dialog);
            // Left by its own button because these dialogs ignore Escape. The click follows even
            // when a check in the action failed: a failing QVERIFY returns only from the action,
            // so the dialog doesn't stay open and hold up the test.
            user::click(author ? *Uszerzokeres::Form2->Button3 : *UKiadKeres::Form3->buttoncancel);
        });
        user::click(author ? *form().books->Button1 : *form().books->Button3);
        user::settle();
        // Without this a dialog that never opened would let the row pass, as the checks inside the
        // action would simply not have run.
        QVERIFY(script.ran());
        // Also proves that the button did close the dialog.
        QVERIFY(!script.leftOpen());
    }

    // Runs the action inside the window the step opens modally, then closes it.
    static void inModal(const std::function<void()>& open, const std::function<void(QWidget& modal)>& action)
    {
        // The window is closed after the action whatever its checks found, because a failed
        // QVERIFY leaves only the action's own function. Calls may be nested: a window opened from
        // within an action is closed, and its script checked, before the outer window is closed.
        ModalScript script([&action](QWidget& modal) {
            action(modal);
            modal.close();
        });
        open();
        user::settle();
        // Catches a step that opened nothing, whose checks would otherwise be passed over in
        // silence.
        QVERIFY(script.ran());
    }

    // Inside the copies window of "Az arany ember", whose first copy is chosen.
    void inCopiesWindow(const std::function<void(copies::CopiesWindow& window)>& action)
    {
        // The 1 is the key of the book that init inserts, the only one the test adds itself.
        inModal([this] { copies::showCopies(&form(), database(), 1); },
                [&action](QWidget& modal) {
                    // A different window in front gives null here. The check then skips the
                    // action, and inModal still closes whatever was opened.
                    auto* const window = dynamic_cast<copies::CopiesWindow*>(&modal);
                    QVERIFY(window);
                    // The choice is made before the action, since the actions go on to buttons
                    // such as modositButton and torlesreButton, which deal with a copy already in
                    // the list.
                    user::clickCell(*window->peldanyok, 0, 1);
                    action(*window);
                });
    }

    // A catalogue of one book, for the import's preview.
    QString catalogueFile()
    {
        // Written into the row's temporary folder, so it goes away when cleanup destroys m_folder.
        const QString path = m_folder->filePath(QStringLiteral("katalogus.csv"));
        QFile file(path);
        // The function returns a string, so QVERIFY, which returns without a value, can't be used.
        // A file that can't be written ends the whole program instead. The content is a heading
        // line and one book, separated by semicolons.
        if (!file.open(QIODevice::WriteOnly) || file.write("cím;szerző\nEgri csillagok;Gárdonyi Géza\n") < 0)
            qFatal("cannot write %s", qPrintable(path));
        // The file is closed, and its content written out, as the local QFile is destroyed on
        // return, before the import gets to open it by its path.
        return path;
    }

    // The page in front of the main window, in the row's mode.
    void onPage(Window window, const std::function<void(QWidget& shown)>& action)
    {
        // Both member values end at the last branch, the editing one as well. Any value that isn't
        // a page would also land there, so only the four page values may come in.
        const int tab = window == Window::BookPage ? bookTab : window == Window::LoansPage ? loansTab : memberTab;
        if (tab != bookTab)
            user::clickTab(*form().Lapkezelo, tab);
        // Starting a new member puts the page into editing: btnment and btnmegsem take the place
        // of btnfelv, btnmod and btntorol in the Tab order.
        if (window == Window::MemberPageEditing)
            user::click(*form().members->btnfelv);
        user::settle();
        // Called directly and without a script, because the main window is already open and isn't
        // modal. It also stays open afterwards, until cleanup.
        action(form());
    }

    // The author or the publisher dialog, in the row's mode.
    void inCatalogueDialog(Window window, const std::function<void(QWidget& shown)>& action)
    {
        inDialog(window, [&](ui::Form& dialog) {
            // The add button is clicked inside the dialog, before the action, so the action finds
            // it already in editing mode. The button that inDialog leaves by can still be reached
            // in that mode, as the Tab orders of the editing rows show.
            if (window == Window::AuthorDialogEditing)
                user::click(*Uszerzokeres::Form2->hozzaButton);
            if (window == Window::PublisherDialogEditing)
                user::click(*UKiadKeres::Form3->hozzabutton);
            action(dialog);
        });
    }

    // Opens the window in the row's mode as the program opens it, and runs the action
    // inside it: on the main window itself for its pages.
    void inWindow(Window window, const std::function<void(QWidget& shown)>& action)
    {
        // There is no default branch on purpose of the check it allows: a compiler that warns
        // about unhandled enum values can then point to a window added without a way to open it.
        switch (window) {
        case Window::BookPage:
        case Window::MemberPage:
        case Window::MemberPageEditing:
        case Window::LoansPage:
            return onPage(window, action);
        case Window::AuthorDialog:
        case Window::AuthorDialogEditing:
        case Window::PublisherDialog:
        case Window::PublisherDialogEditing:
            return inCatalogueDialog(window, action);
        case Window::Settings:
            return inModal([this] { menus::showSettings(form()); }, action);
        case Window::ChangeLog:
            return inModal([this] { menus::showChangeLog(form()); }, action);
        case Window::Restore:
            // Today's automatic backup is listed, to be chosen.
            backupwindow::backUpAtClose(QDate::currentDate());
            return inModal([this] { menus::restoreRegister(form()); }, action);
        case Window::Import:
            // The answer has to be waiting before the command asks for a file. It is used up by
            // the import, and cleanup fails the row if it wasn't.
            m_files->openFrom(catalogueFile());
            return inModal([this] { menus::importCatalogue(form()); }, action);
        case Window::Manual:
            return inModal([] { menus::showManual(); }, action);
        case Window::About:
            return inModal([] { menus::showAbout(); }, action);
        case Window::OverdueLoans:
            return inModal([this] { menus::showOverdueLoans(form()); }, action);
        case Window::LoanHistory:
            return inModal([this] { showLoanHistory(HistoryOf::Book, 1, QStringLiteral("Az arany ember")); }, action);
        case Window::Copies:
            return inCopiesWindow(action);
        case Window::CopyAdding:
            // Two windows are open during the action: the copies window, and the one its button
            // opens in front of it. The action gets the inner one, which closes first.
            return inCopiesWindow(
                [&action](copies::CopiesWindow& copies) { inModal([&] { user::click(*copies.ujButton); }, action); });
        case Window::CopyChanging:
            return inCopiesWindow([&action](copies::CopiesWindow& copies) {
                inModal([&] { user::click(*copies.modositButton); }, action);
            });
        case Window::Withdraw:
            // The window puts a copy on a withdrawal list, so a list is made first. If the rules
            // refuse it, the check returns from here and the row fails without opening anything.
            QVERIFY(std::holds_alternative<rules::withdrawal::Created>(
                rules::newWithdrawalList(database(), QDate::currentDate(), QString())));
            return inCopiesWindow([&action](copies::CopiesWindow& copies) {
                inModal([&] { user::click(*copies.torlesreButton); }, action);
            });
        case Window::InventoryBook:
            return inModal([this] { menus::showInventoryBook(form()); }, action);
        case Window::Labels:
            return inModal([this] { menus::printLabels(form()); }, action);
        case Window::StockCheckOpen:
        case Window::StockCheckClosed: {
            // std::get throws if the stock check couldn't be started. The result is needed in
            // full, because closing it below takes the check it holds.
            const auto started = std::get<rules::stockcheck::Started>(
                rules::startStockCheck(database(), QStringLiteral("Tavaszi"), QDate::currentDate()));
            // Closed by the rules before the window opens, so the window comes up showing a
            // finished check, with torlesreButton in the Tab order in place of szam and
            // lezarButton.
            if (window == Window::StockCheckClosed)
                QVERIFY(std::holds_alternative<rules::stockcheck::Closed>(
                    rules::closeStockCheck(database(), started.check, QDate::currentDate())));
            return inModal([this] { menus::showStockCheck(form()); }, action);
        }
        case Window::Withdrawals:
            // With no list the window would have nothing open to add copies to. The Tab order's
            // row counts on this one.
            QVERIFY(std::holds_alternative<rules::withdrawal::Created>(
                rules::newWithdrawalList(database(), QDate::currentDate(), QString())));
            return inModal([this] { menus::showWithdrawals(form()); }, action);
        case Window::ExhibitionLoans:
            // Gives the window one loan to show, starting today and due in thirty days, so it
            // isn't overdue when the window opens.
            QVERIFY(std::holds_alternative<rules::exhibition::Opened>(
                rules::openExhibitionLoan(database(),
                                          {QStringLiteral("Ferenczy Múzeum"), QStringLiteral("Régi könyvek"), QString(),
                                           QDate::currentDate(), QDate::currentDate().addDays(30)})));
            return inModal([this] { menus::showExhibitionLoans(form()); }, action);
        case Window::MuseumDocuments:
            return inModal([this] { menus::showMuseumDocuments(form()); }, action);
        case Window::Statistics:
            return inModal([this] { menus::showStatistics(form()); }, action);
        case Window::Reservations:
            return inModal([this] { menus::showReservations(form()); }, action);
        case Window::Record:
            return inModal([this] { recordwindow::showRecord(&form(), database(), 1); }, action);
        case Window::NewTitleFromCatalogue:
            return inModal([this] { recordwindow::showNewTitleFromCatalogue(&form(), database()); }, action);
        case Window::RecordFill:
            return inModal([this] { catalogwindow::showRecordFill(&form(), database()); }, action);
        case Window::CatalogTargets:
            return inModal([this] { showCatalogTargets(&form()); }, action);
        case Window::MailSettings:
            return inModal([this] { showMailSettings(&form()); }, action);
        case Window::Notices:
            return inModal([this] { menus::showNotices(form()); }, action);
        case Window::ExpiredMemberships:
            return inModal([this] { members::showExpiredMemberships(&form(), database()); }, action);
        case Window::MemberDetails:
            // init adds no member, so this row brings its own. The 1 passed below is the key that
            // this first member is expected to get.
            m_program->run(QStringLiteral("insert into tagok (nev) values ('Kovács Anna')"));
            return inModal([this] { members::showMemberDetails(database(), 1, QStringLiteral("Kovács Anna")); },
                           action);
        case Window::Condition:
            return inCopiesWindow([&action](copies::CopiesWindow& copies) {
                inModal(
                    [&] {
                        // This window has no button: it is reached through the context menu of the
                        // grid, and the entry is found by its caption. A change of that caption
                        // has to be made here too.
                        user::chooseMenuEntry(user::rightClickCell(*copies.peldanyok, 1, 1),
                                              QStringLiteral("Állapot és restaurálás…"));
                    },
                    action);
            });
        case Window::Partners:
            return inModal([this] { stock::showPartners(&form(), database()); }, action);
        case Window::ExhibitionOverdue:
            return inModal(
                [this] {
                    // Built here directly and not through a command. The window is a local object,
                    // so the opening step must last until it is closed: showModal returns only
                    // then, and the window is destroyed right after.
                    stock::ExhibitionOverdueWindow overdue(database(), QDate::currentDate());
                    overdue.showModal();
                },
                action);
        }
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each row. The program is built last, when the folder and the scripted
        // answers already exist, so whatever it asks for from its start on finds them in place.
        m_folder.emplace();
        m_boxes.emplace();
        m_files.emplace();
        m_program.emplace();
        m_program->start();
        // A book with a copy, for the copies' windows.
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember')"));
        // Comes after the insert because a copy needs its book. The result is checked at once, so
        // a refused copy is reported here and not as a puzzling failure in one of the copies'
        // windows.
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(database(), {1, 1, std::nullopt, {}})));
    }

    void cleanup()
    {
        // An answer left over means that the program never asked for a file where the row expected
        // it to, even if the row's own checks passed.
        QCOMPARE(m_files->unusedAnswers(), 0);
        // Taken down in the reverse of the order in init: the program goes first, while the
        // answers and the folder it may still use are there.
        m_program.reset();
        m_files.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    // Also the table of the three tests further down that go through all the windows, so a row
    // added here brings descriptions, Escape and menu entries under test as well. The modes that
    // only change which controls are active have no rows here, but they do in tabOrder_data.
    void windowsReadAsWindowsAndDialogs_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("caption");

        // The only row with the role of a plain window. The other pages of the main window would
        // read the same, so the book page stands for them.
        QTest::newRow("main window: a frame")
            << Window::BookPage << QAccessible::Window << "Könyv nyílvántartó - Zorvanda múzeum";
        QTest::newRow("author dialog") << Window::AuthorDialog << QAccessible::Dialog << "Szerző adatai";
        QTest::newRow("publisher dialog") << Window::PublisherDialog << QAccessible::Dialog << "Kiadók listája";
        QTest::newRow("settings") << Window::Settings << QAccessible::Dialog << "Beállítások";
        QTest::newRow("change log") << Window::ChangeLog << QAccessible::Dialog << "Változásnapló";
        QTest::newRow("restore") << Window::Restore << QAccessible::Dialog << "Visszaállítás";
        QTest::newRow("import") << Window::Import << QAccessible::Dialog << "Betöltés CSV-ből";
        QTest::newRow("manual") << Window::Manual << QAccessible::Dialog << "Kézikönyv";
        QTest::newRow("about") << Window::About << QAccessible::Dialog << "Névjegy";
        QTest::newRow("overdue loans") << Window::OverdueLoans << QAccessible::Dialog << "Lejárt kölcsönzések";
        // The title after the colon is the one that inWindow passes to showLoanHistory, so the two
        // texts have to be changed together.
        QTest::newRow("loan history") << Window::LoanHistory << QAccessible::Dialog
                                      << "Kölcsönzési előzmények: Az arany ember";
        QTest::newRow("copies") << Window::Copies << QAccessible::Dialog << "Példányok";
        QTest::newRow("copy added") << Window::CopyAdding << QAccessible::Dialog << "Új példány";
        QTest::newRow("copy changed") << Window::CopyChanging << QAccessible::Dialog << "Példány módosítása";
        QTest::newRow("withdrawal of a copy") << Window::Withdraw << QAccessible::Dialog << "Törlési jegyzékre";
        QTest::newRow("inventory book") << Window::InventoryBook << QAccessible::Dialog << "Leltárkönyv";
        QTest::newRow("labels") << Window::Labels << QAccessible::Dialog << "Címkék nyomtatása";
        QTest::newRow("stock check") << Window::StockCheckOpen << QAccessible::Dialog << "Állományellenőrzés";
        QTest::newRow("withdrawal lists") << Window::Withdrawals << QAccessible::Dialog << "Törlési jegyzékek";
        QTest::newRow("exhibition loans")
            << Window::ExhibitionLoans << QAccessible::Dialog << "Kiállítási kölcsönzések";
        QTest::newRow("museum documents") << Window::MuseumDocuments << QAccessible::Dialog << "Muzeális dokumentumok";
        QTest::newRow("statistics") << Window::Statistics << QAccessible::Dialog << "Statisztika";
        QTest::newRow("reservations") << Window::Reservations << QAccessible::Dialog << "Előjegyzések";
        QTest::newRow("catalogue record") << Window::Record << QAccessible::Dialog << "Katalógusrekord";
        QTest::newRow("new title from a catalogue")
            << Window::NewTitleFromCatalogue << QAccessible::Dialog << "Új könyv katalógusból";
        QTest::newRow("records filled in") << Window::RecordFill << QAccessible::Dialog << "Katalógusrekordok pótlása";
        QTest::newRow("catalogue servers") << Window::CatalogTargets << QAccessible::Dialog << "Katalógusok";
        QTest::newRow("e-mail settings") << Window::MailSettings << QAccessible::Dialog
                                         << "E-mail értesítések beállításai";
        QTest::newRow("notices") << Window::Notices << QAccessible::Dialog << "Értesítések küldése";
        QTest::newRow("expired memberships") << Window::ExpiredMemberships << QAccessible::Dialog << "Lejárt tagságok";
        QTest::newRow("member's details") << Window::MemberDetails << QAccessible::Dialog << "Tag adatai";
        QTest::newRow("condition") << Window::Condition << QAccessible::Dialog << "Állapot és restaurálás: 1";
        QTest::newRow("partner institutions") << Window::Partners << QAccessible::Dialog << "Partnerintézmények";
        QTest::newRow("exhibition loans overdue")
            << Window::ExhibitionOverdue << QAccessible::Dialog << "Lejárt kiállítási kölcsönzések";
    }

    void windowsReadAsWindowsAndDialogs()
    {
        QFETCH(Window, window);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, caption);

        // Role and name are read while the window is open, inside the action, because a closed
        // window may no longer be among the application's children.
        inWindow(window, [&](QWidget& shown) {
            QAccessibleInterface* read = readWindow(shown);
            QVERIFY(read);
            QCOMPARE(read->role(), role);
            QCOMPARE(read->text(QAccessible::Name), caption);
            // The window reached through the application and the window asked for directly must be
            // one and the same interface, or a reader could be told two different things about it.
            QCOMPARE(QAccessible::queryAccessibleInterface(&shown), read);
        });
        // No message box is expected on the way in or out, so an entry in the log fails the row
        // even if the window itself was right.
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void dialogsIgnoreEscapeAndEnter_data()
    {
        QTest::addColumn<Window>("window");
        QTest::newRow("author dialog") << Window::AuthorDialog;
        QTest::newRow("publisher dialog") << Window::PublisherDialog;
    }

    void dialogsIgnoreEscapeAndEnter()
    {
        QFETCH(Window, window);
        // Both choices are noted before anything opens, so that the dialog that isn't visited can
        // be shown to keep its value.
        const std::int32_t chosenAuthor = Uszerzokeres::Form2->valasztottszerzo;
        const std::int32_t chosenPublisher = UKiadKeres::Form3->valasztottkiado;

        inDialog(window, [](ui::Form& dialog) {
            // Goes through the text fields only, as the places where Enter or Escape would most
            // easily be taken for a button's key.
            for (ui::Edit* control : dialog.findChildren<ui::Edit*>()) {
                // Enter in a search box searches, as its button does.
                const bool searchBox = control->objectName() == u"nevedit" || control->objectName() == u"editnevk";
                for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
                    // Leaves out the two Enter keys for a search box, while Escape is still tried
                    // there.
                    if (searchBox && key != Qt::Key_Escape)
                        continue;
                    user::pressKey(*control, key);
                    user::settle();
                    // Checked after each key and not once at the end, so the message names the
                    // very field in which a key closed the dialog.
                    QVERIFY2(dialog.isVisible(), qPrintable(controlName(control)));
                }
            }
        });

        // Leaving without a choice gives -1 for the dialog that was opened and must not touch the
        // other. In the author row valasztottszerzo is -1 and valasztottkiado is what it was
        // before.
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, window == Window::AuthorDialog ? -1 : chosenAuthor);
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, window == Window::PublisherDialog ? -1 : chosenPublisher);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The lists hold names in the order the Tab key meets them. The first one is also looked up as
    // an object name to start the walk, while the rest are compared with accessible descriptions,
    // so the table relies on the two being the same. Controls that are disabled or hidden in the
    // row's mode must not be listed.
    void tabOrder_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QStringList>("order");

        // The walk of a page starts at the page control, whose tab bar comes before the controls
        // of the page in front. Controls on the pages behind it don't appear.
        QTest::newRow("book page") << Window::BookPage
                                   << QStringList{"Lapkezelo", "keresedit",   "keresesalapja",    "KeresButton1",
                                                  "tablazat",  "szerzoEdit1", "szerzoEdit2",      "cimedit",
                                                  "kiadedit",  "kiadevedit",  "leiredit",         "Button1",
                                                  "Button2",   "Button3",     "konyvhozzabutton", "Konyvtorol",
                                                  "modbutton", "ekezetnelkul"};
        QTest::newRow("member page, browsing")
            << Window::MemberPage
            << QStringList{"Lapkezelo", "btnfelv", "btnmod",     "btntorol", "editnev", "editanyja",
                           "editcim",   "edittel", "editszemig", "listtag",  "ListBox1"};
        QTest::newRow("member page, editing")
            << Window::MemberPageEditing << QStringList{"Lapkezelo", "btnment", "btnmegsem",  "editnev", "editanyja",
                                                        "editcim",   "edittel", "editszemig", "listtag", "ListBox1"};
        QTest::newRow("loans page") << Window::LoansPage
                                    << QStringList{"Lapkezelo",  "tagok",   "konyvek",  "Button4",
                                                   "kolcsonzes", "btnnev",  "Edit1",    "Edit2",
                                                   "btnkonyv",   "Button5", "vonalkod", "helybenHasznalat"};
        QTest::newRow("author dialog, browsing")
            << Window::AuthorDialog
            << QStringList{"ListBox1",    "nevedit",   "KeresButton1", "nevedit2", "szuldatumedit", "nemzetedit",
                           "hozzaButton", "delbutton", "modbutton",    "Button2",  "Button3",       "Button6"};
        // Compared with browsing, mentbutton and megsembutton stand where hozzaButton, delbutton
        // and modbutton were. The rest of the order doesn't change.
        QTest::newRow("author dialog, editing")
            << Window::AuthorDialogEditing
            << QStringList{"ListBox1",   "nevedit",      "KeresButton1", "nevedit2", "szuldatumedit", "nemzetedit",
                           "mentbutton", "megsembutton", "Button2",      "Button3",  "Button6"};
        QTest::newRow("publisher dialog, browsing")
            << Window::PublisherDialog
            << QStringList{"listkiad", "editnev",      "hozzabutton", "modbutton",  "buttontorol",
                           "buttonok", "buttoncancel", "editnevk",    "buttonkeres"};
        QTest::newRow("publisher dialog, editing")
            << Window::PublisherDialogEditing << QStringList{"listkiad", "editnev",      "buttonment", "buttonmegsem",
                                                             "buttonok", "buttoncancel", "editnevk",   "buttonkeres"};
        QTest::newRow("settings") << Window::Settings
                                  << QStringList{"kolcsido",          "legfeljebb",  "konyvtarnev",  "konyvtarcim",
                                                 "napimentes",        "havimentes",  "cimkeoszlop",  "cimkesor",
                                                 "cimkeszel",         "cimkemag",    "cimkefelso",   "cimkebal",
                                                 "cimkeoszlopkoz",    "cimkesorkoz", "lejartTiltas", "hosszabbitasok",
                                                 "hosszabbitasKeses", "felretetel",  "anonimizalas", "lejartTagsag",
                                                 "katalogusokButton", "emailButton", "okButton",     "megsemButton"};
        QTest::newRow("change log") << Window::ChangeLog
                                    << QStringList{"tabla", "azon",         "felhasznalo", "tol",
                                                   "ig",    "szuresButton", "naplo",       "bezarButton"};
        QTest::newRow("restore") << Window::Restore
                                 << QStringList{"mentesek", "visszaallitButton", "fajlButton", "megsemButton"};
        QTest::newRow("import") << Window::Import
                                << QStringList{"elonezet", "ujPeldanyCheck", "betoltButton", "megsemButton"};
        // The text is the only stop in this window, so the walk has to come back to it at the
        // first press.
        QTest::newRow("manual") << Window::Manual << QStringList{"szoveg"};
        QTest::newRow("about") << Window::About << QStringList{"okButton"};
        QTest::newRow("overdue loans") << Window::OverdueLoans << QStringList{"kolcsido", "lejartak", "bezarButton"};
        QTest::newRow("loan history") << Window::LoanHistory << QStringList{"elozmenyek", "bezarButton"};
        QTest::newRow("copies") << Window::Copies << QStringList{"peldanyok",   "ujButton",       "modositButton",
                                                                 "torolButton", "torlesreButton", "bezarButton"};
        QTest::newRow("copy added") << Window::CopyAdding
                                    << QStringList{"darab",    "leltariszam", "jelzet",       "beszerzes",
                                                   "forras",   "ar",          "megjegyzes",   "hasznalat",
                                                   "muzealis", "allapot",     "allapotDatum", "allapotMegjegyzes",
                                                   "okButton", "megsemButton"};
        // Differs from adding in two places: darab is missing, as an existing copy is changed and
        // not a number of new ones made, and the fields from proveniencia to bejegyzesTorlesButton
        // come in before the closing buttons.
        QTest::newRow("copy changed") << Window::CopyChanging
                                      << QStringList{"leltariszam",
                                                     "jelzet",
                                                     "beszerzes",
                                                     "forras",
                                                     "ar",
                                                     "megjegyzes",
                                                     "hasznalat",
                                                     "muzealis",
                                                     "allapot",
                                                     "allapotDatum",
                                                     "allapotMegjegyzes",
                                                     "proveniencia",
                                                     "bejegyzesFajta",
                                                     "bejegyzesSzoveg",
                                                     "bejegyzesTulajdonos",
                                                     "bejegyzesButton",
                                                     "bejegyzesTorlesButton",
                                                     "okButton",
                                                     "megsemButton"};
        // Here ok and okButton are two different controls. The names are compared whole, so
        // neither can stand in for the other.
        QTest::newRow("withdrawal of a copy")
            << Window::Withdraw << QStringList{"jegyzek", "ok", "okButton", "megsemButton"};
        QTest::newRow("inventory book") << Window::InventoryBook
                                        << QStringList{"tol",        "ig", "listazButton", "leltar", "nyomtatasButton",
                                                       "bezarButton"};
        // The radio buttons are one stop, the chosen one's; the arrow keys move among them.
        QTest::newRow("labels, from the menu")
            << Window::Labels << QStringList{"tartomanyRadio", "elsoSzam", "utolsoSzam",      "datum",
                                             "kezdes",         "etoCheck", "nyomtatasButton", "bezarButton"};
        QTest::newRow("stock check, open")
            << Window::StockCheckOpen
            << QStringList{"ellenorzes", "nev",    "inditButton", "hatokor",          "hatar",      "szam",
                           "lapok",      "latott", "lezarButton", "visszaveszButton", "bezarButton"};
        QTest::newRow("stock check, closed")
            << Window::StockCheckClosed
            << QStringList{"ellenorzes", "nev",    "inditButton",    "hatokor",          "hatar",
                           "lapok",      "latott", "torlesreButton", "visszaveszButton", "bezarButton"};
        QTest::newRow("withdrawal lists, one open")
            << Window::Withdrawals
            << QStringList{"jegyzekek",     "megjegyzes",   "ujButton", "szam",        "ok",
                           "hozzaadButton", "kiveszButton", "tetelek",  "lezarButton", "bezarButton"};
        QTest::newRow("exhibition loans")
            << Window::ExhibitionLoans
            << QStringList{"kolcsonzesek",    "intezmeny",     "kiallitas",    "helyszin",      "kiadva",
                           "hatarido",        "ujButton",      "peldanyok",    "szam",          "ertek",
                           "allapot",         "hozzaadButton", "visszaButton", "nyomtatButton", "kesesekButton",
                           "partnerekButton", "bezarButton"};
        QTest::newRow("museum documents") << Window::MuseumDocuments << QStringList{"dokumentumok", "bezarButton"};
        QTest::newRow("statistics") << Window::Statistics
                                    << QStringList{"ev",     "evek",         "szamolButton",    "lapok",
                                                   "adatok", "mentesButton", "nyomtatasButton", "bezarButton"};
    }

    void tabOrder()
    {
        QFETCH(Window, window);
        QFETCH(QStringList, order);

        inWindow(window, [&](QWidget& shown) {
            // Looked up by object name at any depth. The check that follows keeps a misspelt or
            // renamed first control from being used as a null pointer in the walk.
            auto* const first = shown.findChild<QWidget*>(order.first());
            QVERIFY2(first, qPrintable(order.first()));
            // Joined, so that a failure shows the whole walk.
            QCOMPARE(tabWalk(*first).join(QStringLiteral(", ")), order.join(QStringLiteral(", ")));
        });
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // Every window, each once, as the table of their kinds and captions lists them.
    void controlsAreDescribedByTheirNames_data() { windowsReadAsWindowsAndDialogs_data(); }

    void controlsAreDescribedByTheirNames()
    {
        QFETCH(Window, window);
        inWindow(window, [](QWidget& shown) {
            // Gathered first and joined into the message, so a failed row shows each wrong control
            // with its class and its description.
            const QStringList misdescribed = misdescribedControls(shown);
            QVERIFY2(misdescribed.isEmpty(), qPrintable(misdescribed.join(QStringLiteral("; "))));
        });
        QCOMPARE(m_boxes->log(), QStringList());
    }
    // The author and publisher dialogs keep the original's keys, in which Escape does
    // nothing, and are left by their buttons or their close box.
    void everyWindowIsLeftByEscape_data() { windowsReadAsWindowsAndDialogs_data(); }

    void everyWindowIsLeftByEscape()
    {
        QFETCH(Window, window);
        // Decided before the window is touched. The row is in the shared table for the sake of the
        // other tests.
        if (window == Window::BookPage)
            QSKIP("the main window is left by \"Kilépés\"");
        inWindow(window, [window](QWidget& shown) {
            // The close box is the other way out, and has to be there for the two dialogs that
            // stay open at Escape as well.
            QVERIFY(shown.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(QTest::qWaitForWindowActive(&shown));
            QWidget* focus = QApplication::focusWidget();
            // The key goes to the control that has the focus, as it would from the keyboard, so a
            // control that swallows Escape is noticed. If nothing has the focus, or it is in
            // another window, the window itself gets the key.
            QTest::keyClick(focus && focus->window() == &shown ? focus : &shown, Qt::Key_Escape);
            user::settle();
            const bool originalDialog = window == Window::AuthorDialog || window == Window::PublisherDialog;
            // Visible must equal true for the two dialogs and false for the others. The window is
            // still read after Escape, so its object has to outlive its closing. inDialog then
            // leaves the two by their button, and for the others inModal's close finds a window
            // that is already shut.
            QCOMPARE(shown.isVisible(), originalDialog);
        });
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void everyMenuEntryIsInTheManual_data() { windowsReadAsWindowsAndDialogs_data(); }

    void everyMenuEntryIsInTheManual()
    {
        QFETCH(Window, window);
        const QString manual = manualText();
        // Checked by itself because a window without menus would pass even against an empty
        // manual.
        QVERIFY(!manual.isEmpty());
        inWindow(window, [&manual](QWidget& shown) {
            QStringList missing;
            for (const QString& caption : menuEntryCaptions(shown)) {
                // Looks for the caption as a piece of the text, with upper and lower case told
                // apart and without its access key. An entry called "Leltárkönyv" is found
                // wherever that word stands in the manual, also inside a longer one.
                if (!manual.contains(caption))
                    missing.append(caption);
            }
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        });
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

// Makes the application object that the widgets need and runs the slots. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(WindowAccessTest)
#include "tst_windowaccess.moc"
