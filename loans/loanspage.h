#pragma once

#include "db/query.h"

#include <QString>

#include <cstdint>

namespace db {
class Database;
}

namespace ui {
class Button;
class Edit;
class Label;
class Page;
class StringGrid;
} // namespace ui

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
    // no due date to count from; a register that keeps no due dates is told so.
    void extendChosenLoan();
    // The overdue list; a loan period changed there shows in the loans grid at once.
    void showOverdueLoans();
    // The loans grid tells of each loan row when it was lent, in its tooltip, and
    // draws the overdue ones in red, by the loan period set now.
    void markLoanDates();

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
    QString memberNameFilter;
    QString bookTitleFilter;

    std::int32_t valasztottkolcs = 0; // loan selected in the loan grid
    std::int32_t kolcstag = 0;        // member for a new loan
    std::int32_t kolcskonyv = 0;      // book for a new loan

    // The members are walked on the first query object; the books and the loans on
    // the second, while the first looks up the names their rows give.
    db::Query altalanosq;
    db::Query altalanosq2;

private:
    void fillMembers();
    void fillBooks();
    void fillLoans();

    db::Database& m_database;
};
