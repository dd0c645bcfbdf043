#pragma once

#include "rules/reservations.h"
#include "ui/form.h"

#include <QDate>

#include <vector>

class QTreeWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
}

// The reservations' queues, title by title: who waits for what since when, her place
// in line, or the copy held for her and until when. "Törlés" cancels the chosen one;
// a copy held for her passes to the next in line, which is told. Holds past their
// pickup day pass on as the list opens, so that it shows each line as it stands.
class ReservationsWindow : public ui::Form {
public:
    ReservationsWindow(db::Database& database, QDate today);

    QTreeWidget* elojegyzesek = nullptr;
    ui::Button* torlesButton = nullptr;
    ui::Button* bezarButton = nullptr;

    void fill();

private:
    void torlesButtonClick();

    db::Database& m_database;
    QDate m_today;
};

// Opens the list over the parent, modally.
void showReservations(QWidget* parent, db::Database& database);
