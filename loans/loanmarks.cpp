#include "loans/loanmarks.h"

#include "mainwindow/tform1.h"
#include "core/clock.h"
#include "loans/loandates.h"
#include "loans/loangrids.h"
#include "loans/loanperiod.h"
#include "ui/stringgrid.h"

#include <memory>
#include <vector>

void markLoanDates(TForm1& form)
{
    ui::StringGrid& grid = *form.kolcsonzes;
    if (!loanDatesKept(form.Adatbazis_vendira)) {
        grid.setRowLooks({});
        return;
    }
    const QHash<std::int32_t, QDate> dates = readLoanDates(form.altalanosq2);

    // Only the date of each row is kept; the texts are made for the rows drawn.
    auto lent = std::make_shared<std::vector<QDate>>(grid.rowCount());
    for (int row = 1; row < grid.rowCount(); ++row) {
        bool isId = false;
        const std::int32_t id = grid.cell(loanspage::LoanId, row).toInt(&isId);
        if (isId)
            (*lent)[row] = dates.value(id);
    }
    const QDate today = wallclock::today();
    const int period = loanPeriod();
    grid.setRowLooks([lent, today, period](int row) -> ui::RowLook {
        // Row 0 holds the captions.
        if (row < 1 || row >= int(lent->size()))
            return {};
        const QDate date = (*lent)[row];
        return {loanToolTip(date, today, period), daysOverdue(date, today, period) > 0 ? QColor(Qt::red) : QColor()};
    });
}

void unmarkLoanDates(TForm1& form)
{
    form.kolcsonzes->setRowLooks({});
}
