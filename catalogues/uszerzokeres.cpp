/*
 * Runs the author dialog: it lists the tszerzo table by name, loads an author into three boxes,
 * searches by name, saves changes, and leaves the chosen id in valasztottszerzo for the book
 * editor. Two queries share the work: keresszerzo_query keeps the list's select, while altalanosq
 * takes the statement of the button pressed, which szerzoment binds and runs. The functions work
 * on the dialog through Form2, which must be set before it is shown. authorInEditor tells whether
 * the boxes and aktszerzoazon belong to the same author.
 */
#include "catalogues/uszerzokeres.h"

#include "catalogues/namelist.h"
#include "app/recordchange.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <algorithm>

namespace {
constexpr int labelFontHeight = 16;
}

// Builds the controls and wires their clicks; the table is first read in FormShow. The tab order
// needs all the controls created before it.
TForm2::TForm2()
    : ui::Form(QStringLiteral("Form2"), ui::FormKind::Dialog)
    , keresszerzo_query(QStringLiteral("keresszerzo_query"))
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Szerző adatai"));
    setOuterBounds({355, 215, 521, 362});
    setSizeable(true);
    onShow([this] { FormShow(); });

    ListBox1 = new ui::ListBox(this, QStringLiteral("ListBox1"), {16, 16, 185, 265});
    ListBox1->onClick([this] { ListBox1Click(); });
    nevedit = new ui::Edit(this, QStringLiteral("nevedit"), {216, 24, 121, 21}, QStringLiteral("Név"));
    KeresButton1 = new ui::Button(this, QStringLiteral("KeresButton1"), {344, 24, 75, 25}, QStringLiteral("Keresés"));
    KeresButton1->onClick([this] { KeresButton1Click(); });
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), {224, 64, 241, 217});

    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), {32, 24, 34, 20}, QStringLiteral("Név:"),
                         labelFontHeight);
    Label2 = new ui::Label(Panel1, QStringLiteral("Label2"), {32, 56, 42, 20}, QStringLiteral("Szül.:"),
                         labelFontHeight);
    Label3 = new ui::Label(Panel1, QStringLiteral("Label3"), {8, 88, 67, 20}, QStringLiteral("Nemzet.:"),
                         labelFontHeight);
    nevedit2 = new ui::Edit(Panel1, QStringLiteral("nevedit2"), {80, 24, 129, 21}, QStringLiteral("Név"));
    szuldatumedit = new ui::Edit(Panel1, QStringLiteral("szuldatumedit"), {80, 56, 129, 21},
                                 QStringLiteral("születési dátum"));
    nemzetedit = new ui::Edit(Panel1, QStringLiteral("nemzetedit"), {80, 88, 129, 21}, QStringLiteral("nemzetísége"));
    hozzaButton = new ui::Button(Panel1, QStringLiteral("hozzaButton"), {0, 128, 75, 25}, QStringLiteral("Hozzáadd"));
    hozzaButton->onClick([this] { hozzaButtonClick(); });
    delbutton = new ui::Button(Panel1, QStringLiteral("delbutton"), {160, 128, 75, 25}, QStringLiteral("Töröl"));
    delbutton->onClick([this] { delbuttonClick(); });
    modbutton = new ui::Button(Panel1, QStringLiteral("modbutton"), {80, 128, 75, 25}, QStringLiteral("Módosit"));
    modbutton->onClick([this] { modbuttonClick(); });
    mentbutton = new ui::Button(Panel1, QStringLiteral("mentbutton"), {48, 168, 75, 25}, QStringLiteral("Ment"));
    mentbutton->onClick([this] { mentbuttonClick(); });
    megsembutton = new ui::Button(Panel1, QStringLiteral("megsembutton"), {128, 168, 75, 25}, QStringLiteral("Mégsem"));
    megsembutton->onClick([this] { megsembuttonClick(); });

    Button2 = new ui::Button(this, QStringLiteral("Button2"), {112, 296, 75, 25}, QStringLiteral("Ok"));
    Button2->onClick([this] { Button2Click(); });
    Button3 = new ui::Button(this, QStringLiteral("Button3"), {232, 296, 75, 25}, QStringLiteral("Mégsem"));
    Button3->onClick([this] { Button3Click(); });
    Button6 = new ui::Button(this, QStringLiteral("Button6"), {424, 24, 75, 25}, QStringLiteral("köv. keresése"));
    Button6->onClick([this] { Button6Click(); });

    // The editor panel takes its turn after "Keresés", its controls in their own order.
    ui::setTabOrder({ListBox1, nevedit, KeresButton1, nevedit2, szuldatumedit, nemzetedit, hozzaButton, delbutton,
                     modbutton, mentbutton, megsembutton, Button2, Button3, Button6});

    // Set once here and not replaced by the buttons, which write only to altalanosq. That is why
    // szerzoadat can load at any time without checking which statement the query holds.
    keresszerzo_query.add(QStringLiteral("Select * from"));
    keresszerzo_query.add(QStringLiteral("tszerzo"));
}

