#pragma once

#include "db/query.h"
#include "ui/form.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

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
    // Without due dates kept, every loan is due at its date plus the period.
    explicit OverdueLoansWindow(bool withDueDates = true);

    // Lists every loan overdue today by its due date (its date plus the period in the
    // box, or the date it was extended to), in one statement: member, telephone
    // number, title with the copy's inventory number, the date lent and the days
    // overdue; most overdue first, loans
    // due the same day in the order they were recorded. A loan
    // naming a member or book that is gone shows empty texts.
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
    struct Overdue {
        std::int32_t tag;
        QString member;
        QString telephone;
        QString address;
        QString title;
        // The copy lent, by its inventory number; none for a loan of a title alone.
        std::optional<std::int32_t> number;
        QDate lent;
        QDate due;
    };

    void kolcsidoChange();

    std::vector<Overdue> m_listed;

    db::Query m_query;
    bool m_withDueDates = true;
    std::function<void()> m_onPeriodChange;
};

// The statement that lists the loans lent before the day bound to "hatar", as the
// overdue list shows them; with due dates, those never extended, and those extended
// to a day before the one bound to "ma".
QStringList overdueLoansSelect(bool withDueDates);

// Opens the list over the main window; a changed period is handed on at once. A register that keeps no dates of loans is told so instead.
void showOverdueLoans(db::Database& database, const std::function<void()>& onPeriodChange);

// The reminder letters of every loan overdue by the loan period as set, without the
// list shown first.
void printOverdueReminders(db::Database& database);
