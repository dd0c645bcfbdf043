// The windows as assistive technology and the keyboard reach them: each read as the
// kind of window it is, with its caption, and every control reached by the Tab key in
// the designed order, the ones disabled in the current mode passed over.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "mainwindow/tform1.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "members/memberpage.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include <optional>

namespace {

// Positions of the pages in the page control, counted from 0; they have to follow the order of its
// tabs.
constexpr int bookTab = 0;
constexpr int memberTab = 1;
constexpr int loansTab = 2;
// More steps than any window has controls: a walk that never comes back is cut here.
constexpr int longestWalk = 40;

// The control a focus widget belongs to: itself, or the control it is part of, such as
// the tab bar of the page control or the text field of the drop-down.
QString controlName(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->accessibleDescription().isEmpty())
            return widget->accessibleDescription();
    }
    return QStringLiteral("<none>");
}

// The controls the Tab key reaches from the first one, in order, until it is back there.
QStringList tabWalk(QWidget& first)
{
    // A dialog just shown takes the focus only once the window system made it active.
    if (!QTest::qWaitForWindowActive(first.window()))
        return {QStringLiteral("<the window never became active>")};
    // The focus is set as if by the Tab key, so the start is reached in the same way as the later
    // steps.
    first.setFocus(Qt::TabFocusReason);
    user::settle();
    // The start is the widget that really holds the focus, which can be an inner part of the
    // control asked for. Comparing with the control itself could then miss the return.
    const QWidget* start = QApplication::focusWidget();
    QStringList reached{controlName(start)};
    // The list holds the start once: the step that comes back to it returns before appending. A
    // walk caught in a circle that leaves the start out ends after 40 steps with a closing mark,
    // and the failed comparison then shows the names it went round.
    for (int step = 0; step < longestWalk; ++step) {
        // The key goes to whichever widget has the focus now, so each step goes on from where the
        // last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        user::settle();
        if (QApplication::focusWidget() == start)
            return reached;
        reached.append(controlName(QApplication::focusWidget()));
    }
    reached.append(QStringLiteral("<never back at the first control>"));
    return reached;
}

// The order matters: isDialog takes everything from AuthorDialog on as a dialog, so a new page
// belongs before it and a new dialog after it. The Editing values are the same windows after their
// add button was pressed.
enum class Window {
    BookPage,
    MemberPage,
    MemberPageEditing,
    LoansPage,
    AuthorDialog,
    AuthorDialogEditing,
    PublisherDialog,
    PublisherDialogEditing,
};

bool isDialog(Window window)
{
    return window >= Window::AuthorDialog;
}

// Looks for the window among the children of the application's accessible object and not by asking
// for it directly, so a window missing from that list gives null even if it has an interface of
// its own.
QAccessibleInterface* readWindow(QWidget& window)
{
    // Assistive technology finds the windows as the application's children.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    for (int index = 0; index < application->childCount(); ++index) {
        if (application->child(index)->object() == &window)
            return application->child(index);
    }
    return nullptr;
}

} // namespace

// Lets Window be a column of test data and be fetched again. The macro specializes a Qt template,
// so it stands outside the unnamed namespace, after the complete enum and before the first
// addColumn<Window>.
Q_DECLARE_METATYPE(Window)

