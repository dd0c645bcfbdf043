/*
 * Lets the user search, pick, add, change and delete authors in a modal dialog. The constructor
 * creates the controls and hands the list, the fields, the buttons and both queries to one
 * RecordEditor, which the click handlers drive, partly through the free functions of Uszerzokeres.
 * Those functions reach the dialog through the global Form2, so it has to point at the living
 * dialog before the dialog is shown or clicked. "Ok" and "Mégsem" leave their outcome in
 * valasztottszerzo, and pick() turns it into an answer once the modal loop has ended.
 */
#include "catalogues/uszerzokeres.h"

#include "changelog/recordlog.h"
#include "recordeditor/namelist.h"
#include "rules/authors.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <QCloseEvent>

#include <algorithm>

namespace {
constexpr int labelFontHeight = 16;
}

TForm2::TForm2()
    : ui::Form(QStringLiteral("Form2"), ui::FormKind::Dialog)
    , keresszerzo_query(QStringLiteral("keresszerzo_query"))
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Szerző adatai"));
    setOuterBounds({355, 215, 521, 362});
    setSizeable(true);
    setClosesOnEscape(false);
    onShow([this] { FormShow(); });

    ListBox1 = new ui::ListBox(this, QStringLiteral("ListBox1"), {16, 16, 185, 265});
    changelog::addRecordLogEntry(*ListBox1, QStringLiteral("tszerzo"), QStringLiteral("Válasszon szerzőt!"));
    ListBox1->onClick([this] { ListBox1Click(); });
    // A double click goes the way of "Ok", the question about an unsaved edit included.
    ListBox1->onDoubleClick([this] { Button2Click(); });
    nevedit = new ui::Edit(this, QStringLiteral("nevedit"), {216, 24, 121, 21}, QString());
    // Greyed, so that a search never looks for the word itself.
    nevedit->setPlaceholderText(QStringLiteral("Név"));
    KeresButton1 = new ui::Button(this, QStringLiteral("KeresButton1"), {344, 24, 75, 25}, QStringLiteral("Keresés"));
    KeresButton1->onClick([this] { KeresButton1Click(); });
    nevedit->onReturn([this] { KeresButton1Click(); });
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), {224, 64, 241, 217});

    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), {32, 24, 34, 20}, QStringLiteral("Név:"), labelFontHeight);
    Label2 =
        new ui::Label(Panel1, QStringLiteral("Label2"), {32, 56, 42, 20}, QStringLiteral("Szül.:"), labelFontHeight);
    Label3 =
        new ui::Label(Panel1, QStringLiteral("Label3"), {8, 88, 67, 20}, QStringLiteral("Nemzet.:"), labelFontHeight);
    // Their initial texts show greyed, from the editor's fields below.
    nevedit2 = new ui::Edit(Panel1, QStringLiteral("nevedit2"), {80, 24, 129, 21}, QString());
    szuldatumedit = new ui::Edit(Panel1, QStringLiteral("szuldatumedit"), {80, 56, 129, 21}, QString());
    nemzetedit = new ui::Edit(Panel1, QStringLiteral("nemzetedit"), {80, 88, 129, 21}, QString());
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

    // The list statement is put on the query here, before the first fillList() can run it.
    records::setStatement(keresszerzo_query, rules::szerzotabla().list);
    // Built last, as it takes the controls created above. The buttons go by position: add, change,
    // delete, then save and cancel, so modbutton stands before delbutton here, unlike in the tab
    // order.
    editor = std::make_unique<records::RecordEditor>(
        rules::szerzotabla(),
        records::Controls{ListBox1,
                          {{QStringLiteral("nev"), nevedit2, QStringLiteral("Név")},
                           {QStringLiteral("szul"), szuldatumedit, QStringLiteral("születési dátum")},
                           {QStringLiteral("nemzetisege"), nemzetedit, QStringLiteral("nemzetísége")}},
                          {hozzaButton, modbutton, delbutton},
                          {mentbutton, megsembutton},
                          records::AfterFill::ModeKept,
                          records::AfterAdd::NewRecordShown},
        keresszerzo_query, altalanosq);
}

