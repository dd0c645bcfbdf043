/*
 * Runs the publisher dialog: it lists the kiado table by name, loads the picked row into an edit
 * box, adds, renames or deletes publishers, and leaves the choice in valasztottkiado. One query,
 * altalanosq, serves both the list and the changes: a button puts its statement there, kiadoment
 * binds and runs it, and kiadobetolt puts the list's select back. The functions reach the dialog
 * through Form3, which must point to it before it is shown.
 */
#include "catalogues/ukiadkeres.h"

#include "catalogues/namelist.h"
#include "app/recordchange.h"
#include "core/failure.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

namespace {

// kiadobetolt and requireListSelect share this one text because the check compares it whole: a
// select spelled differently in one of them would block each load.
const QString listSelect = QStringLiteral("Select * from kiado");

// The editor loads through the statement altalanosq holds, which after "Hozzáadd",
// "Módosít" or a failed save or delete is that change: it must never run from a click.
// One still without its values fails as opening it would, before anything runs.
void requireListSelect(const db::Query& query)
{
    if (query.text() == listSelect)
        return;
    // Right after "Hozzáadd" the :kiadnev parameter has no value, so the click fails here; with
    // its values bound the statement gets past this and the throw below stops it.
    query.requireValues();
    throw Failure(query.name() + QStringLiteral(": Error creating cursor handle"));
}

} // namespace

// Only builds the controls and wires their clicks; the database is first read in FormShow. The tab
// order takes the pointers themselves, so it has to come after the last control is created.
TForm3::TForm3()
    : ui::Form(QStringLiteral("Form3"), ui::FormKind::Dialog)
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Kiadók listája"));
    setOuterBounds({200, 134, 595, 413});
    setSizeable(true);
    onShow([this] { FormShow(); });

    listkiad = new ui::ListBox(this, QStringLiteral("listkiad"), {24, 24, 241, 289});
    listkiad->onClick([this] { listkiadClick(); });
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), {288, 80, 281, 233});

    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), {48, 56, 59, 13}, QStringLiteral("Kiadó Neve:"));
    editnev = new ui::Edit(Panel1, QStringLiteral("editnev"), {120, 56, 121, 21}, QString());
    hozzabutton = new ui::Button(Panel1, QStringLiteral("hozzabutton"), {16, 112, 75, 25}, QStringLiteral("Hozzáadd"));
    hozzabutton->onClick([this] { hozzabuttonClick(); });
    modbutton = new ui::Button(Panel1, QStringLiteral("modbutton"), {96, 112, 75, 25}, QStringLiteral("Módosít"));
    modbutton->onClick([this] { modbuttonClick(); });
    buttontorol = new ui::Button(Panel1, QStringLiteral("buttontorol"), {176, 112, 75, 25}, QStringLiteral("Töröl"));
    buttontorol->onClick([this] { buttontorolClick(); });
    buttonment = new ui::Button(Panel1, QStringLiteral("buttonment"), {56, 160, 75, 25}, QStringLiteral("Ment"));
    buttonment->onClick([this] { buttonmentClick(); });
    buttonmegsem = new ui::Button(Panel1, QStringLiteral("buttonmegsem"), {144, 160, 75, 25}, QStringLiteral("Mégsem"));
    buttonmegsem->onClick([this] { buttonmegsemClick(); });

    buttonok = new ui::Button(this, QStringLiteral("buttonok"), {192, 336, 75, 25}, QStringLiteral("Ok"));
    buttonok->onClick([this] { buttonokClick(); });
    buttoncancel = new ui::Button(this, QStringLiteral("buttoncancel"), {288, 336, 75, 25}, QStringLiteral("Mégsem"));
    buttoncancel->onClick([this] { buttoncancelClick(); });
    editnevk = new ui::Edit(this, QStringLiteral("editnevk"), {320, 32, 121, 21}, QString());
    buttonkeres = new ui::Button(this, QStringLiteral("buttonkeres"), {464, 32, 75, 25}, QStringLiteral("Keres"));
    buttonkeres->onClick([this] { buttonkeresClick(); });

    // The editor panel takes its turn after the list, its controls in their own order.
    ui::setTabOrder({listkiad, editnev, hozzabutton, modbutton, buttontorol, buttonment, buttonmegsem, buttonok,
                     buttoncancel, editnevk, buttonkeres});
}

// The two button groups are exact opposites, so a change cannot be started while another is being
// edited. The list stays enabled in both modes; a click on it during an edit is stopped by
// requireListSelect.
void TForm3::lathatosag(bool edit)
{
    editnev->setReadOnly(!edit);
    hozzabutton->setEnabled(!edit);
    modbutton->setEnabled(!edit);
    buttontorol->setEnabled(!edit);
    buttonment->setEnabled(edit);
    buttonmegsem->setEnabled(edit);
}

// The fill comes before the load for two reasons: the first entry exists only after it, and it
// replaces a change statement left in altalanosq from an earlier showing, which kiadoadat would
// refuse.
void TForm3::FormShow()
{
    lathatosag(false);
    UKiadKeres::kiadobetolt();
    listkiad->setItemIndex(0);
    UKiadKeres::kiadoadat(0);
}

