#pragma once

class TForm1;

// The loans page's grid of loans tells of each loan row when it was lent, in its
// tooltip, and draws the overdue ones in red, by the loan period set now. Reads the
// dates in one statement, on the second query object; a register that keeps no dates
// shows none.
void markLoanDates(TForm1& form);

// The rows are about to be written anew: no row keeps the look of another loan.
void unmarkLoanDates(TForm1& form);
