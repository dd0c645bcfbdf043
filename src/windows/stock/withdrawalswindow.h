#pragma once

#include "rules/withdrawals.h"
#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QDate>

#include <memory>
#include <optional>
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
class StringGrid;
} // namespace ui

namespace stock {

// "Törlési jegyzékek": the withdrawal lists, the newest first, and the chosen list's
// copies with their reasons and its total value. Copies are added by inventory number
// with a reason while the list is open; closing prints it, and the list closes once
// its document is written. A closed list no longer changes, and its document can be
// printed again at any time.
class WithdrawalsWindow : public ui::Form {
public:
    WithdrawalsWindow(db::Database& database, QDate today);

    ui::StringGrid* jegyzekek = nullptr;
    ui::Label* megjegyzesLabel = nullptr;
    ui::Edit* megjegyzes = nullptr;
    ui::Button* ujButton = nullptr;
    ui::StringGrid* tetelek = nullptr;
    ui::Label* szamLabel = nullptr;
    ui::Edit* szam = nullptr;
    ui::ComboBox* ok = nullptr;
    ui::Button* hozzaadButton = nullptr;
    ui::Button* kiveszButton = nullptr;
    ui::Button* lezarButton = nullptr;
    ui::Button* nyomtatButton = nullptr;
    ui::Button* bezarButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UjButtonClick();
    void HozzaadButtonClick();
    void KiveszButtonClick();
    void LezarButtonClick();
    void NyomtatButtonClick();

    void fillLists(const QString& chosenLabel);
    void fillCopies();
    std::optional<rules::WithdrawalList> chosenList() const;
    // The list's official document with the copies given; false where no printer or
    // file was chosen.
    bool printList(const rules::WithdrawalList& list, const std::vector<rules::WithdrawnCopy>& onList);

    db::Database& m_database;
    QDate m_today;
    std::vector<rules::WithdrawalList> m_lists;
    QString m_chosenLabel;
    std::unique_ptr<ui::GridSorter> m_sortedLists;
    std::unique_ptr<ui::GridSorter> m_sortedCopies;
};

// Opens the withdrawal lists modally over the parent window: the menu bar's
// "Állomány" / "Törlési jegyzékek…".
void showWithdrawals(QWidget* parent, db::Database& database);

} // namespace stock
