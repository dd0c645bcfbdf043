/*
 * Drives real windows through Qt's event loop and checks when their activate, show, page and click
 * handlers run, what a modal showing returns, and what becomes of a handler that throws. A modal
 * call blocks until its window is left, so a ModalScript is made before the call and acts on the
 * window from inside it. Where a failure should end in an error box, a ScriptedAnswerer is set up
 * first and its log is read afterwards. Results hang on real focus and exposure, so the tests wait
 * for these before they compare.
 */
#include "core/failure.h"
#include "modalscript.h"
#include "scriptedanswerer.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"
#include "useractions.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// Counts the window system's activations of a window, to show they did happen.
class ActivationCounter : public QObject {
public:
    // The filter sees the window's events ahead of the window itself. Qt removes it when the
    // counter is destroyed, so the counter needs no parent.
    explicit ActivationCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        // False lets the event travel on to the window, so its own activation handling still runs
        // and the two counts can be compared.
        return false;
    }
};

// Activation is granted by the window system some time after it is asked for, hence the wait. A
// QVERIFY here would only leave this helper and let the test go on without the focus; qFatal ends
// the run.
void activate(QWidget& window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window did not get the focus");
}

// A main window with three pages whose show handlers log their page's name.
class PagedWindow {
public:
    PagedWindow()
    {
        form.setOuterBounds({135, 105, 782, 594});
        pages = new ui::PageControl(&form, QStringLiteral("Lapkezelo"), {8, 16, 705, 520});
        for (const QString& name :
             {QStringLiteral("konyvpage"), QStringLiteral("tagpage"), QStringLiteral("kolcspage")}) {
            ui::Page* page = pages->addPage(name, name);
            // The name is captured by value because the loop variable is gone when the handler
            // runs. It is logged before the throw, so a failing page appears in the log too.
            page->onShow([this, name] {
                log.append(name);
                // Read at each showing, so a test can pick the failing page after the window is
                // already up.
                if (name == failingPage)
                    throw Failure(QStringLiteral("Invalid variant type conversion"));
            });
        }
        form.show();
        activate(form);
    }

    ui::Form form{QStringLiteral("Form1")};
    ui::PageControl* pages = nullptr;
    QStringList log;
    QString failingPage;
};

} // namespace

class EventsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void activationRunsOnce();
    void showRunsAtEachShowing();
    void modalResultTellsHowTheWindowWasLeft_data();
    void modalResultTellsHowTheWindowWasLeft();
    void failingShowStillShowsForm();
    void formKeepsItsPlace();
    void pageShowRunsAtEachSwitch();
    void failingPageShowStillShowsPage();
    void pageBroughtForwardByCode();
    void loopGoesOnAfterFailingClick();
};

void EventsTest::activationRunsOnce()
{
    ui::Form main(QStringLiteral("Form1"));
    ui::Form dialog(QStringLiteral("Form2"));
    // A plain window of this same process plays the other program: it only has to take the focus
    // from the main window.
    QWidget otherProgram;
    ActivationCounter activations(main);
    int handled = 0;
    main.onActivate([&] { ++handled; });

    main.show();
    activate(main);
    QCOMPARE(handled, 1);

    // Must exist before showModal(), which does not return until something closes the window.
    ModalScript closeDialog([](QWidget& modal) { modal.close(); });
    dialog.showModal();
    QVERIFY(closeDialog.ran());
    activate(main);

    ModalScript answerNo([](QWidget& modal) { dynamic_cast<QMessageBox&>(modal).button(QMessageBox::No)->click(); });
    QVERIFY(!ui::askQuestion(QStringLiteral("Biztosan törli?")));
    QVERIFY(answerNo.ran());
    activate(main);

    otherProgram.show();
    activate(otherProgram);
    activate(main);

    // Four activations: the first showing, then the returns from the dialog, the question and the
    // other window. The form's handler ran at the first alone.
    QCOMPARE(activations.count, 4);
    QCOMPARE(handled, 1);
}

