#include "books/bookpage.h"

#include "books/bookcolumns.h"

#include "core/conversions.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

// The editor follows the grid: the row chosen, or the book a search or a save lists
// again, is loaded into the editor's boxes. Nothing here reads the register.

namespace {

// A book row of the grid names no author, publisher or id where its row in the
// database held none (a row another program wrote): that is the none marker.
std::int32_t idOrNone(const QString& cell, std::int32_t none)
{
    return cell.isEmpty() ? none : conversions::toInteger(cell);
}

// The book as the grid row shows it: ids and the year are whole numbers, shown empty
// where none is stored.
rules::Book bookOfRow(const ui::StringGrid& grid, int row)
{
    const auto whole = [&](int column) -> std::optional<std::int32_t> {
        const QString cell = grid.cell(column, row);
        return cell.isEmpty() ? std::nullopt : std::optional(conversions::toInteger(cell));
    };
    using namespace bookcolumn;
    return {grid.cell(Title, row), whole(FirstAuthorId), whole(SecondAuthorId),
            whole(PublisherId),    whole(Year),          grid.cell(Description, row)};
}

// The grid row of the book, where the last search listed it.
std::optional<int> rowOfBook(const ui::StringGrid& grid, std::int32_t id)
{
    const QString cell = conversions::toText(id);
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        if (grid.cell(bookcolumn::BookId, row) == cell)
            return row;
    }
    return std::nullopt;
}

} // namespace

void BookPage::clearEditor()
{
    szerzoEdit1->clear();
    szerzoEdit2->clear();
    cimedit->clear();
    kiadedit->clear();
    kiadevedit->clear();
    szerzo1azon = -1;
    szerzo2azon = -1;
    konyvkiado = 0;
    valasztottkonyv = 0;
    m_loaded.reset();
}

void BookPage::tablazatSelectCell(int column, int row, bool&)
{
    if (tablazat->cell(column, row).isEmpty()) {
        clearEditor();
        return;
    }
    using namespace bookcolumn;
    valasztottsor = row;
    m_selectedAuthor = tablazat->cell(Author, row);
    m_selectedTitle = tablazat->cell(Title, row);
    szerzoEdit1->setText(tablazat->cell(Author, row));
    szerzoEdit2->setText(tablazat->cell(SecondAuthor, row));
    cimedit->setText(tablazat->cell(Title, row));
    kiadedit->setText(tablazat->cell(Publisher, row));
    kiadevedit->setText(tablazat->cell(Year, row));
    // The book's own description, or a change would store whatever the box held before.
    leiredit->setText(tablazat->cell(Description, row));
    szerzo1azon = idOrNone(tablazat->cell(FirstAuthorId, row), -1);
    szerzo2azon = idOrNone(tablazat->cell(SecondAuthorId, row), -1);
    konyvkiado = idOrNone(tablazat->cell(PublisherId, row), 0);
    valasztottkonyv = idOrNone(tablazat->cell(BookId, row), 0);
    m_loaded = valasztottkonyv == 0 ? std::nullopt : std::optional(bookOfRow(*tablazat, row));
}

void BookPage::selectBook(std::int32_t book)
{
    const std::optional<int> row = rowOfBook(*tablazat, book);
    if (!row)
        return;
    if (*row != tablazat->currentRow())
        tablazat->selectRow(*row);
    // The row's first cell may be an empty title, which loads no book.
    if (valasztottkonyv != book) {
        bool canSelect = true;
        tablazatSelectCell(bookcolumn::BookId, *row, canSelect);
    }
}

void BookPage::followLoadedBook()
{
    if (valasztottkonyv == 0)
        return;
    if (rowOfBook(*tablazat, valasztottkonyv)) {
        selectBook(valasztottkonyv);
        return;
    }
    // The book is no longer listed: the editor takes the book of the row selected, or
    // none, never keeping one the grid does not show.
    bool canSelect = true;
    tablazatSelectCell(bookcolumn::BookId, tablazat->currentRow(), canSelect);
}
