#pragma once

#include "ui/form.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QDateEdit;
class QRadioButton;
class QWidget;

namespace db {
class Database;
}

namespace ui {
class Button;
class Label;
class SpinBox;
} // namespace ui

namespace labels {

// "Címkék nyomtatása": which copies get labels (those chosen in the copies window, a
// range of inventory numbers, or those come in since a day) and the label of the
// sheet to begin at, where a sheet is used in part already; the labels may carry the
// titles' UDC notation beside the shelf mark. "Nyomtatás…" asks for the
// printer or the PDF file through the print dialog and prints on the sheet the
// settings describe; the window stays open for the next sheet.
class LabelWindow : public ui::Form {
public:
    LabelWindow(db::Database& database, std::vector<std::int32_t> chosenCopies);

    QRadioButton* kivalasztottRadio = nullptr;
    QRadioButton* tartomanyRadio = nullptr;
    ui::SpinBox* elsoSzam = nullptr;
    ui::Label* kotojelLabel = nullptr;
    ui::SpinBox* utolsoSzam = nullptr;
    QRadioButton* datumRadio = nullptr;
    QDateEdit* datum = nullptr;
    ui::Label* kezdesLabel = nullptr;
    ui::SpinBox* kezdes = nullptr;
    QCheckBox* etoCheck = nullptr;
    ui::Button* nyomtatasButton = nullptr;
    ui::Button* bezarButton = nullptr;

private:
    void NyomtatasButtonClick();

    db::Database& m_database;
    const std::vector<std::int32_t> m_chosenCopies;
};

// Opens the window modally over the parent: from the copies window with the copies
// chosen there, from the menu bar with none.
void showLabelPrinting(QWidget* parent, db::Database& database, std::vector<std::int32_t> chosenCopies = {});

} // namespace labels
