/*
 * Writes due days into the loans grid and keeps each row's dates, from which tooltips and colours
 * are made as rows are drawn. mark builds the vector, rowAdded and rowRemoved keep it in step, and
 * clear drops it. Its index is the grid row, captions included, so both must change together.
 */
#include "loans/loanmarks.h"

#include "core/clock.h"
#include "loans/loangrids.h"
#include "settings/usersettings.h"
#include "ui/stringgrid.h"

void LoanMarks::mark(ui::StringGrid& grid, db::Query& query)
{
    const QHash<std::int32_t, LoanDates> byLoan = readLoanDates(query);
    // Only the dates of each row are kept; the texts are made for the rows drawn.
    m_byRow = std::make_shared<std::vector<LoanDates>>(grid.rowCount());
    const QDate today = wallclock::today();
    const int period = loanPeriod();
    for (int row = loanspage::firstLoanRow; row < grid.rowCount(); ++row) {
        bool isId = false;
        const std::int32_t id = grid.cell(loanspage::LoanId, row).toInt(&isId);
        // A loan without an entry in the hash gets default dates here.
        if (isId)
            (*m_byRow)[row] = byLoan.value(id);
        const LoanDates& loan = (*m_byRow)[row];
        grid.setCell(loanspage::LoanDue, row,
                     isId ? loanDateText(dueDate(loan.lent, loan.extended, period)) : QString());
    }
    // The function shares the vector, so it sees rows added or removed later. The day and the
    // period are copies and stay as they are until the next mark.
    grid.setRowLooks([loans = m_byRow, today, period](int row) -> ui::RowLook {
        // Row 0 holds the captions.
        if (row < 1 || row >= int(loans->size()))
            return {};
        const LoanDates& loan = (*loans)[row];
        const QDate due = dueDate(loan.lent, loan.extended, period);
        return {loanToolTip(loan.lent, due, today), daysPastDue(due, today) > 0 ? QColor(Qt::red) : QColor()};
    });
}

void LoanMarks::clear(ui::StringGrid& grid)
{
    m_byRow.reset();
    // The old function holds its own share of the vector, so resetting the pointer alone would
    // leave the old looks in place.
    grid.setRowLooks({});
}

void LoanMarks::rowAdded(ui::StringGrid& grid, int row, const LoanDates& dates)
{
    if (!m_byRow)
        return;
    // The dates go to the end, so row must be the grid's last: with entries for rows 0 to 3, the
    // new row is 4.
    m_byRow->push_back(dates);
    grid.setCell(loanspage::LoanDue, row, loanDateText(dueDate(dates.lent, dates.extended, loanPeriod())));
}

void LoanMarks::rowRemoved(int row)
{
    if (m_byRow && row >= 0 && row < int(m_byRow->size()))
        m_byRow->erase(m_byRow->begin() + row);
}
