/*
 * Builds the settings dialog and keeps what the user enters. The constructor fills the boxes from
 * the stored settings; pressing OK checks the four numbers against their bounds, stores all six
 * values and closes with Ok, while the other button closes with Cancel and stores nothing. Unsaved
 * input lives in the boxes alone, so a refused number leaves the window open with everything as
 * typed. showSettings turns the modal result into true or false.
 */
#include "settingswindow/settingswindow.h"

#include "settings/usersettings.h"
#include "settingswindow/settingsrules.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <array>

namespace {

// The label names its box's access key, which moves the focus into the box.
ui::Edit* labelledEdit(ui::Form* form, ui::Label*& label, const QString& name, ui::Bounds labelBounds,
                       const QString& caption, ui::Bounds editBounds, const QString& text)
{
    // Set through the reference, so the caller's label field points at the new label once the edit
    // is returned.
    label = new ui::Label(form, name + QStringLiteral("Label"), labelBounds, caption);
    auto* edit = new ui::Edit(form, name, editBounds, text);
    label->setBuddy(edit);
    return edit;
}

} // namespace

SettingsWindow::SettingsWindow()
    : ui::Form(QStringLiteral("BeallitasokForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("Beállítások"));
    setOuterBounds({180, 160, 480, 252});
    setSizeable(true);

    // Rows stand 28 apart, each label 4 below the top of its box: the first pair at 12 and 8, the
    // second at 40 and 36.
    kolcsido = labelledEdit(this, kolcsidoLabel, QStringLiteral("kolcsido"), {8, 12, 200, 17},
                            QStringLiteral("&Kölcsönzési idő (nap):"), {212, 8, 57, 21},
                            QString::number(loanPeriod()));
    legfeljebb = labelledEdit(this, legfeljebbLabel, QStringLiteral("legfeljebb"), {8, 40, 200, 17},
                              QStringLiteral("&Legfeljebb ennyi könyv egy tagnál:"), {212, 36, 57, 21},
                              QString::number(loanLimit()));
    konyvtarnev = labelledEdit(this, konyvtarnevLabel, QStringLiteral("konyvtarnev"), {8, 68, 200, 17},
                               QStringLiteral("A könyvtár &neve:"), {212, 64, 248, 21}, libraryName());
    konyvtarcim = labelledEdit(this, konyvtarcimLabel, QStringLiteral("konyvtarcim"), {8, 96, 200, 17},
                               QStringLiteral("A könyvtár &címe:"), {212, 92, 248, 21}, libraryAddress());
    napimentes = labelledEdit(this, napimentesLabel, QStringLiteral("napimentes"), {8, 124, 200, 17},
                              QStringLiteral("Megőrzött &napi mentések:"), {212, 120, 57, 21},
                              QString::number(dailyBackupsKept()));
    havimentes = labelledEdit(this, havimentesLabel, QStringLiteral("havimentes"), {8, 152, 200, 17},
                              QStringLiteral("Megőrzött &havi mentések:"), {212, 148, 57, 21},
                              QString::number(monthlyBackupsKept()));

    okButton = new ui::Button(this, QStringLiteral("okButton"), {304, 184, 75, 25}, QStringLiteral("OK"));
    okButton->setDefault(true);
    okButton->onClick([this] { okButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {385, 184, 75, 25},
                                  QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // Boxes from top to bottom, then the buttons; a new number box belongs here as well as among
    // the checks in okButtonClick.
    ui::setTabOrder({kolcsido, legfeljebb, konyvtarnev, konyvtarcim, napimentes, havimentes, okButton, megsemButton});
}

void SettingsWindow::okButtonClick()
{
    const WholeNumberSetting period{kolcsido->text(), shortestLoanPeriod, longestLoanPeriod,
                                    QStringLiteral("A kölcsönzési idő"), QStringLiteral("nap")};
    // Zero is within bounds here since it means no limit, whereas the period starts at 1.
    const WholeNumberSetting limit{legfeljebb->text(), 0, largestLoanLimit,
                                   QStringLiteral("Az egy tagnál lévő könyvek legnagyobb száma (0: nincs korlát)"),
                                   QStringLiteral("könyv")};
    const WholeNumberSetting daily{napimentes->text(), 0, mostDailyBackups,
                                   QStringLiteral("A megőrzött napi mentések száma"), QStringLiteral("mentés")};
    const WholeNumberSetting monthly{havimentes->text(), 0, mostMonthlyBackups,
                                     QStringLiteral("A megőrzött havi mentések száma"), QStringLiteral("mentés")};
    // Checked all before any is kept, so a refusal keeps nothing half-way.
    const std::array<std::pair<const WholeNumberSetting*, ui::Edit*>, 4> numbers{
        {{&period, kolcsido}, {&limit, legfeljebb}, {&daily, napimentes}, {&monthly, havimentes}}};
    // Stops at the first refusal, in the window's order: a period of 30 with a limit of 1000
    // passes the first, fails the second against 999, and the period stays unstored too.
    for (const auto& [setting, edit] : numbers) {
        if (!acceptedNumber(*setting)) {
            // Focus and selection come before the notice, so the text to replace is ready once
            // that is dismissed.
            edit->setFocus();
            edit->selectAll();
            ui::showNotice(refusal(*setting));
            return;
        }
    }
    // Each number passed in the loop above, so these results hold a value to dereference. The two
    // library texts are stored as typed, even when empty.
    setLoanPeriod(*acceptedNumber(period));
    setLoanLimit(*acceptedNumber(limit));
    setLibraryName(konyvtarnev->text());
    setLibraryAddress(konyvtarcim->text());
    setDailyBackupsKept(*acceptedNumber(daily));
    setMonthlyBackupsKept(*acceptedNumber(monthly));
    closeModal(ui::ModalResult::Ok);
}

bool showSettings()
{
    SettingsWindow window;
    return window.showModal() == ui::ModalResult::Ok;
}
