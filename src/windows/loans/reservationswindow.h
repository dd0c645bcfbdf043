#pragma once

#include "rules/reservations.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QDate>

#include <memory>
#include <vector>

class QComboBox;

namespace db {
class Database;
}

namespace ui {
class Button;
class Edit;
class StringGrid;
} // namespace ui

// The reservations' queues, title by title: who waits for what since when, her place
// in line, or the copy held for her and until when; at a choice, the closed ones too,
// fulfilled, expired or cancelled. The list is filtered by the state and by a text in
// the title or the member's name; the grid's menu saves and prints it as it is shown. "Törlés"
// cancels the chosen one; a copy held for her passes to the next in line, which is
// told. Holds past their pickup day pass on as the list opens, so that it shows each
// line as it stands.
class ReservationsWindow : public ui::Form {
public:
    ReservationsWindow(db::Database& database, QDate today);

    QComboBox* allapotSzuro = nullptr;
    ui::Edit* szuro = nullptr;
    ui::StringGrid* elojegyzesek = nullptr;
    ui::Button* torlesButton = nullptr;
    ui::Button* bezarButton = nullptr;

    void fill();

private:
    void showFiltered();
    void torlesButtonClick();

    db::Database& m_database;
    QDate m_today;
    std::vector<rules::QueuedReservation> m_reservations;
    std::unique_ptr<ui::GridSorter> m_sorter;
};

// Opens the list over the parent, modally.
void showReservations(QWidget* parent, db::Database& database);
