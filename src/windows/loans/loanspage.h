#pragma once

#include "db/query.h"
#include "loans/loanmarks.h"

#include <QString>

#include <cstdint>

namespace db {
class Database;
}

class QCheckBox;

namespace ui {
class Button;
class Edit;
class Label;
class Page;
class StringGrid;
} // namespace ui

// What a loan to a member who keeps overdue books adds to its report: " – Figyelem:
// Kiss Anna 2 lejárt könyvet nem hozott vissza."; nothing for a member with none.
QString overdueWarning(const QString& member, int overdue);

// The loans page: the members and the books to lend, and the loans out now. It owns
// its controls, the member, book and loan chosen, the search boxes' filters, and the
// two query objects its lists walk and name their rows on.
class LoansPage {
public:
    LoansPage(ui::Page& page, db::Database& database);
    LoansPage(const LoansPage&) = delete;
    LoansPage& operator=(const LoansPage&) = delete;

    void kolcspageShow();
    void Button4Click();
    void tagokSelectCell(int column, int row, bool& canSelect);
    void konyvekSelectCell(int column, int row, bool& canSelect);
    void kolcsbetolt();
    void Button5Click();
    void kolcsonzesSelectCell(int column, int row, bool& canSelect);
    // The search boxes: each lists only the members or books whose name or title
    // contains its text, until the page is shown again or searched anew.
    void btnnevClick();
    void btnkonyvClick();

    // "Hosszabbítás…" of the loans grid: the loan chosen there is due a loan period
    // later, counted from its due date, or from today when it is overdue already. The
    // new due date is told, and the grid shows it at once. A loan without a date has
    // no due date to count from, which is told.
    void extendChosenLoan();
    // The chosen member waits in line for the chosen book, whose copies are all out.
    void reserveChosenBook();
    // The overdue list; a loan period changed there shows in the loans grid at once.
    void showOverdueLoans();
    // The loans grid tells of each loan row when it was lent, in its tooltip, and
    // draws the overdue ones in red, by the loan period set now.
    void markLoanDates();

    // "Vonalkód:": what a barcode reader typed, then Enter. A member's card chooses the
    // member, whose name shows beside the field with the books they have and the
    // overdue ones; each inventory number after it lends that copy to them. An empty
    // Enter, or another member's card, ends the member's turn. An inventory number with
    // no member chosen takes that copy back. Each scan's outcome shows under the field,
    // a refusal with a beep; only the loans grid's rows that changed are written.
    void vonalkodReturn();

    ui::Label* Label12 = nullptr;
    ui::StringGrid* tagok = nullptr;
    ui::StringGrid* konyvek = nullptr;
    ui::Button* Button4 = nullptr;
    ui::StringGrid* kolcsonzes = nullptr;
    ui::Button* btnnev = nullptr;
    ui::Edit* Edit1 = nullptr;
    ui::Edit* Edit2 = nullptr;
    ui::Button* btnkonyv = nullptr;
    ui::Button* Button5 = nullptr;
    ui::Label* vonalkodLabel = nullptr;
    ui::Edit* vonalkod = nullptr;
    ui::Label* vonalkodTag = nullptr;
    ui::Label* vonalkodEredmeny = nullptr;
    // Checked, a copy scanned after a member's card is recorded as read in the reading
    // room by that member, not lent.
    QCheckBox* helybenHasznalat = nullptr;
    QString memberNameFilter;
    QString bookTitleFilter;

    std::int32_t valasztottkolcs = 0; // loan selected in the loan grid
    std::int32_t kolcstag = 0; // member for a new loan
    std::int32_t kolcskonyv = 0; // book for a new loan
    std::int32_t scannedMember = 0; // member whose turn it is at the desk; 0: none

    // The members are walked on the first query object; the books and the loans on
    // the second, while the first looks up the names their rows give.
    db::Query altalanosq;
    db::Query altalanosq2;

private:
    void fillMembers();
    void fillBooks();
    void fillLoans();
    void takeScan(const QString& text);
    void scanMember(std::int32_t member);
    void scanCopy(std::int32_t number);
    // "E101": the title of copy 101 reserved for the member whose card was read.
    void reserveAtDesk(std::int32_t number);
    void scanReadingRoomUse(std::int32_t number);
    void endMemberTurn();
    void showMemberAtDesk();
    // The scan's outcome under the field; a refusal beeps too.
    void tellScan(const QString& text, bool refused);
    void addLoanRow(std::int32_t loan, const QString& member, const QString& book);
    void removeLoanRow(std::int32_t loan);

    LoanMarks m_loanMarks;

    db::Database& m_database;
};