void EventsTest::showRunsAtEachShowing()
{
    ui::Form dialog(QStringLiteral("Form2"));
    int shown = 0;
    bool visibleInside = false;
    dialog.onShow([&] { ++shown; });

    // The same form is shown twice, so the count must be 1 after the first round and 2 after the
    // second.
    for (int showing = 1; showing <= 2; ++showing) {
        ModalScript close([&](QWidget& modal) {
            visibleInside = modal.isVisible();
            modal.close();
        });
        dialog.showModal();
        QVERIFY(close.ran());
        QCOMPARE(shown, showing);
    }
    QVERIFY(visibleInside);
    QVERIFY(dialog.isHidden());
    // The modality lasts only as long as the modal showing; afterwards the form is an ordinary
    // hidden window again.
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

void EventsTest::modalResultTellsHowTheWindowWasLeft_data()
{
    QTest::addColumn<int>("closedWith");
    QTest::addColumn<int>("expected");
    QTest::newRow("a button's result") << int(ui::ModalResult::Ok) << int(ui::ModalResult::Ok);
    QTest::newRow("cancel") << int(ui::ModalResult::Cancel) << int(ui::ModalResult::Cancel);
    // -1 is no modal result but the mark for leaving by close(), which the test recognises by its
    // sign.
    QTest::newRow("close box, after an earlier Ok") << -1 << int(ui::ModalResult::None);
}

// The first showing ends with Ok on purpose, so that a result is left over. The second must report
// how it was left itself: closed with -1, it gives None and not the earlier Ok.
void EventsTest::modalResultTellsHowTheWindowWasLeft()
{
    QFETCH(int, closedWith);
    QFETCH(int, expected);
    ui::Form dialog(QStringLiteral("Form2"));
    ui::Button ok(&dialog, QStringLiteral("Button2"), {10, 10, 75, 25}, QStringLiteral("Ok"));
    ok.onClick([&dialog] { dialog.closeModal(ui::ModalResult::Ok); });
    ModalScript earlier([&ok](QWidget&) { user::click(ok); });
    QCOMPARE(dialog.showModal(), ui::ModalResult::Ok);

    ModalScript leave([&](QWidget& modal) {
        if (closedWith < 0)
            modal.close();
        else
            dialog.closeModal(ui::ModalResult(closedWith));
    });
    QCOMPARE(dialog.showModal(), ui::ModalResult(expected));
    QVERIFY(!leave.leftOpen());
}

void EventsTest::failingShowStillShowsForm()
{
    ScriptedAnswerer answerer;
    ui::Form dialog(QStringLiteral("Form3"));
    dialog.onShow([] { throw Failure(QStringLiteral("Error creating cursor handle")); });

    ModalScript close([](QWidget& modal) { modal.close(); });
    dialog.showModal();

    QVERIFY(close.ran());
    // The failure did not keep the window from opening, since the script could close it. It came
    // up as a single error box, with a full stop added to the failure's text.
    QCOMPARE(answerer.log(), QStringList{"error: Error creating cursor handle."});
}

void EventsTest::formKeepsItsPlace()
{
    ui::Form main(QStringLiteral("Form1"));
    main.setCaption(QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum"));
    main.setOuterBounds({135, 105, 782, 594});
    main.show();
    // The frame's size is known only once the window system has put the window up, and the frame
    // is compared below.
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // The bounds are outer ones, frame included, so they are compared with frameGeometry() and not
    // geometry().
    QCOMPARE(main.frameGeometry(), QRect(135, 105, 782, 594));
    QCOMPARE(main.windowTitle(), QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum"));
    QCOMPARE(main.palette().color(QPalette::Window), main.palette().color(QPalette::Button));
    QVERIFY(main.minimumSize() != main.maximumSize());

    ui::Form fixed(QStringLiteral("Form2"));
    fixed.setOuterBounds({10, 20, 300, 200});
    fixed.setSizeable(false);
    // A window that cannot be resized has equal smallest and largest sizes; the sizeable one above
    // must not.
    QCOMPARE(fixed.minimumSize(), fixed.maximumSize());
}

void EventsTest::pageShowRunsAtEachSwitch()
{
    PagedWindow window;
    // The first page came up with the window, yet its handler has not run: only a switch to a page
    // counts.
    QVERIFY(window.log.isEmpty());
    QCOMPARE(window.pages->activePage()->objectName(), QStringLiteral("konyvpage"));

    for (int round = 0; round < 3; ++round) {
        user::clickTab(*window.pages, 1);
        user::clickTab(*window.pages, 0);
    }
    user::clickTab(*window.pages, 2);
    // This tab is already in front, so the click logs nothing: three rounds of two switches and
    // one more make seven entries.
    user::clickTab(*window.pages, 2);

    QCOMPARE(window.log,
             (QStringList{"tagpage", "konyvpage", "tagpage", "konyvpage", "tagpage", "konyvpage", "kolcspage"}));
}

void EventsTest::failingPageShowStillShowsPage()
{
    ScriptedAnswerer answerer;
    PagedWindow window;
    window.failingPage = QStringLiteral("kolcspage");

    user::clickTab(*window.pages, 2);

    QCOMPARE(window.pages->currentIndex(), 2);
    QVERIFY(window.pages->page(2)->isVisible());
    QCOMPARE(answerer.log(), QStringList{"error: Invalid variant type conversion."});
    // The control still works after the failure: the next switch shows its page and logs it.
    user::clickTab(*window.pages, 1);
    QCOMPARE(window.log, (QStringList{"kolcspage", "tagpage"}));
}

void EventsTest::pageBroughtForwardByCode()
{
    PagedWindow window;
    window.pages->setActivePage(window.pages->page(1));
    QCOMPARE(window.log, QStringList{"tagpage"});

    // A switch made by a handler hands the failure back to that handler.
    window.failingPage = QStringLiteral("kolcspage");
    QVERIFY_THROWS_EXCEPTION(Failure, window.pages->setActivePage(window.pages->page(2)));
    // The switch stands although the handler threw out of setActivePage().
    QCOMPARE(window.pages->currentIndex(), 2);
}

void EventsTest::loopGoesOnAfterFailingClick()
{
    ScriptedAnswerer answerer;
    ui::Form form(QStringLiteral("Form1"));
    auto* button = new ui::Button(&form, QStringLiteral("KeresButton1"), {304, 24, 75, 25}, QStringLiteral("Keresés"));
    int clicks = 0;
    button->onClick([&] {
        if (++clicks == 1)
            throw Failure(QStringLiteral("'' is not a valid integer value"));
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QEventLoop loop;
    // The first click throws inside the running loop, the second comes 20 ms later and the loop
    // ends at 40 ms. Two counted clicks and a single error box show that the loop outlived the
    // failure.
    QTimer::singleShot(0, button, [button] { user::click(*button); });
    QTimer::singleShot(20, button, [button] { user::click(*button); });
    QTimer::singleShot(40, &loop, &QEventLoop::quit);
    loop.exec();

    QCOMPARE(clicks, 2);
    QCOMPARE(answerer.log(), QStringList{"error: '' is not a valid integer value."});
}

QTEST_MAIN(EventsTest)
#include "tst_events.moc"