void TForm3::listkiadClick()
{
    UKiadKeres::kiadoadat(listkiad->itemIndex());
}

// A name that is not found still loads an entry: with 5 publishers selectName gives position 5,
// which locateEntry takes as the last one, while the selection stays on the first.
void TForm3::buttonkeresClick()
{
    listkiad->setItemIndex(0);
    UKiadKeres::kiadoadat(selectName(*listkiad, editnevk->text(), 0));
}

void TForm3::hozzabuttonClick()
{
    altalanosq.clear();
    altalanosq.add(QStringLiteral("INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"));
    // Tells kiadoment to bind no kiadazon, since the INSERT has no such parameter.
    UKiadKeres::ujkiado = true;
    lathatosag(true);
}

void TForm3::modbuttonClick()
{
    // Checked before anything is touched, so a refused click leaves the statement, the flag and
    // the mode as they were.
    if (!UKiadKeres::publisherInEditor.require())
        return;
    UKiadKeres::ujkiado = false;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Update kiado set kiadnev=:kiadnev"));
    altalanosq.add(QStringLiteral("where kiadazon=:kiadazon"));
    lathatosag(true);
}

// Needs no edit mode: the statement is prepared and run in the same click, for the publisher
// aktkiadoazon names, not for the list's selection.
void TForm3::buttontorolClick()
{
    if (!UKiadKeres::publisherInEditor.require())
        return;
    UKiadKeres::ujkiado = false;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Delete from kiado where kiadazon=:kiadazon"));
    UKiadKeres::kiadoment(true);
}

void TForm3::buttonmentClick()
{
    // When the save throws, the lines below are skipped and the dialog stays in edit mode with the
    // typed name.
    UKiadKeres::kiadoment(false);
    lathatosag(false);
    UKiadKeres::kiadobetolt();
    lathatosag(false);
}

// Only the mode changes: the typed text stays in the box and the prepared statement stays in
// altalanosq until the next fill.
void TForm3::buttonmegsemClick()
{
    lathatosag(false);
}

void TForm3::buttonokClick()
{
    UKiadKeres::valasztottkiado = listkiad->itemIndex();
    closeModal(ui::ModalResult::Ok);
}

void TForm3::buttoncancelClick()
{
    // The book editor takes -1 as no publisher: it sets konyvkiado to 0 and empties its box. A
    // modal result of None is what leaves the book's publisher alone.
    UKiadKeres::valasztottkiado = -1;
    closeModal(ui::ModalResult::Cancel);
}

std::int32_t TForm3::kiadazonAt(int position) const
{
    return listkiad->itemId(position);
}

namespace UKiadKeres {

TForm3* Form3 = nullptr;
std::int32_t aktkiadoazon = 0;
bool ujkiado = false;
std::int32_t valasztottkiado = 0;
LoadedRecord publisherInEditor;

// Besides refilling the list, this makes loading possible again after a change, because it puts
// the select back into altalanosq.
void kiadobetolt()
{
    db::Query& query = Form3->altalanosq;
    query.clear();
    query.add(listSelect);
    fillNameList(*Form3->listkiad, query, QStringLiteral("kiadnev"), QStringLiteral("kiadazon"));
}

// Takes a list position, not an id. With an empty list or a row deleted meanwhile it returns
// early, and the editor keeps its former text and id.
void kiadoadat(std::int32_t n)
{
    TForm3& form = *Form3;
    db::Query& query = form.altalanosq;
    requireListSelect(query);
    if (!locateEntry(*form.listkiad, n, query, QStringLiteral("kiadazon")))
        return;
    // Forgotten before the first write and marked as shown only after the last: were reading the
    // id to fail, the box could name publisher 7 while aktkiadoazon still held 3, and a save would
    // rename the wrong one.
    publisherInEditor.forget();
    form.editnev->setText(query.fieldText(QStringLiteral("kiadnev")));
    aktkiadoazon = query.fieldInteger(QStringLiteral("kiadazon"));
    publisherInEditor.shown();
    query.close();
}

// Runs the statement a button has just prepared; ujkiado must match it, as it decides whether an
// id is bound.
void kiadoment(bool torles)
{
    db::Query& query = Form3->altalanosq;
    if (!ujkiado)
        query.bindInteger(QStringLiteral("kiadazon"), aktkiadoazon);
    bool deleted = false;
    if (torles) {
        deleted = deleteRecord(query, publisherInEditor);
    } else {
        query.bindText(QStringLiteral("kiadnev"), Form3->editnev->text());
        saveRecord(query, ujkiado, publisherInEditor);
        // Saved: were the fill below to fail, a second "Ment" must not save it twice.
        Form3->lathatosag(false);
    }
    // Runs even when nothing was deleted, since altalanosq still holds the Delete and the next
    // click needs the select.
    kiadobetolt();
    if (deleted)
        Form3->listkiad->setItemIndex(0);
}

// Forgets the dialog without deleting it; its lifetime is managed elsewhere.
void resetState()
{
    Form3 = nullptr;
    aktkiadoazon = 0;
    ujkiado = false;
    valasztottkiado = 0;
    publisherInEditor = LoadedRecord();
}

} // namespace UKiadKeres