// Adding, changing and deleting are open exactly when saving and cancelling are not. The list and
// the search stay usable in edit mode, so another author can be loaded over the typed texts.
void TForm2::lathatosag(bool edit)
{
    nevedit2->setReadOnly(!edit);
    szuldatumedit->setReadOnly(!edit);
    nemzetedit->setReadOnly(!edit);
    hozzaButton->setEnabled(!edit);
    modbutton->setEnabled(!edit);
    delbutton->setEnabled(!edit);
    mentbutton->setEnabled(edit);
    megsembutton->setEnabled(edit);
}

// The list has to be filled before its first entry can be selected.
void TForm2::FormShow()
{
    lathatosag(false);
    Uszerzokeres::szerzobetolt();
    ListBox1->setItemIndex(0);
}

void TForm2::ListBox1Click()
{
    Uszerzokeres::szerzoadat(ListBox1->itemIndex());
}

void TForm2::KeresButton1Click()
{
    // Puts the selection on top first, so a search that finds nothing leaves it there and not on
    // an earlier hit.
    ListBox1->setItemIndex(0);
    searchFrom(0);
}

void TForm2::Button6Click()
{
    // With nothing selected (after "Ment", or a delete answered No) the scan starts on top.
    searchFrom(std::max(ListBox1->itemIndex(), 0));
}

// A miss still loads an author: with 12 entries selectName gives 12, locateEntry takes the last
// one, at position 11, and the list's selection does not move.
void TForm2::searchFrom(int first)
{
    Uszerzokeres::szerzoadat(selectName(*ListBox1, nevedit->text(), first));
}

void TForm2::hozzaButtonClick()
{
    altalanosq.clear();
    altalanosq.add(QStringLiteral("INSERT INTO tszerzo (nev,szul,nemzetisege) VALUES (:nev,:szul,:nemzetisege)"));
    // The INSERT has no :szerzoazon, and this flag keeps szerzoment from binding one. It also lets
    // "Ment" through without a loaded author.
    Uszerzokeres::ujszerzo = true;
    lathatosag(true);
}

// The statement carries no id yet; szerzoment binds aktszerzoazon at the save. After "Módosit" on
// author 3, a click on author 8 loads that one, and "Ment" then changes author 8.
void TForm2::modbuttonClick()
{
    if (!authorInEditor.require())
        return;
    Uszerzokeres::ujszerzo = false;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Update tszerzo set nev=:nev,"));
    altalanosq.add(QStringLiteral("szul=:szul, nemzetisege=:nemzetisege"));
    altalanosq.add(QStringLiteral("where szerzoazon=:szerzoazon"));
    lathatosag(true);
}

// Deletes by aktszerzoazon, the author in the editor, which can differ from the one selected in
// the list after a search that missed; hence the check that one is loaded.
void TForm2::delbuttonClick()
{
    if (!authorInEditor.require())
        return;
    Uszerzokeres::ujszerzo = false;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Delete from tszerzo where szerzoazon=:szerzoazon"));
    Uszerzokeres::szerzoment(true);
}

