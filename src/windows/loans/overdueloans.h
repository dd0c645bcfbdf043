#pragma once

#include "db/query.h"
#include "rules/overdueloans.h"
#include "ui/form.h"

#include <functional>
#include <optional>
#include <vector>

namespace ui {
class Button;
class Label;
class SpinBox;
class StringGrid;
} // namespace ui

// The overdue loans, whom to remind of which book: shown modally from the loans
// grid's context menu, with the loan period that decides what counts as overdue. The
// other settings are the settings window's.
class OverdueLoansWindow : public ui::Form {
public:
    OverdueLoansWindow();

    // Lists every loan overdue today by its due date (its date plus the period in the
    // box, or the date it was extended to): member, telephone number, title with the
    // copy's inventory number, the date lent and the days overdue. A loan naming a
    // member or book that is gone shows empty texts.
    void fill();

    // Runs after the user changed the loan period and the list was filled anew.
    void onPeriodChange(std::function<void()> handler);

    ui::Label* kolcsidoLabel = nullptr;
    ui::SpinBox* kolcsido = nullptr;
    ui::StringGrid* lejartak = nullptr;
    ui::Button* bezarButton = nullptr;

    // One reminder letter per member listed, the books in the list's order, headed by
    // the library's name and address as set, printed on the printer or into the PDF
    // file the user chooses. Loans naming a member who is gone have no one to write to.
    void printReminders();

private:
    void kolcsidoChange();

    std::vector<rules::OverdueLoan> m_listed;

    db::Query m_query;
    std::function<void()> m_onPeriodChange;
};

// Opens the list over the main window; a changed period is handed on at once.
void showOverdueLoans(const std::function<void()>& onPeriodChange);

// The reminder letters of every loan overdue by the loan period as set, without the
// list shown first.
void printOverdueReminders();
