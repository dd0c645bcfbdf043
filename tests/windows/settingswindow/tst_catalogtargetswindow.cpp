// "Katalógusok" from the settings window as an administrator uses it: a target added,
// changed, tried against a real Zebra server and one that is down, removed; a port, a
// host or an address that cannot be a target's refused with its reason; and the list
// kept only at "OK".

#include "catalogservers.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "mainwindow/tform1.h"
#include "settings/catalogtargets.h"
#include "settingswindow/catalogtargetdialog.h"
#include "settingswindow/catalogtargetswindow.h"
#include "settingswindow/settingswindow.h"
#include "ui/combobox.h"
#include "ui/widgets.h"

#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Works the catalogue list through nested modal windows: the settings window opens the target
// list, which opens the dialog of one target. Each level is handled by a script set up before the
// click that opens it, so inTargets() nests two scripts and inDialog() adds a third. The stored
// list and time limit outlive a test, so init() puts both back, and the tests read them only after
// the windows have closed, to see what was kept. The servers are started once and shared by all
// tests.
void retype(ui::Edit& edit, const QString& text)
{
    edit.setFocus();
    edit.selectAll();
    user::pressKey(edit, Qt::Key_Delete);
    if (!text.isEmpty())
        user::type(edit, text);
}

void selectRow(QTreeWidget& tree, const QString& name)
{
    // Exactly one match is required, as a repeated name would make the click ambiguous. A failure
    // here returns from this helper only, and the caller goes on with the old selection.
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    // The item's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the tree.
    const QPoint at = tree.visualItemRect(found.front()).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
}

// What is typed into the target dialog. With sru set only name and url are used; otherwise url is
// ignored. The port is text, so that something like "21o" can be typed as well.
struct TypedTarget {
    QString name;
    bool sru = false;
    QString host;
    QString port;
    QString database;
    QString url;
};

void fill(CatalogTargetDialog& dialog, const TypedTarget& typed)
{
    retype(*dialog.nevEdit, typed.name);
    // Item 1 of the box is SRU, item 0 the protocol reached by host, port and database.
    user::chooseItem(*dialog.protokollBox, typed.sru ? 1 : 0);
    if (typed.sru) {
        // Host, port and database are left as the dialog has them, so values given for them in an
        // SRU target have no effect.
        retype(*dialog.webcimEdit, typed.url);
        return;
    }
    retype(*dialog.kiszolgaloEdit, typed.host);
    retype(*dialog.portEdit, typed.port);
    retype(*dialog.adatbazisEdit, typed.database);
}

} // namespace

class CatalogTargetsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CatalogServers> m_servers;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    enum class Leave { ByOk, ByCancel };

    // Opens "Katalógusok" from the settings window, acts in it, and leaves it by its
    // "OK" or "Mégsem"; the settings window is left by "Mégsem", which keeps none of
    // its own.
    void inTargets(Leave leave, const std::function<void(CatalogTargetsWindow&)>& action)
    {
        // Set only once the inner window has come up with the right type. Without it, a target
        // list that never opened would let a test pass with its action never run.
        bool ran = false;
        ModalScript settings([&action, &ran, leave](QWidget& modal) {
            auto& window = dynamic_cast<SettingsWindow&>(modal);
            // Created inside the outer script, because the button that opens the target list
            // exists only while the settings window is up.
            ModalScript targets([&action, &ran, leave](QWidget& inner) {
                auto* list = dynamic_cast<CatalogTargetsWindow*>(&inner);
                // A failed check returns from this lambda alone; ran then stays false and fails
                // the test again below.
                QVERIFY(list);
                ran = true;
                action(*list);
                // The action may have closed the window itself, and then there is no button left
                // to press.
                if (list->isVisible())
                    user::click(leave == Leave::ByOk ? *list->okButton : *list->megsemButton);
            });
            user::click(*window.katalogusokButton);
            QVERIFY(!targets.leftOpen());
            // Leaving the settings window by "Mégsem" does not undo a target list already accepted
            // by "OK"; the tests that leave by ByOk rely on this.
            user::click(*window.megsemButton);
        });
        user::pressShortcut(m_program->form1(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(settings.ran());
        QVERIFY(ran);
    }

    // Opens the target dialog by the button, fills it and presses "OK"; the dialog
    // left open by a refusal is left by "Mégsem".
    static void inDialog(ui::Button& opener, const TypedTarget& typed)
    {
        ModalScript dialog([&typed](QWidget& modal) {
            auto& target = dynamic_cast<CatalogTargetDialog&>(modal);
            fill(target, typed);
            user::click(*target.okButton);
            // Still visible means that "OK" was refused. Closing it here lets the same helper
            // serve accepted and refused targets, and the caller tells them apart by the list or
            // the log.
            if (target.isVisible())
                user::click(*target.megsemButton);
        });
        user::click(opener);
        QVERIFY(dialog.ran());
        QVERIFY(!dialog.leftOpen());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_servers = std::make_unique<CatalogServers>();
        // When this fails, Qt Test runs none of the test functions, so none of them meets a
        // missing server.
        QVERIFY2(m_servers->failure().isEmpty(), qPrintable(m_servers->failure()));
    }

    void init()
    {
        m_boxes.emplace();
        m_program.emplace();
        m_program->start();
        // One test stores two targets and a limit of 5 seconds; without these two lines the next
        // would start from them instead of the shipped list and the usual limit.
        setCatalogTargets(shippedCatalogTargets());
        setCatalogTimeout(usualCatalogTimeout);
    }

    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void cleanupTestCase() { m_servers.reset(); }

    void targetThatCannotBeSearchedIsRefused_data()
    {
        QTest::addColumn<bool>("sru");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("told");
        // 70000 is above the highest port, 65535, and 0 in the next row is just below the lowest,
        // 1. Numbers are repeated bare in the notice, while text that is no number, such as "21o",
        // is quoted.
        QTest::newRow("port too high") << false << "127.0.0.1"
                                       << "70000" << QString()
                                       << "notice: „Próba”: a port 1 és 65535 közötti szám, nem 70000.";
        QTest::newRow("port zero") << false << "127.0.0.1"
                                   << "0" << QString() << "notice: „Próba”: a port 1 és 65535 közötti szám, nem 0.";
        QTest::newRow("port not a number")
            << false << "127.0.0.1"
            << "21o" << QString() << "notice: „Próba”: a port 1 és 65535 közötti szám, nem „21o”.";
        // The port is a valid one here, so the notice can only be about the host.
        QTest::newRow("empty host") << false << ""
                                    << "210" << QString() << "notice: „Próba”: a kiszolgáló neve vagy címe üres.";
        QTest::newRow("url without scheme")
            << true << QString() << QString() << "katalogus.example.hu/sru"
            << "notice: „Próba”: „katalogus.example.hu/sru” nem http:// vagy https:// kezdetű webcím.";
        QTest::newRow("url of another scheme")
            << true << QString() << QString() << "ftp://katalogus.example.hu/sru"
            << "notice: „Próba”: „ftp://katalogus.example.hu/sru” nem http:// vagy https:// kezdetű webcím.";
    }

    void targetThatCannotBeSearchedIsRefused()
    {
        QFETCH(bool, sru);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, url);
        QFETCH(QString, told);
        inTargets(Leave::ByOk, [&](CatalogTargetsWindow& window) {
            inDialog(*window.hozzaadButton, {QStringLiteral("Próba"), sru, host, port, QStringLiteral("Default"), url});
            // The shipped list has one target, so a size of 1 means the refused one was not added.
            // The window is then left by "OK", and the stored list must still equal the shipped
            // one.
            QCOMPARE(window.targets().size(), std::size_t(1));
        });
        QCOMPARE(m_boxes->log(), QStringList{told});
        QVERIFY(catalogTargets() == shippedCatalogTargets());
    }

    void targetsAreAddedTriedChangedAndRemoved()
    {
        // Answers the question asked when a target is removed further down.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        const int zebra = m_servers->zebraPort();
        inTargets(Leave::ByOk, [&](CatalogTargetsWindow& window) {
            QCOMPARE(window.celokTree->topLevelItem(0)->text(4), QStringLiteral("ellenőrizendő"));
            inDialog(*window.hozzaadButton,
                     {QStringLiteral("Zebra"), false, QStringLiteral("127.0.0.1"), QString::number(zebra),
                      QStringLiteral("Default"), QString()});
            inDialog(*window.hozzaadButton,
                     {QStringLiteral("Leállt"), false, QStringLiteral("127.0.0.1"),
                      QString::number(CatalogServers::refusedPort()), QStringLiteral("Default"), QString()});
            QCOMPARE(window.celokTree->topLevelItemCount(), 3);

            selectRow(*window.celokTree, QStringLiteral("Zebra"));
            user::click(*window.probaButton);
            // The probe runs on while the window stays usable, so the label is read only once
            // probing() is false; the wait keeps events going for up to 15 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!window.probing(), 15000);
            QCOMPARE(window.allapotLabel->text(), QStringLiteral("„Zebra” válaszolt: a katalógus kereshető."));
            selectRow(*window.celokTree, QStringLiteral("Leállt"));
            user::click(*window.probaButton);
            QTRY_VERIFY_WITH_TIMEOUT(!window.probing(), 15000);
            QVERIFY2(window.allapotLabel->text().contains(QStringLiteral("nem érhető el")),
                     qPrintable(window.allapotLabel->text()));

            selectRow(*window.celokTree, QStringLiteral("Zebra"));
            // The button changes the selected row, hence the selection just before. The target
            // turns from host and port to SRU under a new name but keeps its place in the list.
            inDialog(*window.modositButton,
                     {QStringLiteral("Zebra (SRU)"), true, QString(), QString(), QString(),
                      m_servers->sruUrl(QStringLiteral("Default"))});
            selectRow(*window.celokTree, QStringLiteral("Országos Széchényi Könyvtár"));
            user::click(*window.torolButton);
            retype(*window.idokorlatEdit, QStringLiteral("5"));
        });
        // The removal is the only box expected: adding, trying and changing targets must raise
        // none, not even for the server that is down.
        QCOMPARE(
            m_boxes->log(),
            QStringList{QStringLiteral("question: Törli a(z) „Országos Széchényi Könyvtár” katalógust a listából?")});
        const std::vector<CatalogTarget> kept = catalogTargets();
        // One shipped target and two added make three, less the removed one. The shipped one stood
        // first, so the changed target moves up to 0 and the stopped one to 1.
        QCOMPARE(kept.size(), std::size_t(2));
        QCOMPARE(kept[0].name, QStringLiteral("Zebra (SRU)"));
        QVERIFY(kept[0].protocol == CatalogProtocol::Sru);
        QCOMPARE(kept[0].url, m_servers->sruUrl(QStringLiteral("Default")));
        QCOMPARE(kept[1].name, QStringLiteral("Leállt"));
        QCOMPARE(catalogTimeout(), 5);
    }

    void cancelKeepsNothing()
    {
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        inTargets(Leave::ByCancel, [](CatalogTargetsWindow& window) {
            selectRow(*window.celokTree, QStringLiteral("Országos Széchényi Könyvtár"));
            user::click(*window.torolButton);
            // The row is gone from the window's own list at once, while the stored list is
            // compared only after "Mégsem" and must still have it.
            QCOMPARE(window.celokTree->topLevelItemCount(), 0);
            retype(*window.idokorlatEdit, QStringLiteral("30"));
        });
        QVERIFY(catalogTargets() == shippedCatalogTargets());
        QCOMPARE(catalogTimeout(), usualCatalogTimeout);
    }

    void timeLimitOutsideItsBoundsIsRefused()
    {
        inTargets(Leave::ByCancel, [this](CatalogTargetsWindow& window) {
            // 0 is just below the lowest limit of 1 second.
            retype(*window.idokorlatEdit, QStringLiteral("0"));
            user::click(*window.okButton);
            // The refusal must keep the window open; inTargets() then finds it visible and leaves
            // it by "Mégsem".
            QVERIFY(window.isVisible());
            QCOMPARE(m_boxes->takeLog(),
                     QStringList{QStringLiteral(
                         "notice: A katalógusok válaszideje 1 és 120 másodperc között lehet, nem „0”.")});
        });
        QCOMPARE(catalogTimeout(), usualCatalogTimeout);
    }
};

QTEST_MAIN(CatalogTargetsTest)
#include "tst_catalogtargetswindow.moc"
