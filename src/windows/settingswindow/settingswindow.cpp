/*
 * Shows the library's general settings in a modal form, filled from the stored values on
 * construction and written back when OK is accepted. Two helpers build the labelled boxes at fixed
 * coordinates. okButtonClick describes each number box as a WholeNumberSetting, checks them
 * through acceptedNumber, then has the label sheet judged as a whole, and stores the settings
 * after both steps have passed. The catalogue and e-mail buttons open windows that store their
 * settings on their own OK, whatever becomes of this one.
 */
#include "settingswindow/settingswindow.h"

#include "settings/labelsheet.h"
#include "settings/usersettings.h"
#include "settingswindow/catalogtargetswindow.h"
#include "settingswindow/mailsettingswindow.h"
#include "settingswindow/settingsrules.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QCheckBox>

#include <array>
#include <tuple>
#include <utility>

namespace {

// The label names its box's access key, which moves the focus into the box.
ui::Edit* labelledEdit(ui::Form* form, ui::Label*& label, const QString& name, ui::Bounds labelBounds,
                       const QString& caption, ui::Bounds editBounds, const QString& text)
{
    // The label comes back through the reference parameter, which lets the constructor set a label
    // member and a box member in one call. The form is the parent of both and so owns them.
    label = new ui::Label(form, name + QStringLiteral("Label"), labelBounds, caption);
    auto* edit = new ui::Edit(form, name, editBounds, text);
    label->setBuddy(edit);
    return edit;
}

// A label and the two boxes of one pair of the label sheet's numbers.
std::pair<ui::Edit*, ui::Edit*> labelledPair(ui::Form* form, ui::Label*& label, const QString& first,
                                             const QString& second, int top, const QString& caption,
                                             std::pair<int, int> values)
{
    // The label sits 4 lower than the box so that their texts line up: for top 176 the label
    // starts at 180 and both boxes at 176. The label's object name is made from the first box's
    // name, not from the label member's.
    ui::Edit* firstEdit = labelledEdit(form, label, first, {8, top + 4, 200, 17}, caption, {212, top, 40, 21},
                                       QString::number(values.first));
    // The second box has no label of its own, so the caption's access key leads to the first box
    // and Tab goes on to this one.
    auto* secondEdit = new ui::Edit(form, second, {260, top, 40, 21}, QString::number(values.second));
    return {firstEdit, secondEdit};
}

} // namespace

