#pragma once

#include "catalogsearch/recordfill.h"
#include "marc/takenrecord.h"
#include "ui/form.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

class QKeyEvent;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class Database;
}

namespace ui {
class Button;
class Label;
} // namespace ui

namespace catalogwindow {

// "Katalógusrekordok pótlása": the titles that have an ISBN and an empty record,
// searched in the chosen catalogues off the window's thread, each beside the records
// found for it. The librarian takes one with Enter or "Átvétel", or every clear one at
// once; each title is filled in a transaction of its own, only while it holds what the
// list showed, keeping what she typed where the record has nothing. Nothing changes
// without her choice.
class RecordFillWindow : public ui::Form {
public:
    RecordFillWindow(db::Database& database, std::vector<CatalogTarget> targets, QDate today = QDate::currentDate());
    ~RecordFillWindow() override;

    bool searching() const { return m_searching; }
    bool changedRegister() const { return m_changedRegister; }

    ui::Label* allapotLabel = nullptr;
    ui::Button* keresesButton = nullptr;
    ui::Button* megsemButton = nullptr;
    QTreeWidget* cimekTree = nullptr;
    QListWidget* hibakList = nullptr;
    ui::Button* atvetelButton = nullptr;
    ui::Button* egyertelmuButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    // Escape stops a search that runs; with none running it closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Taking { Taken, Kept, Refused };

    void createControls();
    void layOut();
    void KeresesClick();
    void MegsemClick();
    void AtvetelClick();
    void EgyertelmuClick();
    void showFound(std::uint64_t search, catalogsearch::TitleHits hits);
    void showFinished(std::uint64_t search, bool stopped);
    void showSearching(bool searching);
    // Takes the hit for its title; the title's rows tell what came of it.
    Taking take(std::size_t title, std::size_t hit, QString& why);
    void showState(std::size_t title, const QString& state);

    db::Database& m_database;
    const QDate m_today;
    const std::vector<CatalogTarget> m_targets;
    std::vector<catalogsearch::ThinTitle> m_titles;
    std::vector<std::optional<catalogsearch::TitleHits>> m_found;
    std::vector<bool> m_taken;
    marc::NameLookup m_authors;
    marc::NameLookup m_publishers;
    std::size_t m_searched = 0;
    bool m_searching = false;
    bool m_changedRegister = false;
    std::uint64_t m_searchNumber = 0;
    // Last, so that a search still running is stopped and joined first.
    std::jthread m_search;
};

// "Katalógusrekordok pótlása…": the window modally over the parent on the user's chosen
// targets; true where a record taken changed the register.
bool showRecordFill(QWidget* parent, db::Database& database);

} // namespace catalogwindow
