#pragma once

#include "rules/copies.h"
#include "rules/museumgrade.h"
#include "ui/form.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class SpinBox;
class StringGrid;
} // namespace ui

namespace copies {

// What the dialog's fields hold, read as the register takes it.
struct TypedCopy {
    int count = 1;
    std::optional<std::int32_t> number;
    rules::CopyData data;
    rules::CopyKeeping keeping;
};

// "Új példány" (several copies at once with the same data, numbered by the program
// unless a first number is given) and "Példány módosítása" (one copy, its number
// too). "OK" hands what is typed to the save handler, which throws where the register
// refuses it: the box tells why, and the dialog stays open with what was typed. The
// copy's use, its museum-grade ground and its condition are kept with the rest.
class CopyDialog : public ui::Form {
public:
    enum class Purpose { Add, Change };
    using SaveHandler = std::function<void(const TypedCopy&)>;

    CopyDialog(Purpose purpose, SaveHandler save);

    // The fields as a copy holds them, for a change.
    void showCopy(std::int32_t number, const rules::CopyData& copy, const rules::CopyKeeping& keeping);
    // The copy's provenance marks, each added or removed at once by its own button:
    // a mark is a record of its own, not part of the copy's fields.
    void showProvenance(db::Database& database, std::int32_t copy);
    // What the title's record suggests of the museum-grade ground, under the ground's
    // choice, with a button that takes it; the choice itself is left as it is. Nothing
    // shows where the record suggests none.
    void showSuggestion(const std::optional<rules::MuseumSuggestion>& suggestion);
    // The day a new copy comes in, shown so that it is stored unless another is typed:
    // a copy of no day is in no year's stock.
    void showAccession(QDate day);
    // Reads the fields; a date, a price or a number that is not one fails, telling how to write it.
    TypedCopy typed() const;

    ui::Label* darabLabel = nullptr;
    ui::SpinBox* darab = nullptr;
    ui::Label* leltariszamLabel = nullptr;
    ui::Edit* leltariszam = nullptr;
    ui::Label* jelzetLabel = nullptr;
    ui::Edit* jelzet = nullptr;
    ui::Label* beszerzesLabel = nullptr;
    ui::Edit* beszerzes = nullptr;
    ui::Label* forrasLabel = nullptr;
    ui::ComboBox* forras = nullptr;
    ui::Label* arLabel = nullptr;
    ui::Edit* ar = nullptr;
    ui::Label* megjegyzesLabel = nullptr;
    ui::Edit* megjegyzes = nullptr;
    ui::Label* hasznalatLabel = nullptr;
    ui::ComboBox* hasznalat = nullptr;
    ui::Label* muzealisLabel = nullptr;
    ui::ComboBox* muzealis = nullptr;
    ui::Label* javaslatLabel = nullptr;
    ui::Button* javaslatButton = nullptr;
    ui::Label* allapotLabel = nullptr;
    ui::Edit* allapot = nullptr;
    ui::Label* allapotDatumLabel = nullptr;
    ui::Edit* allapotDatum = nullptr;
    ui::Label* allapotMegjegyzesLabel = nullptr;
    ui::Edit* allapotMegjegyzes = nullptr;
    ui::Label* provenienciaLabel = nullptr;
    ui::StringGrid* proveniencia = nullptr;
    ui::ComboBox* bejegyzesFajta = nullptr;
    ui::Edit* bejegyzesSzoveg = nullptr;
    ui::Edit* bejegyzesTulajdonos = nullptr;
    ui::Button* bejegyzesButton = nullptr;
    ui::Button* bejegyzesTorlesButton = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void OkButtonClick();
    void fillProvenance();
    void BejegyzesButtonClick();
    void BejegyzesTorlesButtonClick();

    const Purpose m_purpose;
    SaveHandler m_save;
    db::Database* m_database = nullptr;
    std::int32_t m_copy = 0;
    std::vector<rules::Provenance> m_marks;
    QString m_suggestedGround;
};

} // namespace copies