// Reads each setting once to fill its control and writes none, so Cancel needs only to close the
// window.
SettingsWindow::SettingsWindow()
    : ui::Form(QStringLiteral("BeallitasokForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("Beállítások"));
    setOuterBounds({180, 160, 480, 532});
    setSizeable(true);

    // No layout is used here: positions are fixed, and resizing the window does not move the
    // controls. The rows down to felretetel are 28 apart (8, 36, 64 and so on to 372), so a new
    // row means shifting each one below it, the buttons and the window's height.
    kolcsido = labelledEdit(this, kolcsidoLabel, QStringLiteral("kolcsido"), {8, 12, 200, 17},
                            QStringLiteral("&Kölcsönzési idő (nap):"), {212, 8, 57, 21}, QString::number(loanPeriod()));
    legfeljebb = labelledEdit(this, legfeljebbLabel, QStringLiteral("legfeljebb"), {8, 40, 200, 17},
                              QStringLiteral("&Legfeljebb ennyi könyv egy tagnál:"), {212, 36, 57, 21},
                              QString::number(loanLimit()));
    // The name and the address are free text: okButtonClick stores them without a check, unlike
    // the number boxes.
    konyvtarnev = labelledEdit(this, konyvtarnevLabel, QStringLiteral("konyvtarnev"), {8, 68, 200, 17},
                               QStringLiteral("A könyvtár &neve:"), {212, 64, 248, 21}, libraryName());
    konyvtarcim = labelledEdit(this, konyvtarcimLabel, QStringLiteral("konyvtarcim"), {8, 96, 200, 17},
                               QStringLiteral("A könyvtár &címe:"), {212, 92, 248, 21}, libraryAddress());
    napimentes = labelledEdit(this, napimentesLabel, QStringLiteral("napimentes"), {8, 124, 200, 17},
                              QStringLiteral("Megőrzött &napi mentések:"), {212, 120, 57, 21},
                              QString::number(keptDailyBackups()));
    havimentes = labelledEdit(this, havimentesLabel, QStringLiteral("havimentes"), {8, 152, 200, 17},
                              QStringLiteral("Megőrzött &havi mentések:"), {212, 148, 57, 21},
                              QString::number(keptMonthlyBackups()));

    // Read once, so that the eight numbers shown below come from the same sheet.
    const LabelSheet sheet = labelSheet();
    // std::tie assigns the returned pair to the two members, first box to first member. The names,
    // the members and the values have to be listed in the same order, because a swap would compile
    // and show a number in the wrong box.
    std::tie(cimkeoszlop, cimkesor) =
        labelledPair(this, cimkeivLabel, QStringLiteral("cimkeoszlop"), QStringLiteral("cimkesor"), 176,
                     QStringLiteral("Címkeí&v: oszlop × sor:"), {sheet.columns, sheet.rows});
    std::tie(cimkeszel, cimkemag) =
        labelledPair(this, cimkemeretLabel, QStringLiteral("cimkeszel"), QStringLiteral("cimkemag"), 204,
                     QStringLiteral("Címke szélesség × magasság (mm):"), {sheet.labelWidth, sheet.labelHeight});
    // This pair runs top then left, so the vertical number comes first, whereas the columns,
    // widths and column gaps come first in the other pairs.
    std::tie(cimkefelso, cimkebal) =
        labelledPair(this, cimkemargoLabel, QStringLiteral("cimkefelso"), QStringLiteral("cimkebal"), 232,
                     QStringLiteral("Ív margója felül, balra (mm):"), {sheet.topMargin, sheet.leftMargin});
    std::tie(cimkeoszlopkoz, cimkesorkoz) =
        labelledPair(this, cimkekozLabel, QStringLiteral("cimkeoszlopkoz"), QStringLiteral("cimkesorkoz"), 260,
                     QStringLiteral("Címkék köze oszlop, sor (mm):"), {sheet.columnGap, sheet.rowGap});

    // A check box has no invalid state, so it takes no part in the number checks and is read
    // directly when the settings are stored.
    lejartTiltas = new QCheckBox(QStringLiteral("Lejárt könyvvel rendelkező &tagnak nem kölcsönöz"), this);
    ui::place(*lejartTiltas, QStringLiteral("lejartTiltas"), {8, 288, 452, 21});
    lejartTiltas->setChecked(refusesMembersWithOverdue());
    hosszabbitasok = labelledEdit(this, hosszabbitasokLabel, QStringLiteral("hosszabbitasok"), {8, 320, 200, 17},
                                  QStringLiteral("Legfeljebb ennyi &hosszabbítás:"), {212, 316, 57, 21},
                                  QString::number(extensionLimit()));
    // The box holds days of lateness, and 0 stands for no limit, as the refusal text in
    // okButtonClick says.
    hosszabbitasKeses = labelledEdit(this, hosszabbitasKesesLabel, QStringLiteral("hosszabbitasKeses"),
                                     {8, 348, 200, 17}, QStringLiteral("Hosszabbítás legfeljebb ennyi nap &késésig:"),
                                     {212, 344, 57, 21}, QString::number(extensionOverdueLimit()));
    felretetel = labelledEdit(this, felretetelLabel, QStringLiteral("felretetel"), {8, 376, 200, 17},
                              QStringLiteral("Félretett példány &átvehető (nap):"), {212, 372, 57, 21},
                              QString::number(pickupDays()));

    // The members' data: the box stands for the N of the setting's name.
    anonimizalas = labelledEdit(this, anonimizalasLabel, QStringLiteral("anonimizalas"), {8, 408, 200, 17},
                                QStringLiteral("Kölcsönzési előzmények an&onimizálása"), {212, 404, 57, 21},
                                QString::number(historyAnonymisationDays()));
    // Finishes the sentence that the label on the left begins, with the box between them. It
    // starts at 276, just right of the box, which ends at 212 + 57 = 269, and has no buddy because
    // the first label already leads to the box.
    anonimizalasUtanLabel = new ui::Label(this, QStringLiteral("anonimizalasUtanLabel"), {276, 408, 184, 17},
                                          QStringLiteral("nap után (0: soha)"));
    lejartTagsag = labelledEdit(this, lejartTagsagLabel, QStringLiteral("lejartTagsag"), {8, 436, 200, 17},
                                QStringLiteral("Le&járt tagságok: lejárt legalább"), {212, 432, 57, 21},
                                QString::number(expiredMembershipMonths()));
    // Completes the caption after the box in the same way as in the row above.
    lejartTagsagUtanLabel =
        new ui::Label(this, QStringLiteral("lejartTagsagUtanLabel"), {276, 436, 184, 17}, QStringLiteral("hónapja"));

    // The catalogue servers keep a list and a window of their own, kept by its own "OK".
    katalogusokButton =
        new ui::Button(this, QStringLiteral("katalogusokButton"), {8, 464, 120, 25}, QStringLiteral("Katalógus&ok…"));
    // The result is ignored: a list accepted there is already stored, and cancelling this window
    // afterwards does not take it back.
    katalogusokButton->onClick([this] { showCatalogTargets(this); });
    okButton = new ui::Button(this, QStringLiteral("okButton"), {304, 464, 75, 25}, QStringLiteral("OK"));
    okButton->setDefault(true);
    okButton->onClick([this] { okButtonClick(); });
    // A plain window has no default button of its own: Enter in any box is "OK".
    for (ui::Edit* edit : findChildren<ui::Edit*>())
        edit->onReturn([this] { okButtonClick(); });
    // An edit box created from here on would miss the Enter handler, since findChildren returned
    // just the boxes that existed at that moment.
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {385, 464, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });
    emailButton = new ui::Button(this, QStringLiteral("emailButton"), {136, 464, 110, 25}, QStringLiteral("E-&mail…"));
    // As with the catalogues, what the mail window stores on its OK stays stored even if this
    // window is cancelled.
    emailButton->onClick([this] { showMailSettings(this); });

    // Given explicitly because the order of creation differs from the order on screen: emailButton
    // is made last but stands between katalogusokButton and okButton. A new control needs a place
    // in this list too.
    ui::setTabOrder({kolcsido,       legfeljebb,   konyvtarnev,       konyvtarcim,    napimentes,        havimentes,
                     cimkeoszlop,    cimkesor,     cimkeszel,         cimkemag,       cimkefelso,        cimkebal,
                     cimkeoszlopkoz, cimkesorkoz,  lejartTiltas,      hosszabbitasok, hosszabbitasKeses, felretetel,
                     anonimizalas,   lejartTagsag, katalogusokButton, emailButton,    okButton,          megsemButton});
}

