/*
 * Runs the modal dialog in which a publisher is picked, and in which publishers are added, changed
 * and deleted. The button and list handlers hand the work to one RecordEditor, partly through the
 * UKiadKeres functions, which reach the dialog by the global Form3; that pointer must therefore be
 * set before the dialog is shown. pick() shows the dialog and turns its result and valasztottkiado
 * into the answer, so the closing buttons set that id before they close. Ok, Mégsem and the close
 * box all ask the editor first whether it may be left.
 */
#include "catalogues/ukiadkeres.h"

#include "changelog/recordlog.h"
#include "recordeditor/namelist.h"
#include "rules/publishers.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/widgets.h"

#include <QCloseEvent>

TForm3::TForm3()
    : ui::Form(QStringLiteral("Form3"), ui::FormKind::Dialog)
    , altalanosq(QStringLiteral("altalanosq"))
{
    setCaption(QStringLiteral("Kiadók listája"));
    setOuterBounds({200, 134, 595, 413});
    setSizeable(true);
    setClosesOnEscape(false);
    onShow([this] { FormShow(); });

    listkiad = new ui::ListBox(this, QStringLiteral("listkiad"), {24, 24, 241, 289});
    changelog::addRecordLogEntry(*listkiad, QStringLiteral("kiado"), QStringLiteral("Válasszon kiadót!"));
    listkiad->onClick([this] { listkiadClick(); });
    listkiad->onDoubleClick([this] { buttonokClick(); });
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
    editnevk->onReturn([this] { buttonkeresClick(); });

    // The editor panel takes its turn after the list, its controls in their own order.
    ui::setTabOrder({listkiad, editnev, hozzabutton, modbutton, buttontorol, buttonment, buttonmegsem, buttonok,
                     buttoncancel, editnevk, buttonkeres});

    // Made last because it is handed the controls built above. The handlers use it without a
    // check, so it has to exist before the dialog is shown. The same query object is given for
    // both query arguments.
    editor = std::make_unique<records::RecordEditor>(rules::kiadotabla(),
                                                     records::Controls{listkiad,
                                                                       {{QStringLiteral("kiadnev"), editnev}},
                                                                       {hozzabutton, modbutton, buttontorol},
                                                                       {buttonment, buttonmegsem},
                                                                       records::AfterFill::ModeKept,
                                                                       records::AfterAdd::NewRecordShown},
                                                     altalanosq, altalanosq);
}

void TForm3::lathatosag(bool edit)
{
    editor->setMode(edit ? records::RecordEditor::Mode::Edit : records::RecordEditor::Mode::Browse);
}

void TForm3::FormShow()
{
    // An edit left by the close box is not taken up again.
    editor->dropEdit();
    // The list is filled before a row is chosen, since showAgainOrFirst() needs the current rows
    // to choose from.
    UKiadKeres::kiadobetolt();
    editor->showAgainOrFirst();
}

void TForm3::listkiadClick()
{
    // What is passed is the row in the list, not the publisher's id.
    UKiadKeres::kiadoadat(listkiad->itemIndex());
}

void TForm3::buttonkeresClick()
{
    // No match leaves the list and the panel as they were, so that "Ok" hands back
    // the publisher shown.
    if (!editor->findName(editnevk->text(), 0))
        ui::showNotice(QStringLiteral("Nincs ilyen nevű kiadó!"));
}

void TForm3::hozzabuttonClick()
{
    editor->prepareInsert();
}

void TForm3::modbuttonClick()
{
    editor->prepareChange();
}

void TForm3::buttontorolClick()
{
    // True deletes the publisher shown; false, as in buttonmentClick(), saves the panel.
    UKiadKeres::kiadoment(true);
}

void TForm3::buttonmentClick()
{
    UKiadKeres::kiadoment(false);
}

void TForm3::buttonmegsemClick()
{
    editor->dropEdit();
}

void TForm3::buttonokClick()
{
    // The editor is given the save to run should it be wanted. When it answers false the dialog
    // stays open and valasztottkiado keeps its value.
    if (!editor->mayLeave([] { UKiadKeres::kiadoment(false); }))
        return;
    // The publisher the panel shows, which the list's selection follows.
    valasztottkiado = editor->shownId().value_or(-1);
    // With no publisher shown the id is -1, which pick() reports as Cleared, just as after the
    // outer "Mégsem".
    closeModal(ui::ModalResult::Ok);
}

void TForm3::buttoncancelClick()
{
    if (!editor->mayLeave([] { UKiadKeres::kiadoment(false); }))
        return;
    // The marker for an emptied field, set before closing because pick() reads it as soon as
    // showModal() returns.
    valasztottkiado = -1;
    closeModal(ui::ModalResult::Cancel);
}

catalogues::Pick TForm3::pick()
{
    using Answer = catalogues::Pick::Answer;
    // Neither Ok nor Mégsem closed the dialog. valasztottkiado may then still hold the id of an
    // earlier showing, so it must not be read.
    if (showModal() == ui::ModalResult::None)
        return {};
    if (valasztottkiado == -1)
        return {Answer::Cleared};
    // With publisher 7 shown, Ok gives {Chosen, 7}.
    return {Answer::Chosen, valasztottkiado};
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // The close box asks the same question as the buttons. Ignoring the event keeps the window
    // open, and the return keeps the base class from handling a close that was refused.
    if (!editor->mayLeave([] { UKiadKeres::kiadoment(false); })) {
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

namespace UKiadKeres {

// The functions below use this pointer without testing it, so it must point to a living dialog
// whenever one of its handlers can run.
TForm3* Form3 = nullptr;

void kiadobetolt()
{
    Form3->editor->fillList();
}

void kiadoadat(std::int32_t n)
{
    // n counts rows of the list as fillList() last filled it, so it is valid only until the next
    // fill.
    Form3->editor->loadAt(n);
}

void kiadoment(bool torles)
{
    if (torles)
        Form3->editor->deleteShown();
    else
        Form3->editor->save();
}

void resetState()
{
    // Only forgets the dialog and does not delete it; whoever made it still has to. The functions
    // above may not be called again until Form3 is set anew.
    Form3 = nullptr;
}

} // namespace UKiadKeres
