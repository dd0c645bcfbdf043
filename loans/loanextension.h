#pragma once

class TForm1;

// "Hosszabbítás…" of the loans grid: the loan chosen there is due a loan period
// later, counted from its due date, or from today when it is overdue already. The
// new due date is told, and the loans page shows it at once. A loan without a date
// has no due date to count from; a register that keeps no due dates is told so.
void extendChosenLoan(TForm1& form);