// Works in three steps: describe every number box, refuse the first bad one, then store. Storing
// comes after the last possible refusal, so a refused form leaves the settings as they were. The
// window stays open on a refusal and closes only at the end.
void SettingsWindow::okButtonClick()
{
    // Each description copies the box's text at this moment together with its inclusive bounds and
    // the words that refusal uses, so checking and storing below work from the same text.
    const WholeNumberSetting period{kolcsido->text(), shortestLoanPeriod, longestLoanPeriod,
                                    QStringLiteral("A kölcsönzési idő"), QStringLiteral("nap")};
    // The lower bound is 0 here, not 1, because 0 is a real choice meaning no limit; the setting's
    // name says so in the refusal.
    const WholeNumberSetting limit{legfeljebb->text(), 0, largestLoanLimit,
                                   QStringLiteral("Az egy tagnál lévő könyvek legnagyobb száma (0: nincs korlát)"),
                                   QStringLiteral("könyv")};
    const WholeNumberSetting daily{napimentes->text(), 0, mostDailyBackups,
                                   QStringLiteral("A megőrzött napi mentések száma"), QStringLiteral("mentés")};
    const WholeNumberSetting monthly{havimentes->text(), 0, mostMonthlyBackups,
                                     QStringLiteral("A megőrzött havi mentések száma"), QStringLiteral("mentés")};
    // The sheet's sizes, margins and gaps share the unit, so this fills it in and leaves the
    // bounds and the name to each call.
    const auto millimetres = [](ui::Edit* edit, int lowest, int highest, const QString& name) {
        return WholeNumberSetting{edit->text(), lowest, highest, name, QStringLiteral("mm")};
    };
    // At least one column and one row are required, while the margins and gaps below may be 0.
    const WholeNumberSetting columns{cimkeoszlop->text(), 1, mostLabelColumns,
                                     QStringLiteral("A címkeív oszlopainak száma"), QStringLiteral("oszlop")};
    const WholeNumberSetting rows{cimkesor->text(), 1, mostLabelRows, QStringLiteral("A címkeív sorainak száma"),
                                  QStringLiteral("sor")};
    const WholeNumberSetting width =
        millimetres(cimkeszel, smallestLabelWidth, sheetWidth, QStringLiteral("A címke szélessége"));
    const WholeNumberSetting height =
        millimetres(cimkemag, smallestLabelHeight, sheetHeight, QStringLiteral("A címke magassága"));
    // Vertical measures are bounded by sheetHeight and horizontal ones by sheetWidth. Each bound
    // looks at one number alone; whether they fit together is judged later by sheetOverflow.
    const WholeNumberSetting top = millimetres(cimkefelso, 0, sheetHeight, QStringLiteral("A címkeív felső margója"));
    const WholeNumberSetting left = millimetres(cimkebal, 0, sheetWidth, QStringLiteral("A címkeív bal margója"));
    const WholeNumberSetting columnGap =
        millimetres(cimkeoszlopkoz, 0, sheetWidth, QStringLiteral("A címkeoszlopok köze"));
    const WholeNumberSetting rowGap = millimetres(cimkesorkoz, 0, sheetHeight, QStringLiteral("A címkesorok köze"));
    const WholeNumberSetting extensions{hosszabbitasok->text(), 0, mostExtensionLimit,
                                        QStringLiteral("A hosszabbítások legnagyobb száma (0: nincs korlát)"),
                                        QStringLiteral("hosszabbítás")};
    // The upper bound is borrowed from the loan period, so raising longestLoanPeriod also widens
    // what is accepted here.
    const WholeNumberSetting extensionOverdue{hosszabbitasKeses->text(), 0, longestLoanPeriod,
                                              QStringLiteral("A hosszabbítható késés (0: nincs korlát)"),
                                              QStringLiteral("nap")};
    const WholeNumberSetting pickup{felretetel->text(), shortestPickupDays, longestPickupDays,
                                    QStringLiteral("A félretett példány átvételének ideje"), QStringLiteral("nap")};
    // 0 is accepted and means that the history is never anonymised.
    const WholeNumberSetting historyDays{anonimizalas->text(), 0, longestHistoryDays,
                                         QStringLiteral("A kölcsönzési előzmények anonimizálása (0: soha)"),
                                         QStringLiteral("nap")};
    const WholeNumberSetting expiredMonths{lejartTagsag->text(), 0, mostExpiredMembershipMonths,
                                           QStringLiteral("A lejárt tagságok listájának késleltetése"),
                                           QStringLiteral("hónap")};
    // Checked all before any is kept, so a refusal keeps nothing half-way.
    const std::array<std::pair<const WholeNumberSetting*, ui::Edit*>, 17> numbers{
        {{&period, kolcsido},
         {&limit, legfeljebb},
         {&daily, napimentes},
         {&monthly, havimentes},
         {&columns, cimkeoszlop},
         {&rows, cimkesor},
         {&width, cimkeszel},
         {&height, cimkemag},
         {&top, cimkefelso},
         {&left, cimkebal},
         {&columnGap, cimkeoszlopkoz},
         {&rowGap, cimkesorkoz},
         {&extensions, hosszabbitasok},
         {&extensionOverdue, hosszabbitasKeses},
         {&pickup, felretetel},
         {&historyDays, anonimizalas},
         {&expiredMonths, lejartTagsag}}};
    // Goes through the boxes in the order of the table and stops at the first refusal, so with
    // "abc" in both kolcsido and cimkesor the user hears of kolcsido first. The table's size is
    // written out: with fewer rows than 17 the remaining pairs would hold null pointers, which
    // this loop would dereference.
    for (const auto& [setting, edit] : numbers) {
        if (!acceptedNumber(*setting)) {
            edit->setFocus();
            edit->selectAll();
            ui::showNotice(refusal(*setting));
            return;
        }
    }
    // Each optional holds a value because the loop has returned otherwise. The sheet is filled by
    // position with eight whole numbers, so their order matters and the compiler would not notice
    // a swap.
    const LabelSheet sheet{*acceptedNumber(columns),   *acceptedNumber(rows),  *acceptedNumber(width),
                           *acceptedNumber(height),    *acceptedNumber(top),   *acceptedNumber(left),
                           *acceptedNumber(columnGap), *acceptedNumber(rowGap)};
    // Numbers that each lie within their own bounds can still make a sheet that does not fit, so
    // the eight are judged together here. An empty text means there is nothing to refuse. The
    // focus goes to the columns box, the first of the group, as the fault lies in the combination.
    if (const QString overflow = sheetOverflow(sheet); !overflow.isEmpty()) {
        cimkeoszlop->setFocus();
        cimkeoszlop->selectAll();
        ui::showNotice(overflow);
        return;
    }
    // From here on nothing can refuse the form. The numbers are parsed again from the copied
    // texts, so they give the values that passed above. A new number setting needs its
    // description, its row in the table and its setter here; without the row, a bad text would
    // reach this point unchecked.
    setLoanPeriod(*acceptedNumber(period));
    setLoanLimit(*acceptedNumber(limit));
    setLibraryName(konyvtarnev->text());
    setLibraryAddress(konyvtarcim->text());
    setKeptDailyBackups(*acceptedNumber(daily));
    setKeptMonthlyBackups(*acceptedNumber(monthly));
    setLabelSheet(sheet);
    setRefusesMembersWithOverdue(lejartTiltas->isChecked());
    setExtensionLimit(*acceptedNumber(extensions));
    setExtensionOverdueLimit(*acceptedNumber(extensionOverdue));
    setPickupDays(*acceptedNumber(pickup));
    setHistoryAnonymisationDays(*acceptedNumber(historyDays));
    setExpiredMembershipMonths(*acceptedNumber(expiredMonths));
    closeModal(ui::ModalResult::Ok);
}

// Opens without a parent, unlike the two windows reached from it. True means this window's OK was
// accepted; after false, the catalogue or mail settings may still have changed through their own
// windows.
bool showSettings()
{
    SettingsWindow window;
    return window.showModal() == ui::ModalResult::Ok;
}
