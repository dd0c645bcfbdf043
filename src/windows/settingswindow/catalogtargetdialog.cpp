/*
 * Edits one catalogue target and gives back a checked copy. The constructor fills the controls
 * from the target passed in, and showProtocol enables the fields that the chosen protocol uses.
 * OkClick lays the typed values over a copy of m_shown, checks the name, the port's text and then
 * what catalogTargetFault finds, and stops at the first fault with the focus in the field to mend.
 * Only a target that passes reaches m_kept.
 */
#include "settingswindow/catalogtargetdialog.h"

#include "ui/combobox.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Only a starting size: the form layout at the end of the constructor places the fields.
constexpr ui::Bounds unplacedControl{0, 0, 200, 21};

// protokollBox lists these in this order, so index 0 is Z39.50 and 1 is SRU. The constructor,
// showProtocol and OkClick go by the index, so a change of order must be made in all of them.
const QString z3950Caption = QStringLiteral("Z39.50");
const QString sruCaption = QStringLiteral("SRU");

// The items are suggestions: the box is editable, so a target's value outside the list can be
// shown and typed too.
ui::ComboBox* choiceOf(QWidget* parent, const QString& name, const QStringList& items, const QString& text)
{
    auto* box = new ui::ComboBox(parent, name, unplacedControl, QString(), items);
    box->setEditable(true);
    box->setText(text);
    return box;
}

} // namespace

// Checks only that the trimmed text reads as an int. "2100" passes; an empty text, "21a" or a
// number too big for an int gets the sentence. 0 passes as well and is left to catalogTargetFault.
std::optional<QString> typedPortFault(const QString& target, const QString& typed)
{
    bool whole = false;
    typed.trimmed().toInt(&whole);
    if (whole)
        return std::nullopt;
    return QStringLiteral("„%1”: a port %2 és %3 közötti szám, nem „%4”.")
        .arg(target)
        .arg(lowestCatalogPort)
        .arg(highestCatalogPort)
        .arg(typed.trimmed());
}

