#pragma once

#include "changelog/changelogentries.h"
#include "db/query.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class StringGrid;
} // namespace ui

namespace changelog {

// "Változásnapló": who changed what in the register, newest first, each entry one row
// (when, who, which record, what was done, and the fields it changed). It filters by
// table, one record, user and a range of days; its grid copies, saves and prints as
// every list does, sorts by a click on a column's header, and grows with the window.
class ChangeLogWindow : public ui::Form {
public:
    // The filter the window opens with: a table, and a record of it, or every entry.
    explicit ChangeLogWindow(const QString& table = {}, std::optional<std::int32_t> record = {});

    // Reads the filter from the fields and lists what it lets through; a record id or
    // a day that is not one is told, and the list stays as it was.
    void fill();

    ui::Label* tablaLabel = nullptr;
    ui::ComboBox* tabla = nullptr;
    ui::Label* azonLabel = nullptr;
    ui::Edit* azon = nullptr;
    ui::Label* felhasznaloLabel = nullptr;
    ui::ComboBox* felhasznalo = nullptr;
    ui::Label* tolLabel = nullptr;
    ui::Edit* tol = nullptr;
    ui::Label* igLabel = nullptr;
    ui::Edit* ig = nullptr;
    ui::Button* szuresButton = nullptr;
    ui::StringGrid* naplo = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Filter typedFilter() const;
    void showEntries(const std::vector<Entry>& entries);

    db::Query m_query;
    // Ids sort as numbers, a missing one first.
    std::unique_ptr<ui::GridSorter> m_sorter;
    bool m_usersListed = false;
};

// Opens the change log modally over the parent window, filtered to the table's record
// where one is given (its context menu's entry), else listing everything.
void showChangeLog(QWidget* parent, const QString& table = {}, std::optional<std::int32_t> record = {});

} // namespace changelog
