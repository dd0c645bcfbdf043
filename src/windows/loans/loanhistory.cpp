/*
 * Shows the loans of one member or one book in a modal window. showBookHistory takes the id and
 * title from a grid's current row and hands them to showLoanHistory, which answers an id of 0 with
 * a notice and otherwise opens the window. The constructor only lays out the controls; the loans
 * are read by fill when the window is shown.
 */
#include "loans/loanhistory.h"

#include "db/query.h"
#include "recordeditor/rowchoice.h"
#include "rules/loandates.h"
#include "rules/scanning.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <array>

namespace {

// The length of this array is also the column count, so a new width needs a caption and a cell in
// fill. The widths add up to 550 in a grid 600 wide.
constexpr std::array columnWidths{250, 100, 100, 100};

} // namespace

LoanHistoryWindow::LoanHistoryWindow(HistoryOf of, std::int32_t id, const QString& name)
    : ui::Form(QStringLiteral("ElozmenyForm"), ui::FormKind::Dialog)
    , m_of(of)
    , m_id(id)
    , m_query(QStringLiteral("elozmenyq"))
{
    // A member is named with the card's code too, as the desk reads it.
    setCaption(of == HistoryOf::Member && id > 0
                   ? QStringLiteral("Kölcsönzési előzmények: %1 (%2)").arg(name, rules::memberCode(id))
                   : QStringLiteral("Kölcsönzési előzmények: %1").arg(name));
    setOuterBounds({160, 140, 632, 434});
    setSizeable(false);
    onShow([this] { fill(); });

    elozmenyek = new ui::StringGrid(this, QStringLiteral("elozmenyek"), {8, 8, 600, 345}, int(columnWidths.size()), 2);
    elozmenyek->setColumnWidths(columnWidths);
    // The first column names the other side of the loan: books in a member's history, borrowers in
    // a book's.
    elozmenyek->setCaptions({of == HistoryOf::Member ? QStringLiteral("Könyv címe") : QStringLiteral("Kölcsönző neve"),
                             QStringLiteral("Kölcsönözve"), QStringLiteral("Határidő"), QStringLiteral("Visszahozva")});

    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {533, 361, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({elozmenyek, bezarButton});
}

void LoanHistoryWindow::fill()
{
    // The loan period is read at each fill, so the due dates follow the period set now, not the
    // one in force when the book was lent.
    const std::vector<rules::PastLoan> loans = rules::loanHistory(m_query, m_of, m_id, loanPeriod());
    if (loans.empty()) {
        elozmenyek->showNoRows(elozmenyek->columnCount());
        return;
    }
    // One row more than there are loans, for the captions: three loans make four rows, written
    // from 1 to 3.
    elozmenyek->setRowCount(int(loans.size()) + 1);
    int row = 1;
    for (const rules::PastLoan& loan : loans) {
        elozmenyek->setCell(0, row, loan.name);
        elozmenyek->setCell(1, row, loanDateText(loan.lent));
        elozmenyek->setCell(2, row, loanDateText(loan.due));
        // The return date is used only for a loan no longer out.
        elozmenyek->setCell(3, row, loan.out ? QStringLiteral("kölcsönben") : loanDateText(loan.returned));
        ++row;
    }
}

void showLoanHistory(HistoryOf of, std::int32_t id, const QString& name)
{
    if (id == 0) {
        ui::showNotice(of == HistoryOf::Member ? QStringLiteral("Válasszon tagot!")
                                               : QStringLiteral("Válasszon könyvet!"));
        return;
    }
    LoanHistoryWindow window(of, id, name);
    window.showModal();
}

void showBookHistory(const ui::StringGrid& grid, int idColumn, int titleColumn)
{
    const std::optional<std::int32_t> id = records::selectedId(grid, idColumn);
    // A missing id becomes 0, which ends in the notice to choose a book. The title is read only
    // when there is an id, so a caption is not taken for a title.
    showLoanHistory(HistoryOf::Book, id.value_or(0), id ? grid.cell(titleColumn, grid.currentRow()) : QString());
}
