#pragma once

#include "db/query.h"
#include "rules/loanhistory.h"
#include "ui/form.h"

#include <cstdint>

namespace ui {
class Button;
class StringGrid;
} // namespace ui

using rules::HistoryOf;

// Every loan of one member or one book, those out now and those given back, newest
// first: shown modally from the context menus of the member list and the book grids.
class LoanHistoryWindow : public ui::Form {
public:
    // The caption names the member or the book.
    LoanHistoryWindow(HistoryOf of, std::int32_t id, const QString& name);

    // Lists the loans: the book or the member, the date lent, the due date and the day
    // it came back ("kölcsönben" while it is out). A loan naming a member or book that
    // is gone shows an empty text.
    void fill();

    ui::StringGrid* elozmenyek = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    const HistoryOf m_of;
    const std::int32_t m_id;
    db::Query m_query;
};

// Opens the history over the main window; an id of 0 is no member or book chosen.
void showLoanHistory(HistoryOf of, std::int32_t id, const QString& name);

// The history of the book in the grid's current row, whose cells hold its id and its
// title; the caption row is no book.
void showBookHistory(const ui::StringGrid& grid, int idColumn, int titleColumn);