class WindowAccessTest : public QObject {
    Q_OBJECT

private:
    // The boxes are declared before the program, so even without cleanup the program would be
    // destroyed first.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    // Runs the action inside the dialog the book editor opens, then leaves it by
    // its "Mégsem".
    void inDialog(Window window, const std::function<void(ui::Form& dialog)>& action)
    {
        // Browsing and editing share one dialog; this picks both the button that opens it and the
        // one that leaves it.
        const bool author = window == Window::AuthorDialog || window == Window::AuthorDialogEditing;
        // The script has to be in place before the click below, because that click opens the
        // dialog it acts in. The cast is unchecked: it counts on the modal window being a
        // ui::Form.
        ModalScript script([&](QWidget& modal) {
            auto& dialog = static_cast<ui::Form&>(modal);
            action(dialog);
            // Pressed after the action whatever its result: a failed check in the action returns
            // from the action alone, so the dialog is still left.
            user::click(author ? *Uszerzokeres::Form2->Button3 : *UKiadKeres::Form3->buttoncancel);
        });
        user::click(author ? *form().books->Button1 : *form().books->Button3);
        user::settle();
        // Without this a dialog that did not open would pass unnoticed, since none of the checks
        // in the action would have run.
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

private Q_SLOTS:
    // Runs before each row of data, so every case starts with a new program and an empty log of
    // boxes. The answerer comes first, so that it is there when the program starts.
    void init()
    {
        m_boxes.emplace();
        m_program.emplace();
        m_program->start();
    }

    // Taken down in the reverse order: the program goes while the answerer is still there.
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void windowsReadAsWindowsAndDialogs_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("caption");

        QTest::newRow("main window: a frame") << "Form1" << QAccessible::Window
                                              << "Könyv nyílvántartó - Zorvanda múzeum";
        QTest::newRow("author dialog") << "Form2" << QAccessible::Dialog << "Szerző adatai";
        QTest::newRow("publisher dialog") << "Form3" << QAccessible::Dialog << "Kiadók listája";
    }

    void windowsReadAsWindowsAndDialogs()
    {
        QFETCH(QString, window);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, caption);
        // The casts give the three branches one common type, which the conditional operator needs.
        // The dialogs' pointers are read here before either dialog is opened.
        ui::Form* shown = window == QStringLiteral("Form1") ? static_cast<ui::Form*>(&form())
                          : window == QStringLiteral("Form2") ? static_cast<ui::Form*>(Uszerzokeres::Form2)
                                                              : static_cast<ui::Form*>(UKiadKeres::Form3);

        // Kept as a lambda because the main window can be checked at once, but a dialog only while
        // it is open, from within inDialog.
        const auto check = [&] {
            QAccessibleInterface* read = readWindow(*shown);
            QVERIFY(read);
            QCOMPARE(read->role(), role);
            QCOMPARE(read->text(QAccessible::Name), caption);
            // The interface found through the application has to be the very one a direct query
            // gives, so both ways lead to the same object.
            QCOMPARE(QAccessible::queryAccessibleInterface(shown), read);
        };
        if (shown == &form())
            check();
        else
            inDialog(window == QStringLiteral("Form2") ? Window::AuthorDialog : Window::PublisherDialog,
                     [&](ui::Form&) { check(); });
        // An empty log shows that no message box came up on the way.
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
        // Remembered before the dialog opens, to show afterwards that the dialog not opened kept
        // its choice.
        const std::int32_t chosenAuthor = Uszerzokeres::Form2->valasztottszerzo;
        const std::int32_t chosenPublisher = UKiadKeres::Form3->valasztottkiado;

