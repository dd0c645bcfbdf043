#pragma once

#include "copies/copylist.h"
#include "db/query.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QDate>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Label;
class StringGrid;
} // namespace ui

namespace copies {

// "Példányok": the copies of one title, each a row (inventory number, shelf mark,
// accession date, source, price, where it is). "Új példány" adds copies, "Módosít"
// changes the chosen one, "Töröl" deletes it where it was never lent, "Törlési
// jegyzékre…" puts it on an open withdrawal list with a reason. The grid copies,
// saves and prints as every list does, sorts by a click on a column's header, and
// grows with the window; its menu prints the chosen copy's label and opens its
// condition's history and restorations.
class CopiesWindow : public ui::Form {
public:
    // A copy added comes in today unless another day is typed.
    CopiesWindow(db::Database& database, std::int32_t book, const QString& bookCaption,
                 QDate today = QDate::currentDate());

    // Reads the title's copies afresh.
    void fill();
    // Orders the rows by the column, ascending; the same column again reverses it.

    ui::Label* konyvLabel = nullptr;
    ui::StringGrid* peldanyok = nullptr;
    ui::Button* ujButton = nullptr;
    ui::Button* modositButton = nullptr;
    ui::Button* torolButton = nullptr;
    ui::Button* torlesreButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UjButtonClick();
    void ModositButtonClick();
    void TorolButtonClick();
    void TorlesreButtonClick();
    void AllapotClick();
    // The copy of the grid's current row; none (told so) where no copy is chosen.
    std::optional<CopyRow> chosenCopy() const;
    // "Címkék nyomtatása…" of the grid's context menu: the chosen copy's label, or
    // others chosen in the window that opens.
    void CimkekClick();
    void showRows();

    db::Database& m_database;
    const std::int32_t m_book;
    const QDate m_today;
    db::Query m_query;
    std::vector<CopyRow> m_rows;
    std::unique_ptr<ui::GridSorter> m_sorter;
};

// Opens the copies of the book modally over the parent window: the book grids' context
// menu entry "Példányok…". A book deleted meanwhile is told so instead.
void showCopies(QWidget* parent, db::Database& database, std::int32_t book);

// "Példányok…" of a book grid's context menu: the copies of the book in the grid's
// current row, whose id cell is idColumn; with no book chosen, the notice to choose one.
void showCopiesOfChosenBook(db::Database& database, const ui::StringGrid& grid, int idColumn);

} // namespace copies
