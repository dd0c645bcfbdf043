#pragma once

#include "app/loadedrecord.h"
#include "db/query.h"
#include "ui/form.h"

#include <cstdint>

namespace ui {
class Button;
class Edit;
class Label;
class ListBox;
class Panel;
} // namespace ui

// The publisher dialog: the book editor shows it modally to pick a publisher.
class TForm3 : public ui::Form {
public:
    TForm3();

    void FormShow();
    void listkiadClick();
    void buttonkeresClick();
    void hozzabuttonClick();
    void modbuttonClick();
    void buttontorolClick();
    void buttonmentClick();
    void buttonmegsemClick();
    void buttonokClick();
    void buttoncancelClick();
    void lathatosag(bool edit); // true: edit mode, false: browse mode

    // The id of the publisher listed at a position, for the book editor to store;
    // fails with "List index out of bounds (<position>)" where no entry is.
    std::int32_t kiadazonAt(int position) const;

    ui::ListBox* listkiad = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Edit* editnev = nullptr;
    ui::Button* hozzabutton = nullptr;
    ui::Button* modbutton = nullptr;
    ui::Button* buttontorol = nullptr;
    ui::Button* buttonment = nullptr;
    ui::Button* buttonmegsem = nullptr;
    ui::Button* buttonok = nullptr;
    ui::Button* buttoncancel = nullptr;
    ui::Edit* editnevk = nullptr;
    ui::Button* buttonkeres = nullptr;
    ui::Label* Label1 = nullptr;
    db::Query altalanosq;
};

namespace UKiadKeres {

extern TForm3* Form3;
extern std::int32_t aktkiadoazon;    // the publisher shown in the dialog's editor
extern bool ujkiado;                 // the prepared statement needs no id
extern std::int32_t valasztottkiado; // the publisher chosen, as a list position; -1 = none or cancelled
// Whether the editor shows the publisher aktkiadoazon names.
extern LoadedRecord publisherInEditor;

void kiadobetolt();
void kiadoadat(std::int32_t n);
void kiadoment(bool torles);

void resetState();

} // namespace UKiadKeres
