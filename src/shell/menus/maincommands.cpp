/*
 * Carries out the main menu's commands, keeping no state between calls. Most of them only pass the
 * window, often with its database, to the code that does the work, or hand the command to the
 * loans page. The others decide something first: whether the role may read the loans, which page
 * is in front, whether a register was restored, or whether the loan period changed.
 */
#include "menus/maincommands.h"

#include "backupwindow/backupcommands.h"
#include "books/bookcolumns.h"
#include "books/bookpage.h"
#include "changelog/changelogwindow.h"
#include "copies/inventorywindow.h"
#include "db/database.h"
#include "help/aboutwindow.h"
#include "help/manualwindow.h"
#include "importwindow/bookimport.h"
#include "importwindow/marcfile.h"
#include "labels/labelwindow.h"
#include "loans/loangrids.h"
#include "loans/loanhistory.h"
#include "loans/loanspage.h"
#include "loans/overdueloans.h"
#include "loans/reservationswindow.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "notices/noticeswindow.h"
#include "recordeditor/namelist.h"
#include "settings/usersettings.h"
#include "settingswindow/settingswindow.h"
#include "statistics/statisticswindow.h"
#include "stock/exhibitionloanswindow.h"
#include "stock/museumdocumentswindow.h"
#include "stock/stockcheckwindow.h"
#include "stock/withdrawalswindow.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"

namespace menus {

void importCatalogue(TForm1& window)
{
    bookimport::importCatalogue(&window);
}

void importMarcCatalogue(TForm1& window)
{
    bookimport::importMarcCatalogue(&window);
}

void makeBackup(TForm1& window)
{
    backupwindow::makeBackup(&window);
}

void restoreRegister(TForm1& window)
{
    // On false the page is left as it is; after true its lists would go on showing the replaced
    // register until read again.
    if (backupwindow::restoreBackup(&window))
        window.readAgain();
}

void showChangeLog(TForm1& window)
{
    changelog::showChangeLog(&window);
}

void showOverdueLoans(TForm1& window)
{
    window.loans->showOverdueLoans();
}

// Acts on the loans page whichever page is in front, unlike showChosenHistory, which looks at the
// active page first.
void extendChosenLoan(TForm1& window)
{
    window.loans->extendChosenLoan();
}

void showChosenHistory(TForm1& window)
{
    const ui::Page* page = window.Lapkezelo->activePage();
    if (page == window.tagpage) {
        const ui::ListBox& listtag = *window.members->listtag;
        const int index = listtag.itemIndex();
        // With no member chosen the id falls back to 0 and the name to an empty string, so a
        // negative index never reaches itemText.
        showLoanHistory(HistoryOf::Member, records::selectedId(listtag).value_or(0),
                        index < 0 ? QString() : listtag.itemText(index));
    } else if (page == window.kolcspage) {
        // Each grid goes with the column constants of its own page, which tell the shared function
        // where the id and the title stand.
        showBookHistory(*window.loans->konyvek, loanspage::BookId, loanspage::BookTitle);
    } else {
        // The book page has no test of its own: it is what remains when neither of the other two
        // is in front.
        showBookHistory(*window.books->tablazat, bookcolumn::BookId, bookcolumn::Title);
    }
}

void showInventoryBook(TForm1& window)
{
    copies::showInventoryBook(&window, window.Adatbazis_vendira);
}

void printLabels(TForm1& window)
{
    labels::showLabelPrinting(&window, window.Adatbazis_vendira);
}

void showStockCheck(TForm1& window)
{
    stock::showStockCheck(&window, window.Adatbazis_vendira);
}

void showWithdrawals(TForm1& window)
{
    stock::showWithdrawals(&window, window.Adatbazis_vendira);
}

void showExhibitionLoans(TForm1& window)
{
    stock::showExhibitionLoans(&window, window.Adatbazis_vendira);
}

void showMuseumDocuments(TForm1& window)
{
    stock::showMuseumDocuments(&window, window.Adatbazis_vendira);
}

// The rights are tested at each call and not when the menu is built, since the menu is made before
// any statement has run. The test stands ahead of the window, so without the right only the notice
// appears; showReservations and showNotices keep the same order.
void showStatistics(TForm1& window)
{
    // The year's figures are the loans' and the members' as much as the catalogue's:
    // a reading room's login, which reads neither, would meet a refusal halfway.
    if (!window.Adatbazis_vendira.readRights().loans) {
        ui::showNotice(QStringLiteral("A statisztika a tagok és a kölcsönzések adataiból készül, amelyek ezzel a "
                                      "bejelentkezéssel nem olvashatók, ezért itt nem érhető el."));
        return;
    }
    statistics::showStatistics(&window, window.Adatbazis_vendira);
}

void showReservations(TForm1& window)
{
    // Who waits for what is the members' data, which a reading room's login does not read.
    if (!window.Adatbazis_vendira.readRights().loans) {
        ui::showNotice(QStringLiteral("Az előjegyzések a tagok adatai közé tartoznak, amelyek ezzel a "
                                      "bejelentkezéssel nem olvashatók, ezért itt nem érhetők el."));
        return;
    }
    ::showReservations(&window, window.Adatbazis_vendira);
}

void showNotices(TForm1& window)
{
    // The notices name members and their loans, which a reading room's login does not read.
    if (!window.Adatbazis_vendira.readRights().loans) {
        ui::showNotice(QStringLiteral("Az értesítések a tagok adatai közé tartoznak, amelyek ezzel a "
                                      "bejelentkezéssel nem olvashatók, ezért itt nem érhetők el."));
        return;
    }
    ::showNotices(&window, window.Adatbazis_vendira);
}

void showSettings(TForm1& window)
{
    // Read before the dialog opens, to be compared once it has returned true: && calls the dialog
    // first. With 30 before and 21 after, the loan dates are marked again; with 30 both times, or
    // a false from the dialog, they are left alone.
    const int period = loanPeriod();
    if (::showSettings() && loanPeriod() != period)
        window.loans->markLoanDates();
}

// The leading :: is needed: without it the name would mean this very function, which would call
// itself without end.
void showManual()
{
    ::showManual();
}

void showAbout()
{
    ::showAbout(aboutFacts());
}

} // namespace menus
