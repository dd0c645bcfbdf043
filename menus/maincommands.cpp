/*
 * Connects menu commands to the functions that do the work, passing on the main window or what is
 * chosen on its active page. Most commands only forward; restoring, loan history and settings also
 * look at the window or the settings to decide what to show or refresh.
 */
#include "menus/maincommands.h"

#include "backupwindow/backupcommands.h"
#include "books/bookcolumns.h"
#include "changelog/changelogwindow.h"
#include "help/aboutwindow.h"
#include "help/manualwindow.h"
#include "import/bookimport.h"
#include "loans/loanextension.h"
#include "loans/loangrids.h"
#include "loans/loanhistory.h"
#include "loans/loanmarks.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "records/namelist.h"
#include "settings/usersettings.h"
#include "settingswindow/settingswindow.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"

namespace menus {

void importCatalogue(TForm1& window)
{
    bookimport::importCatalogue(&window);
}

void makeBackup(TForm1& window)
{
    backupwindow::makeBackup(&window);
}

void restoreRegister(TForm1& window)
{
    if (!backupwindow::restoreBackup(&window))
        return;
    // The rows on view are from before the restore, so the active page is loaded again.
    const ui::Page* page = window.Lapkezelo->activePage();
    if (page == window.tagpage)
        window.tagpageShow();
    else if (page == window.kolcspage)
        window.kolcspageShow();
    else
        window.kereses();
}

void showChangeLog(TForm1& window)
{
    changelog::showChangeLog(&window);
}

void showOverdueLoans(TForm1& window)
{
    ::showOverdueLoans(window);
}

void extendChosenLoan(TForm1& window)
{
    ::extendChosenLoan(window);
}

void showChosenHistory(TForm1& window)
{
    const ui::Page* page = window.Lapkezelo->activePage();
    if (page == window.tagpage) {
        // The index is negative when no member is selected; the history is then asked for with id
        // 0 and an empty name.
        const int index = window.listtag->itemIndex();
        showLoanHistory(window, HistoryOf::Member, records::selectedId(*window.listtag).value_or(0),
                        index < 0 ? QString() : window.listtag->itemText(index));
    } else if (page == window.kolcspage) {
        showBookHistory(window, *window.konyvek, loanspage::BookId, loanspage::BookTitle);
    } else {
        showBookHistory(window, *window.tablazat, bookcolumn::BookId, bookcolumn::Title);
    }
}

void printReminders(TForm1& window)
{
    printOverdueReminders(window);
}

void showSettings(TForm1& window)
{
    // Read before the dialog opens, as it may change the period. The loans are marked again only
    // if the dialog returns true and the period differs, say 30 before and 21 after.
    const int period = loanPeriod();
    if (::showSettings() && loanPeriod() != period)
        markLoanDates(window);
}

// Without the leading :: the call would find this function itself and never end.
void showManual()
{
    ::showManual();
}

void showAbout()
{
    ::showAbout(aboutFacts());
}

} // namespace menus
