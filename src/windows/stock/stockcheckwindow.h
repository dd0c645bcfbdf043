#pragma once

#include "rules/stockcheck.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QDate>

#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class PageControl;
class StringGrid;
} // namespace ui

namespace stock {

// "Állományellenőrzés": a check started with a name and what it covers (the whole
// stock, a shelf mark's beginning, a range of inventory numbers), or one taken up
// again; its field takes inventory numbers typed, or from a barcode reader that types
// the number and Enter, and is ready for the next at once. An unknown number, a
// withdrawn copy and one on loan are told by a sound and a red line, and kept in their
// lists; the counts and the lists are shown at every moment. A copy found on the
// shelf while on loan is offered for return. Closing prints the record, or saves it
// as a PDF file. A check closed from another computer meanwhile is told in a line
// that stays until another check is chosen, with every number read since, none of
// which it recorded.
class StockCheckWindow : public ui::Form {
public:
    StockCheckWindow(db::Database& database, QDate today);

    ui::Label* ellenorzesLabel = nullptr;
    ui::ComboBox* ellenorzes = nullptr;
    ui::Label* nevLabel = nullptr;
    ui::Edit* nev = nullptr;
    ui::Button* inditButton = nullptr;
    ui::Label* hatokorLabel = nullptr;
    ui::ComboBox* hatokor = nullptr;
    ui::Edit* hatar = nullptr;
    ui::Label* szamLabel = nullptr;
    ui::Edit* szam = nullptr;
    ui::Label* uzenet = nullptr;
    ui::Label* szamok = nullptr;
    ui::PageControl* lapok = nullptr;
    // Seen, on loan, missing, unknown, withdrawn: one grid a page.
    std::array<ui::StringGrid*, 5> listak{};
    ui::Button* lezarButton = nullptr;
    ui::Button* torlesreButton = nullptr;
    ui::Button* visszaveszButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InditButtonClick();
    void SzamReturn();
    void LezarButtonClick();
    void TorlesreButtonClick();
    void VisszaveszButtonClick();
    void EllenorzesChange();

    // What the window keeps of the lists it shows, so that an entry moves its copy from
    // list to list without reading them again; the rows themselves lie in the grids.
    struct ShownLists {
        // Each in the order of the inventory numbers: the missing with their values.
        std::vector<std::pair<std::int32_t, std::int64_t>> missing;
        std::vector<std::int32_t> onLoan;
        std::size_t seen = 0;
        std::size_t unknown = 0;
        std::size_t withdrawn = 0;
        std::int64_t missingValue = 0;
    };

    class GridsReader;

    void fillChecks(std::int32_t chosen);
    void listChecks(std::int32_t chosen);
    // Sets the controls for the check chosen and shows its lists.
    void showChosenCheck();
    void showLists(std::optional<std::int32_t> check);
    void showCounts();
    void tellFinding(const rules::stockcheck::Entered& entered);
    void takeIn(const rules::stockcheck::Entered& entered);
    void tell(const QString& message, bool fault);
    // A read into the check closed meanwhile, listed with the refusal.
    void keepNotRecorded(const QString& typed);
    rules::CheckScope typedScope() const;
    std::optional<rules::StockCheck> chosenCheck() const;
    void printRecord(const rules::StockCheck& check);

    db::Database& m_database;
    QDate m_today;
    std::vector<rules::StockCheck> m_checks;
    ShownLists m_shown;
    bool m_checkChosen = false;
    // The reads refused since the check was found closed by another computer.
    QStringList m_notRecorded;
    std::vector<std::unique_ptr<ui::GridSorter>> m_sorted;
};

// Opens the stock check modally over the parent window: the menu bar's "Állomány" /
// "Állományellenőrzés…".
void showStockCheck(QWidget* parent, db::Database& database);

} // namespace stock
