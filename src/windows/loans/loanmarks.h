#pragma once

#include "rules/loandates.h"

#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace ui {
class StringGrid;
}

// The loans grid tells of each loan row when it was lent, in its tooltip, shows the
// day it is due in its due column, and draws the overdue ones in red, by the loan
// period set now. The dates are read in one statement on the query object given; a
// loan of no date shows none. A row added or taken out at the desk changes the dates
// kept by row without reading them all again.
class LoanMarks {
public:
    void mark(ui::StringGrid& grid, db::Query& query);
    // The rows are about to be written anew: no row keeps the look of another loan.
    void clear(ui::StringGrid& grid);
    // A loan row added under the last one, its due day written into it.
    void rowAdded(ui::StringGrid& grid, int row, const LoanDates& dates);
    void rowRemoved(int row);

private:
    // The dates of each grid row; none before the first mark.
    std::shared_ptr<std::vector<LoanDates>> m_byRow;
};
