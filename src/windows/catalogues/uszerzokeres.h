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

// The author dialog: the book editor shows it modally to pick an author.
class TForm2 : public ui::Form {
public:
    TForm2();

    void FormShow();
    void ListBox1Click();
    void KeresButton1Click();
    void Button6Click();
    void hozzaButtonClick();
    void modbuttonClick();
    void delbuttonClick();
    void mentbuttonClick();
    void megsembuttonClick();
    void Button2Click();
    void Button3Click();
    void lathatosag(bool edit); // true: edit mode, false: browse mode

    // Shows the dialog modally and hands back what it was closed with: "Ok" the author
    // selected (nothing when none is), "Mégsem" the author to be emptied, the close
    // box nothing.
    catalogues::Pick pick();
    // The author chosen, as an id; 0 = none selected, -1 = cancelled.
    std::int32_t valasztottszerzo = 0;

    ui::ListBox* ListBox1 = nullptr;
    ui::Edit* nevedit = nullptr;
    ui::Button* KeresButton1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Button* Button2 = nullptr;
    ui::Button* Button3 = nullptr;
    db::Query keresszerzo_query;
    ui::Edit* nevedit2 = nullptr;
    ui::Edit* szuldatumedit = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Edit* nemzetedit = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Button* hozzaButton = nullptr;
    ui::Button* delbutton = nullptr;
    ui::Button* modbutton = nullptr;
    ui::Button* Button6 = nullptr;
    ui::Button* mentbutton = nullptr;
    ui::Button* megsembutton = nullptr;
    db::Query altalanosq;
    // The author panel: it lists on keresszerzo_query and changes on altalanosq.
    std::unique_ptr<records::RecordEditor> editor;

protected:
    // The close box asks about an unsaved edit as "Ok" and "Mégsem" do.
    void closeEvent(QCloseEvent* event) override;

private:
    void searchFrom(int first);
};

namespace Uszerzokeres {

extern TForm2* Form2;

void szerzobetolt();
void szerzoadat(const std::int32_t& n);
void szerzoment(bool torles); // true: delete, false: save

void resetState();

} // namespace Uszerzokeres
