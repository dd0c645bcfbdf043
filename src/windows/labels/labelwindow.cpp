/*
 * Builds the label printing dialog and carries out its print button. The checked radio button
 * decides which label query runs; the labels found then pass the checks on emptiness and on the
 * sheet's fit before the printer is asked for and printCopyLabels draws them. The sheet settings
 * are read once for the start box's limit and again at each printing. Each check that fails leaves
 * the window open with the choices as they were.
 */
#include "labels/labelwindow.h"

#include "core/clock.h"
#include "labels/labelprint.h"
#include "labels/labelrows.h"
#include "settings/labelsheet.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/spinbox.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPrinter>
#include <QRadioButton>

#include <limits>

namespace labels {

namespace {

// Returns the control under its own type, so that it can be created, placed and stored in its
// field in one expression.
template <typename Control>
Control* placed(Control* control, const QString& name, ui::Bounds bounds)
{
    ui::place(*control, name, bounds);
    return control;
}

// Inventory numbers are held as 32-bit signed integers, so the boxes accept up to the largest of
// these.
constexpr int highestNumber = std::numeric_limits<std::int32_t>::max();

} // namespace

LabelWindow::LabelWindow(db::Database& database, std::vector<std::int32_t> chosenCopies)
    : ui::Form(QStringLiteral("CimkekForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_chosenCopies(std::move(chosenCopies))
{
    setCaption(QStringLiteral("Címkék nyomtatása"));
    setOuterBounds({200, 160, 400, 228});
    setSizeable(true);

    // The count comes from the member, because the constructor's parameter has already been moved
    // from.
    kivalasztottRadio =
        placed(new QRadioButton(QStringLiteral("A &kiválasztott példányok: %1").arg(m_chosenCopies.size()), this),
               QStringLiteral("kivalasztottRadio"), {8, 8, 380, 21});
    tartomanyRadio = placed(new QRadioButton(QStringLiteral("&Leltári számok:"), this),
                            QStringLiteral("tartomanyRadio"), {8, 36, 130, 21});
    elsoSzam = new ui::SpinBox(this, QStringLiteral("elsoSzam"), {144, 36, 100, 21}, 1, highestNumber, 1);
    kotojelLabel = new ui::Label(this, QStringLiteral("kotojelLabel"), {250, 40, 10, 17}, QStringLiteral("–"));
    utolsoSzam = new ui::SpinBox(this, QStringLiteral("utolsoSzam"), {264, 36, 100, 21}, 1, highestNumber, 1);
    datumRadio = placed(new QRadioButton(QStringLiteral("&Beszerzés ettől:"), this), QStringLiteral("datumRadio"),
                        {8, 64, 130, 21});
    datum = placed(new QDateEdit(wallclock::today(), this), QStringLiteral("datum"), {144, 64, 100, 21});
    datum->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    datum->setCalendarPopup(true);
    const LabelSheet sheet = labelSheet();
    kezdesLabel = new ui::Label(this, QStringLiteral("kezdesLabel"), {8, 104, 200, 17},
                                QStringLiteral("Kezdés az ív ennyiedik címkéjénél:"));
    // The start can be any label of one sheet: with 3 columns and 8 rows, 1 to 24.
    kezdes = new ui::SpinBox(this, QStringLiteral("kezdes"), {212, 100, 60, 21}, 1, sheet.columns * sheet.rows, 1);
    kezdesLabel->setBuddy(kezdes);
    etoCheck = placed(new QCheckBox(QStringLiteral("&ETO jelzet a címkén"), this), QStringLiteral("etoCheck"),
                      {8, 128, 150, 21});

    nyomtatasButton =
        new ui::Button(this, QStringLiteral("nyomtatasButton"), {8, 168, 90, 25}, QStringLiteral("Nyomtatás…"));
    nyomtatasButton->setDefault(true);
    nyomtatasButton->onClick([this] { NyomtatasButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {313, 168, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    // With no copies chosen the first option is disabled and the number range checked instead. One
    // button is thus checked from the start, and as Qt keeps radio buttons of one parent
    // exclusive, the click handler can take its last branch to mean the date.
    kivalasztottRadio->setEnabled(!m_chosenCopies.empty());
    (m_chosenCopies.empty() ? tartomanyRadio : kivalasztottRadio)->setChecked(true);

    ui::setTabOrder({kivalasztottRadio, tartomanyRadio, elsoSzam, utolsoSzam, datumRadio, datum, kezdes, etoCheck,
                     nyomtatasButton, bezarButton});
}

void LabelWindow::NyomtatasButtonClick()
{
    std::vector<CopyLabel> labels;
    if (kivalasztottRadio->isChecked()) {
        labels = labelsOfCopies(m_database, m_chosenCopies);
    } else if (tartomanyRadio->isChecked()) {
        // Equal numbers pass, which is how a single copy's label is asked for.
        if (utolsoSzam->value() < elsoSzam->value()) {
            ui::showNotice(QStringLiteral("Az utolsó leltári szám nem lehet kisebb az elsőnél."));
            return;
        }
        labels = labelsOfNumbers(m_database, elsoSzam->value(), utolsoSzam->value());
    } else {
        labels = labelsSince(m_database, datum->date());
    }
    // Asked before the print dialog, so that nobody picks a printer or file for an empty job.
    if (labels.empty()) {
        ui::showNotice(QStringLiteral("Nincs példány, amelynek címkéje nyomtatható."));
        return;
    }
    // A sheet kept before its fit was checked would print labels off the paper.
    const LabelSheet sheet = labelSheet();
    // An empty text means that the sheet fits; otherwise the text is the first part of the notice.
    if (const QString overflow = sheetOverflow(sheet); !overflow.isEmpty()) {
        ui::showNotice(overflow + QStringLiteral(" Javítsa a címkeívet a Beállításokban."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Címkék"));
    if (!ui::setUpPrinter(this, printer))
        return;
    // The start position is not moved on after printing, so a further run begins at the same label
    // unless the box is changed.
    printCopyLabels(printer, sheet, kezdes->value(), labels, libraryName(), etoCheck->isChecked());
}

void showLabelPrinting(QWidget* parent, db::Database& database, std::vector<std::int32_t> chosenCopies)
{
    LabelWindow window(database, std::move(chosenCopies));
    // The window flags are passed again because setParent with a parent alone resets them, and the
    // dialog would become a plain child widget inside the parent.
    if (parent)
        window.setParent(parent, window.windowFlags());
    // The window is a local object that holds the database by reference, so both its controls and
    // its choices end with this call.
    window.showModal();
}

} // namespace labels
