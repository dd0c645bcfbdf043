#pragma once

#include "ui/form.h"
#include "ui/gridsorter.h"
#include "ui/tableexport.h"

#include <QDate>

#include <memory>

class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Label;
class StringGrid;
} // namespace ui

namespace stock {

// "Muzeális dokumentumok": every copy marked museum-grade, by inventory number, with
// its title's data, its ground, use and condition, where it is and how many
// provenance marks it bears; saved as CSV and printed for the national register of
// such documents.
class MuseumDocumentsWindow : public ui::Form {
public:
    MuseumDocumentsWindow(db::Database& database, QDate today);

    ui::StringGrid* dokumentumok = nullptr;
    ui::Label* osszesenLabel = nullptr;
    ui::Button* csvButton = nullptr;
    ui::Button* nyomtatButton = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    void CsvButtonClick();
    void NyomtatButtonClick();

    const QDate m_today;
    ui::TableText m_table;
    std::unique_ptr<ui::GridSorter> m_sorted;
};

void showMuseumDocuments(QWidget* parent, db::Database& database);

} // namespace stock