        inDialog(window, [](ui::Form& dialog) {
            // Each edit field gets all three keys, since a field could handle or pass on a key in
            // its own way. In a plain QDialog Escape would close the window and Enter could press
            // a default button.
            for (QWidget* control : dialog.findChildren<ui::Edit*>()) {
                for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
                    user::pressKey(*control, key);
                    user::settle();
                    // Checked after each key, so the message names the field where the dialog
                    // closed.
                    QVERIFY2(dialog.isVisible(), qPrintable(controlName(control)));
                }
            }
        });

        // The dialog that was opened and left by its cancel button holds -1, meaning nothing
        // chosen; the other keeps its earlier value. With the author dialog open, Form2 gives -1
        // and Form3 what it had before.
        QCOMPARE(Uszerzokeres::Form2->valasztottszerzo, window == Window::AuthorDialog ? -1 : chosenAuthor);
        QCOMPARE(UKiadKeres::Form3->valasztottkiado, window == Window::PublisherDialog ? -1 : chosenPublisher);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The names are accessible descriptions, as controlName returns them. The page rows begin with
    // the page control and the dialog rows with the list, because tabOrder starts its walks there.
    void tabOrder_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QStringList>("order");

        QTest::newRow("book page") << Window::BookPage
                                   << QStringList{"Lapkezelo", "keresedit", "keresesalapja", "KeresButton1",
                                                  "tablazat", "szerzoEdit1", "szerzoEdit2", "cimedit", "kiadedit",
                                                  "kiadevedit", "leiredit", "Button1", "Button2", "Button3",
                                                  "konyvhozzabutton", "Konyvtorol", "modbutton"};
        QTest::newRow("member page, browsing")
            << Window::MemberPage
            << QStringList{"Lapkezelo", "btnfelv", "btnmod", "btntorol", "editnev", "editanyja", "editcim",
                           "edittel", "editszemig", "listtag", "ListBox1"};
        // Compared with browsing, save and cancel stand where add, change and delete were; the
        // fields and lists after them keep their order.
        QTest::newRow("member page, editing")
            << Window::MemberPageEditing
            << QStringList{"Lapkezelo", "btnment", "btnmegsem", "editnev", "editanyja", "editcim", "edittel",
                           "editszemig", "listtag", "ListBox1"};
        QTest::newRow("loans page") << Window::LoansPage
                                    << QStringList{"Lapkezelo", "tagok", "konyvek", "Button4", "kolcsonzes", "btnnev",
                                                   "Edit1", "Edit2", "btnkonyv", "Button5", "vonalkod"};
        QTest::newRow("author dialog, browsing")
            << Window::AuthorDialog
            << QStringList{"ListBox1", "nevedit", "KeresButton1", "nevedit2", "szuldatumedit", "nemzetedit",
                           "hozzaButton", "delbutton", "modbutton", "Button2", "Button3", "Button6"};
        // The add, delete and change buttons give way to save and cancel at the same place in the
        // walk.
        QTest::newRow("author dialog, editing")
            << Window::AuthorDialogEditing
            << QStringList{"ListBox1", "nevedit", "KeresButton1", "nevedit2", "szuldatumedit", "nemzetedit",
                           "mentbutton", "megsembutton", "Button2", "Button3", "Button6"};
        QTest::newRow("publisher dialog, browsing")
            << Window::PublisherDialog
            << QStringList{"listkiad", "editnev", "hozzabutton", "modbutton", "buttontorol", "buttonok",
                           "buttoncancel", "editnevk", "buttonkeres"};
        // Here too two buttons replace three, right after the first name field; the buttons that
        // leave the dialog and the search stay reachable.
        QTest::newRow("publisher dialog, editing")
            << Window::PublisherDialogEditing
            << QStringList{"listkiad", "editnev", "buttonment", "buttonmegsem", "buttonok", "buttoncancel",
                           "editnevk", "buttonkeres"};
    }

    void tabOrder()
    {
        QFETCH(Window, window);
        QFETCH(QStringList, order);

        if (isDialog(window)) {
            inDialog(window, [&](ui::Form& dialog) {
                // The editing mode is entered inside the open dialog and before the walk, since it
                // changes which buttons can take the focus.
                if (window == Window::AuthorDialogEditing)
                    user::click(*Uszerzokeres::Form2->hozzaButton);
                if (window == Window::PublisherDialogEditing)
                    user::click(*UKiadKeres::Form3->hozzabutton);
                QWidget& first = window == Window::AuthorDialog || window == Window::AuthorDialogEditing
                                     ? static_cast<QWidget&>(*Uszerzokeres::Form2->ListBox1)
                                     : static_cast<QWidget&>(*UKiadKeres::Form3->listkiad);
                // Makes sure that the dialog on screen is the one the list belongs to, before the
                // walk waits for that window to become active.
                QCOMPARE(first.window(), &dialog);
                QCOMPARE(tabWalk(first), order);
            });
        } else {
            // Both member rows fall through to the member tab. The book page needs no click below,
            // as it is the page shown at the start.
            const int tab = window == Window::BookPage ? bookTab : window == Window::LoansPage ? loansTab : memberTab;
            if (tab != bookTab)
                user::clickTab(*form().Lapkezelo, tab);
            if (window == Window::MemberPageEditing)
                user::click(*form().members->btnfelv);
            user::settle();
            // Starting at the page control takes the tab bar into the walk, and the way back to it
            // closes the circle.
            QCOMPARE(tabWalk(*form().Lapkezelo), order);
        }
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

QTEST_MAIN(WindowAccessTest)
#include "tst_windowaccess.moc"
