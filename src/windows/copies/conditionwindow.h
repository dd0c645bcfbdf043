#pragma once

#include "rules/copycondition.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <memory>

#include <cstdint>
#include <vector>

class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Edit;
class Label;
class StringGrid;
} // namespace ui

namespace copies {

// "Állapot és restaurálás": one copy's condition as it is now, the conditions it was
// judged in before, the latest replaced first, and its restorations, each added or
// removed at once by its own button. Both lists sort by a click on a header.
class ConditionWindow : public ui::Form {
public:
    ConditionWindow(db::Database& database, std::int32_t copy, std::int32_t number);

    ui::Label* jelenlegiLabel = nullptr;
    ui::Label* elozmenyekLabel = nullptr;
    ui::StringGrid* elozmenyek = nullptr;
    ui::Label* restauralasokLabel = nullptr;
    ui::StringGrid* restauralasok = nullptr;
    ui::Edit* restauralasNap = nullptr;
    ui::Edit* restauralasMuhely = nullptr;
    ui::Edit* restauralasLeiras = nullptr;
    ui::Button* restauralasButton = nullptr;
    ui::Button* restauralasTorlesButton = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    void fill();
    void RestauralasButtonClick();
    void RestauralasTorlesButtonClick();

    db::Database& m_database;
    const std::int32_t m_copy;
    std::vector<rules::Restoration> m_restorations;
    std::unique_ptr<ui::GridSorter> m_sortedHistory;
    std::unique_ptr<ui::GridSorter> m_sortedRestorations;
};

void showCondition(QWidget* parent, db::Database& database, std::int32_t copy, std::int32_t number);

} // namespace copies
