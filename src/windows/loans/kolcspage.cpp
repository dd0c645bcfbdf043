/*
 * Builds the controls of the loans page and connects them to the page's handlers: the grids of
 * members, books and loans, the search boxes and buttons around them, and the barcode field with
 * its result labels. Selecting a row runs that grid's select handler, which stores the row's id,
 * and the lending, reserving, extending and give-back actions later work from those stored ids.
 * Other menu entries are handed the grid and its id column instead. Nothing is listed at
 * construction: kolcspageShow clears the filters and calls kolcsbetolt for that.
 */
#include "loans/loanspage.h"

#include "changelog/recordlog.h"
#include "copies/copieswindow.h"
#include "loans/loangrids.h"
#include "loans/loanhistory.h"
#include "loans/loanmarks.h"
#include "loans/overdueloans.h"
#include "recordwindow/marcexport.h"
#include "recordwindow/recordwindow.h"

#include "ui/exportmenu.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <array>
#include <span>

namespace {

constexpr int designedRows = 5;

// The number of columns is the number of widths, so each width array must match its column enum in
// loangrids.h, id column included: six for members and books, four for loans. An array one short
// would leave the grid without the id column the select handlers read.
ui::StringGrid* makeGrid(ui::Page* page, const QString& name, ui::Bounds bounds, std::span<const int> widths)
{
    auto* grid = new ui::StringGrid(page, name, bounds, int(widths.size()), designedRows);
    grid->setColumnWidths(widths);
    // The id column lies past the right edge on purpose: no one is meant to scroll to
    // it, and the grid moves sideways only to show a chosen cell in full.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

} // namespace

// The database is kept by reference and must outlive the page. The handlers capture this, so the
// page object has to stay at its address for as long as the controls can call back.
LoansPage::LoansPage(ui::Page& page, db::Database& database)
    : altalanosq(QStringLiteral("altalanosq"))
    , altalanosq2(QStringLiteral("altalanosq2"))
    , m_database(database)
{
    Label12 = new ui::Label(&page, QStringLiteral("Label12"), {288, 248, 109, 20}, QStringLiteral("Kölcsönzések:"), 16);

    constexpr std::array memberWidths{64, 64, 64, 64, 64, 64};
    tagok = makeGrid(&page, QStringLiteral("tagok"), {0, 40, 329, 129}, memberWidths);
    // Stores the row's id in kolcstag, or 0 for the header row. Lending and reserving read
    // kolcstag and not the grid.
    tagok->onSelectCell([this](int column, int row, bool& canSelect) { tagokSelectCell(column, row, canSelect); });

    constexpr std::array bookWidths{64, 64, 64, 64, 62, 64};
    konyvek = makeGrid(&page, QStringLiteral("konyvek"), {360, 40, 329, 129}, bookWidths);
    konyvek->onSelectCell([this](int column, int row, bool& canSelect) { konyvekSelectCell(column, row, canSelect); });
    // Works on the grid's current row at the moment of the click, not on kolcskonyv.
    ui::addMenuEntry(*konyvek, QStringLiteral("Kölcsönzési előzmények…"),
                     [this] { showBookHistory(*konyvek, loanspage::BookId, loanspage::BookTitle); });
    changelog::addRecordLogEntry(*konyvek, loanspage::BookId, QStringLiteral("tkonyvek"),
                                 QStringLiteral("Válasszon könyvet!"));
    ui::addMenuEntry(*konyvek, QStringLiteral("Példányok…"),
                     [this] { copies::showCopiesOfChosenBook(m_database, *konyvek, loanspage::BookId); });
    // The lists are filled again only when the record window answers true; otherwise the grids
    // stay as they are.
    ui::addMenuEntry(*konyvek, QStringLiteral("Katalógusrekord…"), [this] {
        if (recordwindow::showRecordOfChosenBook(m_database, *konyvek, loanspage::BookId))
            kolcsbetolt();
    });
    recordwindow::addMarcExportEntry(m_database, *konyvek, loanspage::BookId);
    // Needs a member chosen in the other grid too, since reserveChosenBook reads both kolcstag and
    // kolcskonyv.
    ui::addMenuEntry(*konyvek, QStringLiteral("Előjegyzés"), [this] { reserveChosenBook(); });

    Button4 = new ui::Button(&page, QStringLiteral("Button4"), {256, 200, 185, 25},
                             QStringLiteral("Felvesz a kölcsönzések közé"));
    Button4->onClick([this] { Button4Click(); });

    // The due day takes its room from the name and the title: the grid keeps its size.
    constexpr std::array loanWidths{118, 139, 72, 64};
    // Member, book and due day take 118 + 139 + 72 = 329 of the 337 pixels, so the id column
    // begins just short of the right edge.
    kolcsonzes = makeGrid(&page, QStringLiteral("kolcsonzes"), {88, 288, 337, 137}, loanWidths);
    kolcsonzes->onSelectCell(
        [this](int column, int row, bool& canSelect) { kolcsonzesSelectCell(column, row, canSelect); });
    ui::addMenuEntry(*kolcsonzes, QStringLiteral("Lejárt kölcsönzések…"), [this] { showOverdueLoans(); });
    // Acts on valasztottkolcs, the id stored by the select handler above; 0 there leads to a
    // notice.
    ui::addMenuEntry(*kolcsonzes, QStringLiteral("Hosszabbítás…"), [this] { extendChosenLoan(); });
    changelog::addRecordLogEntry(*kolcsonzes, loanspage::LoanId, QStringLiteral("tkolcsonzes"),
                                 QStringLiteral("Válasszon kölcsönzést!"));

    btnnev = new ui::Button(&page, QStringLiteral("btnnev"), {592, 304, 89, 25}, QStringLiteral("Nevet keres"));
    btnnev->onClick([this] { btnnevClick(); });
    Edit1 = new ui::Edit(&page, QStringLiteral("Edit1"), {464, 304, 121, 21}, QStringLiteral("Nevet keres"));
    // Enter in the box and the button beside it share one handler, so a change to the search
    // belongs there and not in either connection.
    Edit1->onReturn([this] { btnnevClick(); });
    Edit2 = new ui::Edit(&page, QStringLiteral("Edit2"), {464, 352, 121, 21}, QStringLiteral("Könyvet keres"));
    Edit2->onReturn([this] { btnkonyvClick(); });
    btnkonyv = new ui::Button(&page, QStringLiteral("btnkonyv"), {592, 352, 89, 25}, QStringLiteral("Könyvet keres"));
    btnkonyv->onClick([this] { btnkonyvClick(); });

    Button5 = new ui::Button(&page, QStringLiteral("Button5"), {280, 440, 153, 25},
                             QStringLiteral("Töröl a kölcsönzések közül"));
    Button5->onClick([this] { Button5Click(); });

    // The desk's reader in the free space under the search boxes: nothing above moves.
    vonalkodLabel =
        new ui::Label(&page, QStringLiteral("vonalkodLabel"), {464, 404, 57, 17}, QStringLiteral("&Vonalkód:"));
    vonalkod = new ui::Edit(&page, QStringLiteral("vonalkod"), {528, 400, 153, 21}, QString());
    // The ampersand in the label's text makes Alt+V a shortcut, which reaches the field only
    // through the buddy.
    vonalkodLabel->setBuddy(vonalkod);
    vonalkod->onReturn([this] { vonalkodReturn(); });
    // The member and the scan's outcome take the room right of the loans grid up to
    // the page's edge, and wrap there.
    vonalkodTag = new ui::Label(&page, QStringLiteral("vonalkodTag"), {464, 424, 225, 20}, QString());
    // Starts at 440 because Button5 ends at 280 + 153 = 433, and ends at 440 + 249 = 689, level
    // with the right edge of the book grid.
    vonalkodEredmeny = new ui::Label(&page, QStringLiteral("vonalkodEredmeny"), {440, 446, 249, 42}, QString());

    ui::setTabOrder({tagok, konyvek, Button4, kolcsonzes, btnnev, Edit1, Edit2, btnkonyv, Button5, vonalkod});
}

void LoansPage::kolcspageShow()
{
    // Every showing lists everyone and everything again.
    memberNameFilter.clear();
    bookTitleFilter.clear();
    // Has to follow the clearing of both filters, or the lists would still be narrowed by the last
    // search.
    kolcsbetolt();
}

// The leading colons choose the free function; without them the name would mean this method, which
// takes no argument. The callback runs while the overdue window is still open, once for each
// change of period, and redoes only the dates and looks of the loan rows.
void LoansPage::showOverdueLoans()
{
    ::showOverdueLoans([this] { markLoanDates(); });
}
