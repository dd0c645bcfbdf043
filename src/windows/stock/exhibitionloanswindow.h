#pragma once

#include "ui/form.h"
#include "ui/gridsorter.h"

#include <QDate>

#include <cstdint>
#include <memory>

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

// "Kiállítási kölcsönzések": the agreements with other institutions, the latest
// first; a new one opened with its institution, exhibition and days; the chosen one's
// copies, each added by its inventory number with its insurance value and condition
// as it leaves, and taken back with its condition as it returns. What the register
// refuses is told in a box, and what was typed stays. The chosen agreement prints as
// the PDF both sides sign; the copies overdue from every agreement open in a list of
// their own, and the partner institutions in their register.
class ExhibitionLoansWindow : public ui::Form {
public:
    ExhibitionLoansWindow(db::Database& database, QDate today);

    ui::StringGrid* kolcsonzesek = nullptr;
    ui::Label* intezmenyLabel = nullptr;
    ui::Edit* intezmeny = nullptr;
    ui::Label* kiallitasLabel = nullptr;
    ui::Edit* kiallitas = nullptr;
    ui::Label* helyszinLabel = nullptr;
    ui::Edit* helyszin = nullptr;
    ui::Label* kiadvaLabel = nullptr;
    ui::Edit* kiadva = nullptr;
    ui::Label* hataridoLabel = nullptr;
    ui::Edit* hatarido = nullptr;
    ui::Button* ujButton = nullptr;
    ui::StringGrid* peldanyok = nullptr;
    ui::Label* szamLabel = nullptr;
    ui::Edit* szam = nullptr;
    ui::Label* ertekLabel = nullptr;
    ui::Edit* ertek = nullptr;
    ui::Label* allapotLabel = nullptr;
    ui::Edit* allapot = nullptr;
    ui::Button* hozzaadButton = nullptr;
    ui::Button* visszaButton = nullptr;
    ui::Button* nyomtatButton = nullptr;
    ui::Button* kesesekButton = nullptr;
    ui::Button* partnerekButton = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    void fill(std::int32_t chosen);
    void fillCopies();
    void UjButtonClick();
    void HozzaadButtonClick();
    void VisszaButtonClick();
    void NyomtatButtonClick();
    void KesesekButtonClick();

    db::Database& m_database;
    const QDate m_today;
    std::int32_t m_chosen = 0;
    std::unique_ptr<ui::GridSorter> m_sortedLoans;
    std::unique_ptr<ui::GridSorter> m_sortedCopies;
};

void showExhibitionLoans(QWidget* parent, db::Database& database);

} // namespace stock
