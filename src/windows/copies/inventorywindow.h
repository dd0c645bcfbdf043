#pragma once

#include "db/query.h"
#include "ui/form.h"
#include "ui/tableexport.h"

class QProgressDialog;
class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Label;
class SpinBox;
class StringGrid;
} // namespace ui

namespace copies {

// "Leltárkönyv": every copy that came in within a range of years, year by year in
// inventory-number order, each year closed by its count and sum. The grid copies,
// saves and prints as every list does and grows with the window; "Nyomtatás…" prints
// the book with the library's name and the page's number on every page.
class InventoryWindow : public ui::Form {
public:
    explicit InventoryWindow(db::Database& database);

    // Lists the years the fields give; a range that ends before it starts is told.
    void fill();

    ui::Label* tolLabel = nullptr;
    ui::SpinBox* tol = nullptr;
    ui::Label* igLabel = nullptr;
    ui::SpinBox* ig = nullptr;
    ui::Button* listazButton = nullptr;
    ui::StringGrid* leltar = nullptr;
    ui::Button* nyomtatasButton = nullptr;
    ui::Button* bezarButton = nullptr;
    // How far the printing is, page by page: a long book takes minutes. It appears
    // once the printing has taken half a second, and stays at its last page after.
    QProgressDialog* nyomtatasProgress = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void NyomtatasButtonClick();

    db::Query m_query;
    ui::TableText m_book;
};

// Opens the inventory book modally over the parent window: the menu bar's
// "Állomány" / "Leltárkönyv…".
void showInventoryBook(QWidget* parent, db::Database& database);

} // namespace copies