void TForm2::mentbuttonClick()
{
    // In edit mode a load that failed part-way leaves texts of two authors in the editor.
    if (!Uszerzokeres::ujszerzo && !authorInEditor.require())
        return;
    // A failure here leaves the method at once, so the dialog stays in edit mode with the texts
    // still in the boxes.
    Uszerzokeres::szerzoment(false);
    lathatosag(false);
    Uszerzokeres::szerzobetolt();
}

// Leaves the boxes as typed and the statement in altalanosq; the next add, change or delete clears
// it before writing its own.
void TForm2::megsembuttonClick()
{
    lathatosag(false);
}

void TForm2::Button2Click()
{
    const int selected = ListBox1->itemIndex();
    // With nothing selected the position is -1, which has no id, so 0 is passed on: szerzoker
    // takes it as no pick and the book keeps its author. An entry whose id is 17 gives 17.
    Uszerzokeres::valasztottszerzo = selected < 0 ? 0 : ListBox1->itemId(selected);
    closeModal(ui::ModalResult::Ok);
}

void TForm2::Button3Click()
{
    // Not the same as no pick: szerzoker answers -1 with an empty name, and the book editor then
    // stores -1 and clears the author's box.
    Uszerzokeres::valasztottszerzo = -1;
    closeModal(ui::ModalResult::Cancel);
}

namespace Uszerzokeres {

TForm2* Form2 = nullptr;
// Holds an author's id, not a list position: -1 is no author, 0 is nothing picked.
std::int32_t valasztottszerzo = 0;
bool ujszerzo = false;

// Rereads the table, so names changed by a save show at once. The refill loses the selection, and
// callers that want one set it afterwards.
void szerzobetolt()
{
    fillNameList(*Form2->ListBox1, Form2->keresszerzo_query, QStringLiteral("nev"), QStringLiteral("szerzoazon"));
}

// Takes a list position, and the row is found again by the id kept with that entry. When there is
// no such row the boxes and aktszerzoazon stay untouched.
void szerzoadat(const std::int32_t& n)
{
    TForm2& form = *Form2;
    db::Query& query = form.keresszerzo_query;
    if (!locateEntry(*form.ListBox1, n, query, QStringLiteral("szerzoazon")))
        return;
    // From here to the call of shown the boxes may mix two authors. If a read fails in between,
    // the mark stays off, and changing or deleting is refused until a load succeeds.
    form.authorInEditor.forget();
    form.nevedit2->setText(query.fieldText(QStringLiteral("nev")));
    form.szuldatumedit->setText(query.fieldText(QStringLiteral("szul")));
    form.nemzetedit->setText(query.fieldText(QStringLiteral("nemzetisege")));
    form.aktszerzoazon = query.fieldInteger(QStringLiteral("szerzoazon"));
    form.authorInEditor.shown();
    query.close();
}

// Expects altalanosq to hold the statement a button prepared and ujszerzo to agree with it. A
// failure while running it skips the refill below.
void szerzoment(bool torles)
{
    TForm2& form = *Form2;
    db::Query& query = form.altalanosq;
    // Serves both the Update and the Delete, which name the row by :szerzoazon.
    if (!ujszerzo)
        query.bindInteger(QStringLiteral("szerzoazon"), form.aktszerzoazon);
    bool deleted = false;
    if (torles) {
        deleted = deleteRecord(query, form.authorInEditor);
    } else {
        query.bindText(QStringLiteral("nev"), form.nevedit2->text());
        query.bindText(QStringLiteral("szul"), form.szuldatumedit->text());
        query.bindText(QStringLiteral("nemzetisege"), form.nemzetedit->text());
        saveRecord(query, ujszerzo, form.authorInEditor);
        // Saved: were the fill below to fail, a second "Ment" must not save it twice.
        form.lathatosag(false);
    }
    szerzobetolt();
    // After a delete the old selection is gone with its row, so the list goes back to the top;
    // after a save, or a delete that was not carried out, this step is skipped.
    if (deleted)
        form.ListBox1->setItemIndex(0);
}

// Drops the pointer only and does not delete the dialog. The loaded author's id and mark are
// members of the form, so there is nothing more to reset here.
void resetState()
{
    Form2 = nullptr;
    valasztottszerzo = 0;
    ujszerzo = false;
}

} // namespace Uszerzokeres