CatalogTargetDialog::CatalogTargetDialog(const CatalogTarget& target)
    : ui::Form(QStringLiteral("KatalogusForm"), ui::FormKind::Dialog)
    , m_shown(target)
{
    setCaption(QStringLiteral("Katalógus"));
    setOuterBounds({200, 160, 440, 330});
    setSizeable(true);

    nevEdit = new ui::Edit(this, QStringLiteral("nevEdit"), unplacedControl, target.name);
    protokollBox =
        new ui::ComboBox(this, QStringLiteral("protokollBox"), unplacedControl, QString(), {z3950Caption, sruCaption});
    protokollBox->setEditable(false);
    protokollBox->setItemIndex(target.protocol == CatalogProtocol::Sru ? 1 : 0);
    // Connected after the first index is set, because showProtocol uses fields created further
    // down that are still null here. The constructor calls it once itself when all of them exist.
    QObject::connect(protokollBox, &QComboBox::currentIndexChanged, this, [this] { showProtocol(); });
    kiszolgaloEdit = new ui::Edit(this, QStringLiteral("kiszolgaloEdit"), unplacedControl, target.host);
    portEdit = new ui::Edit(this, QStringLiteral("portEdit"), unplacedControl, QString::number(target.port));
    adatbazisEdit = new ui::Edit(this, QStringLiteral("adatbazisEdit"), unplacedControl, target.database);
    szintaxisBox =
        choiceOf(this, QStringLiteral("szintaxisBox"),
                 {QStringLiteral("usmarc"), QStringLiteral("marc21"), QStringLiteral("xml")}, target.recordSyntax);
    webcimEdit = new ui::Edit(this, QStringLiteral("webcimEdit"), unplacedControl, target.url);
    webcimEdit->setPlaceholderText(QStringLiteral("https://…"));
    semaBox = choiceOf(this, QStringLiteral("semaBox"), {QStringLiteral("marcxml"), QStringLiteral("marc21")},
                       target.recordSchema);
    karakterkeszletEdit =
        new ui::Edit(this, QStringLiteral("karakterkeszletEdit"), unplacedControl, target.characterSet);
    karakterkeszletEdit->setPlaceholderText(QStringLiteral("utf-8, marc8, iso-8859-2; üresen: a rekord mondja meg"));
    okButton = new ui::Button(this, QStringLiteral("okButton"), {0, 0, 75, 25}, QStringLiteral("OK"));
    okButton->setDefault(true);
    okButton->onClick([this] { OkClick(); });
    for (ui::Edit* edit : {nevEdit, kiszolgaloEdit, portEdit, adatbazisEdit, webcimEdit, karakterkeszletEdit})
        edit->onReturn([this] { OkClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Név:"), nevEdit);
    fields->addRow(QStringLiteral("Protokoll:"), protokollBox);
    fields->addRow(QStringLiteral("Kiszolgáló:"), kiszolgaloEdit);
    fields->addRow(QStringLiteral("Port:"), portEdit);
    fields->addRow(QStringLiteral("Adatbázis:"), adatbazisEdit);
    fields->addRow(QStringLiteral("Rekordszintaxis:"), szintaxisBox);
    fields->addRow(QStringLiteral("Webcím (SRU):"), webcimEdit);
    fields->addRow(QStringLiteral("Rekordséma (SRU):"), semaBox);
    fields->addRow(QStringLiteral("Karakterkészlet:"), karakterkeszletEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(megsemButton);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(fields);
    whole->addStretch(1);
    whole->addLayout(buttons);

    ui::setTabOrder({nevEdit, protokollBox, kiszolgaloEdit, portEdit, adatbazisEdit, szintaxisBox, webcimEdit, semaBox,
                     karakterkeszletEdit, okButton, megsemButton});
    showProtocol();
}

// The other protocol's fields are disabled, not cleared, so switching there and back loses nothing
// typed.
void CatalogTargetDialog::showProtocol()
{
    const bool sru = protokollBox->itemIndex() == 1;
    for (QWidget* z3950 : std::initializer_list<QWidget*>{kiszolgaloEdit, portEdit, adatbazisEdit, szintaxisBox})
        z3950->setEnabled(!sru);
    webcimEdit->setEnabled(sru);
    semaBox->setEnabled(sru);
}

void CatalogTargetDialog::OkClick()
{
    // Starts from the target shown, so whatever is not overwritten below keeps its value. The text
    // fields of both protocols are taken over, the disabled ones too.
    CatalogTarget target = m_shown;
    target.name = nevEdit->text().trimmed();
    target.protocol = protokollBox->itemIndex() == 1 ? CatalogProtocol::Sru : CatalogProtocol::Z3950;
    target.host = kiszolgaloEdit->text().trimmed();
    target.database = adatbazisEdit->text().trimmed();
    target.recordSyntax = szintaxisBox->text().trimmed();
    target.url = webcimEdit->text().trimmed();
    target.recordSchema = semaBox->text().trimmed();
    target.characterSet = karakterkeszletEdit->text().trimmed();
    // Leaves the faulty text selected, so that typing replaces it.
    const auto refuse = [](ui::Edit* edit, const QString& why) {
        edit->setFocus();
        edit->selectAll();
        ui::showNotice(why);
    };
    if (target.name.isEmpty()) {
        refuse(nevEdit, QStringLiteral("A katalógusnak nincs neve."));
        return;
    }
    // The port is read for Z39.50 only. With SRU the target keeps the port it came with, whatever
    // the disabled field holds. The text is checked before the conversion, since toInt would give
    // 0 for an unreadable one.
    if (target.protocol == CatalogProtocol::Z3950) {
        if (const std::optional<QString> fault = typedPortFault(target.name, portEdit->text())) {
            refuse(portEdit, *fault);
            return;
        }
        target.port = portEdit->text().trimmed().toInt();
    }
    if (const std::optional<QString> fault = catalogTargetFault(target)) {
        // catalogTargetFault returns only a sentence, so the field to focus is worked out here:
        // the web address for SRU; otherwise the host if it is empty or has a space or slash, then
        // an empty database. What remains is put down to the port, such as a number out of bounds.
        ui::Edit* wrong = target.protocol == CatalogProtocol::Sru                               ? webcimEdit
            : target.host.isEmpty() || target.host.contains(u' ') || target.host.contains(u'/') ? kiszolgaloEdit
            : target.database.isEmpty()                                                         ? adatbazisEdit
                                                                                                : portEdit;
        refuse(wrong, *fault);
        return;
    }
    // The administrator saw and kept it: it is no longer one shipped unchecked.
    target.toBeChecked = false;
    // Set before closing, so kept() has the target once the modal call returns. Each refusal above
    // returns earlier and leaves it empty.
    m_kept = target;
    closeModal(ui::ModalResult::Ok);
}
