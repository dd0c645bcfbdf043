#pragma once

#include "catalogsearch/catalogsearch.h"
#include "ui/form.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

class QKeyEvent;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ui {
class Button;
class Edit;
class Label;
} // namespace ui

namespace catalogwindow {

// "Új könyv katalógusból": an ISBN, or a title and an author, searched in the chosen
// catalogues off the window's thread, so that a slow or dead server never freezes it;
// the hits listed, each failed target told, and a hit taken by Enter, a double click or
// "Átvétel". Nothing is stored here: what takes the hit (the record window) saves.
class CatalogWindow : public ui::Form {
public:
    // Takes a hit, over the window; true where the register changed.
    using HitTaker = std::function<bool(QWidget& over, const catalogsearch::CatalogHit& hit)>;
    enum class AfterTaking { StayOpen, Close };

    CatalogWindow(std::vector<CatalogTarget> targets, HitTaker taker, AfterTaking after = AfterTaking::StayOpen);
    ~CatalogWindow() override;

    bool searching() const { return m_searching; }
    // Called each time a search's hits and failures are shown.
    void onShown(std::function<void()> handler) { m_onShown = std::move(handler); }
    // Whether a record taken was saved into the register.
    bool changedRegister() const { return m_changedRegister; }

    ui::Edit* isbnEdit = nullptr;
    ui::Edit* cimEdit = nullptr;
    ui::Edit* szerzoEdit = nullptr;
    QListWidget* celpontokList = nullptr;
    ui::Button* keresesButton = nullptr;
    ui::Button* megsemButton = nullptr;
    ui::Label* allapotLabel = nullptr;
    QTreeWidget* talalatokTree = nullptr;
    QListWidget* hibakList = nullptr;
    ui::Button* atvetelButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    // Escape stops a search that runs; with none running it closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void layOut();
    void KeresesClick();
    void MegsemClick();
    void AtvetelClick();
    void showResult(std::uint64_t search, catalogsearch::CatalogSearchResult result);
    void showSearching(bool searching);
    catalogsearch::CatalogQuery typedQuery() const;
    std::vector<CatalogTarget> chosenTargets() const;
    void take(const QTreeWidgetItem& item);

    const std::vector<CatalogTarget> m_targets;
    const HitTaker m_taker;
    const AfterTaking m_after;
    std::function<void()> m_onShown;
    std::vector<catalogsearch::CatalogHit> m_hits;
    bool m_searching = false;
    bool m_changedRegister = false;
    // Each search's number: the answer of one cancelled or replaced is not shown.
    std::uint64_t m_searchNumber = 0;
    // Last, so that a search still running is stopped and joined before anything it
    // reports to goes.
    std::jthread m_search;
};

// Opens the window modally over the parent on the user's targets; true where a record
// taken changed the register.
bool showCatalogWindow(QWidget* parent, const CatalogWindow::HitTaker& taker,
                       CatalogWindow::AfterTaking after = CatalogWindow::AfterTaking::StayOpen);

} // namespace catalogwindow
