#pragma once

#include "ui/form.h"

#include <QDate>

class QTreeWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
}

namespace members {

// "Lejárt tagságok": the members whose membership ended more than the months set ago
// and who hold nothing, the candidates for erasure now that nothing binds the library
// to keep their data. "Adatok törlése…" erases the chosen member's data as the
// member list does, with its question and its report.
class ExpiredMembershipsWindow : public ui::Form {
public:
    ExpiredMembershipsWindow(db::Database& database, QDate today);

    QTreeWidget* lejarttagok = nullptr;
    ui::Button* torlesButton = nullptr;
    ui::Button* bezarButton = nullptr;

    void fill();
    // Whether a member's data was erased while the window was open.
    bool erasedAny() const { return m_erasedAny; }

private:
    void torlesButtonClick();

    db::Database& m_database;
    QDate m_today;
    bool m_erasedAny = false;
};

// Opens the list over the parent, modally; true when a member's data was erased.
bool showExpiredMemberships(QWidget* parent, db::Database& database);

} // namespace members
