#pragma once

namespace db {
class Query;
}

namespace ui {
class StringGrid;
}

// The loans grid tells of each loan row when it was lent, in its tooltip, and draws
// the overdue ones in red, by the loan period set now. Reads the dates in one
// statement on the query object given; a register that keeps no dates shows none.
void markLoanDates(ui::StringGrid& grid, db::Query& query);

// The rows are about to be written anew: no row keeps the look of another loan.
void unmarkLoanDates(ui::StringGrid& grid);
