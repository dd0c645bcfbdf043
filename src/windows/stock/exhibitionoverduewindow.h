#pragma once

#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QDate>

#include <memory>

namespace db {
class Database;
}

namespace ui {
class Button;
class StringGrid;
} // namespace ui

namespace stock {

// "Lejárt kiállítási kölcsönzések": the copies not back from an exhibition by their
// agreement's day, each with its institution, exhibition, day due back, title and
// insurance value; the list saves and prints from its context menu.
class ExhibitionOverdueWindow : public ui::Form {
public:
    ExhibitionOverdueWindow(db::Database& database, QDate today);

    ui::StringGrid* kesesek = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    std::unique_ptr<ui::GridSorter> m_sorted;
};

} // namespace stock
