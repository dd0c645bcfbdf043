#pragma once

#include "catalogues/pick.h"
#include "db/query.h"
#include "recordeditor/recordeditor.h"
#include "ui/form.h"

#include <cstdint>
#include <memory>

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

    // Shows the dialog modally and hands back what it was closed with: "Ok" the
    // publisher selected (with none selected, the publisher to be emptied, as
    // "Mégsem"), the close box nothing.
    catalogues::Pick pick();
    // The publisher chosen, as an id; -1 = none selected or cancelled.
    std::int32_t valasztottkiado = 0;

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
    // The publisher panel: it lists, loads and changes on altalanosq alike.
    std::unique_ptr<records::RecordEditor> editor;

protected:
    // The close box asks about an unsaved edit as "Ok" and "Mégsem" do.
    void closeEvent(QCloseEvent* event) override;
};

namespace UKiadKeres {

extern TForm3* Form3;

void kiadobetolt();
void kiadoadat(std::int32_t n);
void kiadoment(bool torles); // true: delete, false: save

void resetState();

} // namespace UKiadKeres
