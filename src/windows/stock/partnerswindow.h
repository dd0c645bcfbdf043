#pragma once

#include "rules/partners.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <memory>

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

namespace stock {

// "Partnerintézmények": the institutions the library lends to for exhibitions, by
// name, sorted by a click on a header; the chosen one's name, address and contact fill the fields, "Felvesz" adds
// what is typed as a new one, "Módosít" changes the chosen one, "Töröl" removes it.
// An agreement made keeps the name it was made with.
class PartnersWindow : public ui::Form {
public:
    explicit PartnersWindow(db::Database& database);

    ui::StringGrid* partnerek = nullptr;
    ui::Label* nevLabel = nullptr;
    ui::Edit* nev = nullptr;
    ui::Label* cimLabel = nullptr;
    ui::Edit* cim = nullptr;
    ui::Label* kapcsolatLabel = nullptr;
    ui::Edit* kapcsolat = nullptr;
    ui::Button* felveszButton = nullptr;
    ui::Button* modositButton = nullptr;
    ui::Button* torolButton = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    void fill(std::int32_t chosen);
    void save(std::int32_t id);
    const rules::Partner& chosenPartner() const;
    void TorolButtonClick();

    db::Database& m_database;
    std::vector<rules::Partner> m_partners;
    std::unique_ptr<ui::GridSorter> m_sorter;
};

void showPartners(QWidget* parent, db::Database& database);

} // namespace stock
