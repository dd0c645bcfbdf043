#pragma once

class TForm1;

// What the main menu's entries do: each calls the code the pages' own buttons and
// context menus call, so a command works the same from either. Every call the menu
// makes into the pages is here.
namespace menus {

void importCatalogue(TForm1& window);
void importMarcCatalogue(TForm1& window);
void makeBackup(TForm1& window);
// A register restored is read anew by the page in front.
void restoreRegister(TForm1& window);
void showChangeLog(TForm1& window);
void showOverdueLoans(TForm1& window);
void extendChosenLoan(TForm1& window);
// The history of the record chosen on the page in front: the book of the book page's
// grid, the member of the member page's list, the book of the loans page's book grid;
// as their context menus do.
void showChosenHistory(TForm1& window);
void showInventoryBook(TForm1& window);
void printLabels(TForm1& window);
void showStockCheck(TForm1& window);
void showWithdrawals(TForm1& window);
void showExhibitionLoans(TForm1& window);
void showMuseumDocuments(TForm1& window);
void showStatistics(TForm1& window);
void showReservations(TForm1& window);
void showNotices(TForm1& window);
// The loans page takes a changed loan period at once.
void showSettings(TForm1& window);
void showManual();
void showAbout();

} // namespace menus
