#pragma once

#include "rules/reservations.h"
#include "ui/form.h"

#include <cstdint>
#include <vector>

class QTreeWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Edit;
} // namespace ui

// "Előjegyzés": a title reserved for a member chosen by her name or her card ("T12"),
// typed or read by the barcode reader. "Előjegyzés" reserves it for the member chosen
// and tells the outcome; the window closes once she is in line.
class ReserveDialog : public ui::Form {
public:
    ReserveDialog(db::Database& database, std::int32_t book, const QString& title);

    ui::Edit* tagKereso = nullptr;
    QTreeWidget* tagok = nullptr;
    ui::Button* elojegyzesButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void fill();
    void elojegyzesButtonClick();

    db::Database& m_database;
    std::int32_t m_book;
};

// Opens the dialog modally over the parent.
void reserveTitle(QWidget* parent, db::Database& database, std::int32_t book, const QString& title);
