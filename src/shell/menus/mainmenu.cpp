/*
 * Builds the main window's menu bar and ties its entries to their commands. attachMainMenu hands
 * ui::addMenuBar a function that fills the bar from left to right, one helper for each menu, and
 * the helpers make their entries through addEntry. A chosen entry runs its command inside
 * ui::guarded, mostly a function of this namespace that is given the window. The commands hold the
 * window by reference, so it must outlive the entries.
 */
#include "menus/mainmenu.h"

#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "menus/maincommands.h"
#include "ui/guard.h"
#include "ui/menubar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace menus {

namespace {

// The bar owns the menu it returns, so the caller fills it and never deletes it.
QMenu* addMenu(QMenuBar& bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(name);
    menu->setAccessibleDescription(name);
    return menu;
}

// The shortcut, where there is one, is shown beside the caption.
QAction* addEntry(QWidget& menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                  std::function<void()> command)
{
    // The menu is made the action's parent because addAction does not take ownership; the entry
    // then goes when its menu does.
    auto* entry = new QAction(caption, &menu);
    entry->setObjectName(name);
    // An empty sequence means no shortcut. A sequence given to two entries of the same window
    // would trigger neither, as Qt treats it as ambiguous.
    entry->setShortcut(shortcut);
    // The one place where commands are wrapped in ui::guarded, so the fill functions pass them
    // bare. The command is moved into the handler once and stays there, to be run at every choice
    // of the entry.
    QObject::connect(entry, &QAction::triggered, entry, [command = std::move(command)] { ui::guarded(command); });
    menu.addAction(entry);
    return entry;
}

// The letter after & picks the entry from the keyboard and differs within a menu: here B, A, M, V,
// N and K, the MARC entry using A because M belongs to the backup.
void fillFileMenu(QMenu& menu, TForm1& window)
{
    addEntry(menu, QStringLiteral("betoltesAction"), QStringLiteral("&Betöltés CSV-ből…"), {},
             [&window] { importCatalogue(window); });
    addEntry(menu, QStringLiteral("marcBetoltesAction"), QStringLiteral("Betöltés M&ARC-ból…"), {},
             [&window] { importMarcCatalogue(window); });
    addEntry(menu, QStringLiteral("mentesAction"), QStringLiteral("Biztonsági &mentés…"), {},
             [&window] { makeBackup(window); });
    addEntry(menu, QStringLiteral("visszaallitasAction"), QStringLiteral("&Visszaállítás…"), {},
             [&window] { restoreRegister(window); });
    addEntry(menu, QStringLiteral("naploAction"), QStringLiteral("Változás&napló…"), {},
             [&window] { showChangeLog(window); });
    menu.addSeparator();
    // Closes the window instead of quitting the application, so that TForm1::closeEvent can still
    // refuse while the page in front may not be left.
    addEntry(menu, QStringLiteral("kilepesAction"), QStringLiteral("&Kilépés"), QKeySequence(Qt::CTRL | Qt::Key_Q),
             [&window] { window.close(); });
}

void fillLoansMenu(QMenu& menu, TForm1& window)
{
    addEntry(menu, QStringLiteral("lejartAction"), QStringLiteral("&Lejárt kölcsönzések…"),
             QKeySequence(Qt::CTRL | Qt::Key_L), [&window] { showOverdueLoans(window); });
    addEntry(menu, QStringLiteral("hosszabbitasAction"), QStringLiteral("&Hosszabbítás…"),
             QKeySequence(Qt::CTRL | Qt::Key_H), [&window] { extendChosenLoan(window); });
    addEntry(menu, QStringLiteral("elozmenyekAction"), QStringLiteral("Kölcsönzési &előzmények…"),
             QKeySequence(Qt::CTRL | Qt::Key_R), [&window] { showChosenHistory(window); });
    // Needs nothing from the window, so it captures none and calls the loans code directly.
    addEntry(menu, QStringLiteral("felszolitokAction"), QStringLiteral("&Felszólítók nyomtatása…"), {},
             [] { printOverdueReminders(); });
    addEntry(menu, QStringLiteral("elojegyzesekAction"), QStringLiteral("Elő&jegyzések…"), {},
             [&window] { showReservations(window); });
    addEntry(menu, QStringLiteral("ertesitesekAction"), QStringLiteral("É&rtesítések küldése…"), {},
             [&window] { showNotices(window); });
}

// Letters need to differ only within one menu: K picks the exhibition loans here, though it also
// opens the loans menu on the bar.
void fillStockMenu(QMenu& menu, TForm1& window)
{
    addEntry(menu, QStringLiteral("leltarkonyvAction"), QStringLiteral("&Leltárkönyv…"), {},
             [&window] { showInventoryBook(window); });
    addEntry(menu, QStringLiteral("cimkekAction"), QStringLiteral("&Címkék nyomtatása…"), {},
             [&window] { printLabels(window); });
    addEntry(menu, QStringLiteral("ellenorzesAction"), QStringLiteral("Állomány&ellenőrzés…"), {},
             [&window] { showStockCheck(window); });
    addEntry(menu, QStringLiteral("torlesiAction"), QStringLiteral("&Törlési jegyzékek…"), {},
             [&window] { showWithdrawals(window); });
    addEntry(menu, QStringLiteral("kiallitasiAction"), QStringLiteral("&Kiállítási kölcsönzések…"), {},
             [&window] { showExhibitionLoans(window); });
    addEntry(menu, QStringLiteral("muzealisAction"), QStringLiteral("&Muzeális dokumentumok…"), {},
             [&window] { showMuseumDocuments(window); });
    addEntry(menu, QStringLiteral("statisztikaAction"), QStringLiteral("&Statisztika…"), {},
             [&window] { showStatistics(window); });
}

void fillHelpMenu(QMenu& menu)
{
    addEntry(menu, QStringLiteral("kezikonyvAction"), QStringLiteral("&Kézikönyv"), QKeySequence(Qt::Key_F1),
             [] { showManual(); });
    addEntry(menu, QStringLiteral("nevjegyAction"), QStringLiteral("&Névjegy"), {}, [] { showAbout(); });
}

} // namespace

void attachMainMenu(TForm1& window)
{
    ui::addMenuBar(window, QStringLiteral("MainMenu"), [&window](QMenuBar& bar) {
        fillFileMenu(*addMenu(bar, QStringLiteral("fajlMenu"), QStringLiteral("&Fájl")), window);
        fillLoansMenu(*addMenu(bar, QStringLiteral("kolcsonzesMenu"), QStringLiteral("&Kölcsönzés")), window);
        fillStockMenu(*addMenu(bar, QStringLiteral("allomanyMenu"), QStringLiteral("&Állomány")), window);
        // Placed on the bar itself, with no menu to open, so one click brings up the settings;
        // addEntry takes any QWidget for this reason, a QMenuBar as well as a QMenu.
        addEntry(bar, QStringLiteral("beallitasokAction"), QStringLiteral("&Beállítások…"), {},
                 [&window] { showSettings(window); });
        fillHelpMenu(*addMenu(bar, QStringLiteral("sugoMenu"), QStringLiteral("&Súgó")));
    });
}

} // namespace menus
