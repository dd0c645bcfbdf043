/*
 * Gives each row of the loans grid a tooltip and a colour, from dates read once per call and
 * matched to the rows by the id in their LoanId cell.
 */
#include "loans/loanmarks.h"

#include "core/clock.h"
#include "rules/loandates.h"
#include "loans/loangrids.h"
#include "settings/usersettings.h"
#include "ui/stringgrid.h"

#include <memory>
#include <vector>

void markLoanDates(ui::StringGrid& grid, db::Query& query)
{
    const KeptLoanDates dates = readLoanDates(query);
    if (!dates.kept.dates) {
        grid.setRowLooks({});
        return;
    }

    // Only the dates of each row are kept; the texts are made for the rows drawn.
    auto loans = std::make_shared<std::vector<LoanDates>>(grid.rowCount());
    for (int row = 1; row < grid.rowCount(); ++row) {
        bool isId = false;
        const std::int32_t id = grid.cell(loanspage::LoanId, row).toInt(&isId);
        // A cell that is no number leaves its slot with default LoanDates, and an id missing from
        // byLoan gets the same.
        if (isId)
            (*loans)[row] = dates.byLoan.value(id);
    }
    const QDate today = wallclock::today();
    const int period = loanPeriod();
    // The day and the period are copied in, so the looks stay as of this call until the dates are
    // marked again.
    grid.setRowLooks([loans, today, period](int row) -> ui::RowLook {
        // Row 0 holds the captions.
        if (row < 1 || row >= int(loans->size()))
            return {};
        const LoanDates& loan = (*loans)[row];
        const QDate due = dueDate(loan.lent, loan.extended, period);
        return {loanToolTip(loan.lent, due, today), daysPastDue(due, today) > 0 ? QColor(Qt::red) : QColor()};
    });
}

void unmarkLoanDates(ui::StringGrid& grid)
{
    grid.setRowLooks({});
}