void TForm2::lathatosag(bool edit)
{
    editor->setMode(edit ? records::RecordEditor::Mode::Edit : records::RecordEditor::Mode::Browse);
}

void TForm2::FormShow()
{
    // An edit left by the close box is not taken up again.
    editor->dropEdit();
    // Refilled at each showing, so that authors stored since the last one are listed; only then is
    // there a row for the editor to show.
    Uszerzokeres::szerzobetolt();
    editor->showAgainOrFirst();
}

void TForm2::ListBox1Click()
{
    // What is passed is the row in the list, not an author's id; the editor finds the record by
    // it.
    Uszerzokeres::szerzoadat(ListBox1->itemIndex());
}

void TForm2::KeresButton1Click()
{
    searchFrom(0);
}

void TForm2::Button6Click()
{
    // With nothing selected (after "Ment", or a delete answered No) the scan starts on top.
    searchFrom(std::max(ListBox1->itemIndex(), 0));
}

// The search button, Return in nevedit and Button6 all end here; first is the list row handed to
// the editor as the start of the scan.
void TForm2::searchFrom(int first)
{
    // No match leaves the list and the panel as they were, so that "Ok" hands back
    // the author shown.
    if (!editor->findName(nevedit->text(), first))
        ui::showNotice(QStringLiteral("Nincs ilyen nevű szerző!"));
}

void TForm2::hozzaButtonClick()
{
    editor->prepareInsert();
}

void TForm2::modbuttonClick()
{
    editor->prepareChange();
}

void TForm2::delbuttonClick()
{
    Uszerzokeres::szerzoment(true);
}

void TForm2::mentbuttonClick()
{
    Uszerzokeres::szerzoment(false);
}

void TForm2::megsembuttonClick()
{
    // Drops only the edit in the panel; the dialog stays open, unlike with Button3.
    editor->dropEdit();
}

void TForm2::Button2Click()
{
    // False keeps the dialog open and valasztottszerzo as it was. The id is read only after this
    // call, since a save made in it may change which author is shown.
    if (!editor->mayLeave([] { Uszerzokeres::szerzoment(false); }))
        return;
    // The author the panel shows, which the list's selection follows.
    valasztottszerzo = editor->shownId().value_or(0);
    closeModal(ui::ModalResult::Ok);
}

void TForm2::Button3Click()
{
    if (!editor->mayLeave([] { Uszerzokeres::szerzoment(false); }))
        return;
    // Tells pick() to answer Cleared, which the caller can tell from the empty answer of the close
    // box.
    valasztottszerzo = -1;
    closeModal(ui::ModalResult::Cancel);
}

catalogues::Pick TForm2::pick()
{
    using Answer = catalogues::Pick::Answer;
    // The close box is tested first, because valasztottszerzo keeps its value between showings:
    // after an "Ok" on author 12, a later showing left by the close box still finds 12 here and
    // must answer nothing.
    if (showModal() == ui::ModalResult::None || valasztottszerzo == 0)
        return {};
    if (valasztottszerzo == -1)
        return {Answer::Cleared};
    // With author 12 shown at "Ok" this gives Chosen and 12; with none shown the 0 has already
    // returned an empty answer above.
    return {Answer::Chosen, valasztottszerzo};
}

void TForm2::closeEvent(QCloseEvent* event)
{
    if (!editor->mayLeave([] { Uszerzokeres::szerzoment(false); })) {
        // An ignored close event leaves the window open with the edit still in the panel.
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

namespace Uszerzokeres {

// Has to be set before the functions below are called, resetState() apart, as they go straight
// through it.
TForm2* Form2 = nullptr;

void szerzobetolt()
{
    Form2->editor->fillList();
}

void szerzoadat(const std::int32_t& n)
{
    Form2->editor->loadAt(n);
}

// Delete and save share this entry; the questions about an unsaved edit call it with false to
// save.
void szerzoment(bool torles)
{
    if (torles)
        Form2->editor->deleteShown();
    else
        Form2->editor->save();
}

void resetState()
{
    // Only forgets the pointer; the dialog is not deleted here.
    Form2 = nullptr;
}

} // namespace Uszerzokeres
