/*
 * Shows the stored mail settings in a modal form and writes them back when OK is accepted. The
 * constructor reads each value once to fill the boxes; okButtonClick checks them one after another
 * and stores nothing until the last check has passed. A failed check goes through refuse, which
 * puts the user back in the box at fault and leaves the window open. The password takes its own
 * path: it is never loaded into the form, and it goes to mailpassword::keep instead of the server
 * settings.
 */
#include "settingswindow/mailsettingswindow.h"

#include "mail/mailmessage.h"
#include "settings/mailpassword.h"
#include "settings/mailsettings.h"
#include "settingswindow/settingsrules.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Selects the text as well as focusing the box, so typing replaces the refused value. It returns
// void, which lets okButtonClick leave with "return refuse(...)" in one statement.
void refuse(ui::Edit* edit, const QString& why)
{
    edit->setFocus();
    edit->selectAll();
    ui::showNotice(why);
}

} // namespace

// The boxes are read again only in okButtonClick, so Cancel can simply close the window. Controls
// are created first and placed by the layouts afterwards, which override the coordinates given
// here.
MailSettingsWindow::MailSettingsWindow()
    : ui::Form(QStringLiteral("EmailBeallitasokForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("E-mail értesítések beállításai"));
    setOuterBounds({200, 180, 460, 320});
    setSizeable(true);

    const mail::Server server = mailServer();
    kiszolgalo = new ui::Edit(this, QStringLiteral("kiszolgalo"), {0, 0, 240, 21}, server.host);
    port = new ui::Edit(this, QStringLiteral("port"), {0, 0, 60, 21}, QString::number(server.port));
    biztonsag = new QComboBox(this);
    ui::place(*biztonsag, QStringLiteral("biztonsag"), {0, 0, 120, 21});
    // The entries are the texts of securityName, and okButtonClick turns the chosen text back into
    // a value with securityNamed. A new kind of security therefore has to be known to both
    // functions as well as listed here.
    biztonsag->addItems({securityName(mail::Security::StartTls), securityName(mail::Security::Tls),
                         securityName(mail::Security::None)});
    biztonsag->setCurrentText(securityName(server.security));
    felhasznalo = new ui::Edit(this, QStringLiteral("felhasznalo"), {0, 0, 240, 21}, server.login);
    // Starts empty instead of showing the stored password; the placeholder tells the user that
    // leaving it so changes nothing.
    jelszo = new ui::Edit(this, QStringLiteral("jelszo"), {0, 0, 240, 21}, QString());
    jelszo->setEchoMode(QLineEdit::Password);
    jelszo->setPlaceholderText(QStringLiteral("(változatlan)"));
    felado = new ui::Edit(this, QStringLiteral("felado"), {0, 0, 240, 21}, senderAddress());
    lejaratElott = new ui::Edit(this, QStringLiteral("lejaratElott"), {0, 0, 60, 21}, QString::number(daysBeforeDue()));
    felszolitasok = new ui::Edit(this, QStringLiteral("felszolitasok"), {0, 0, 120, 21}, stagesText(overdueStages()));
    inditaskor = new QCheckBox(QStringLiteral("Az esedékes értesítéseket &induláskor elküldi"), this);
    ui::place(*inditaskor, QStringLiteral("inditaskor"), {0, 0, 300, 21});
    inditaskor->setChecked(sendsNoticesAtStart());
    okButton = new ui::Button(this, QStringLiteral("okButton"), {0, 0, 75, 25}, QStringLiteral("OK"));
    okButton->setDefault(true);
    okButton->onClick([this] { okButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    auto* const layout = new QVBoxLayout(this);
    auto* const fields = new QFormLayout;
    // Makes one form row. The label is the field's buddy, so the letter after "&" in the caption
    // becomes a key that moves the focus to the field; those letters must stay distinct within the
    // window.
    const auto addField = [this, fields](const QString& name, const QString& caption, QWidget* field) {
        auto* const label = new ui::Label(this, name + QStringLiteral("Label"), {0, 0, 200, 17}, caption);
        label->setBuddy(field);
        fields->addRow(label, field);
    };
    addField(QStringLiteral("kiszolgalo"), QStringLiteral("&Kiszolgáló:"), kiszolgalo);
    addField(QStringLiteral("port"), QStringLiteral("&Port:"), port);
    addField(QStringLiteral("biztonsag"), QStringLiteral("&Biztonság:"), biztonsag);
    addField(QStringLiteral("felhasznalo"), QStringLiteral("&Felhasználónév:"), felhasznalo);
    addField(QStringLiteral("jelszo"), QStringLiteral("&Jelszó:"), jelszo);
    addField(QStringLiteral("felado"), QStringLiteral("F&eladó e-mail címe:"), felado);
    addField(QStringLiteral("lejaratElott"), QStringLiteral("Értesítés a &lejárat előtt (nap):"), lejaratElott);
    addField(QStringLiteral("felszolitasok"), QStringLiteral("Fel&szólítás a lejárat után (nap):"), felszolitasok);
    layout->addLayout(fields);
    layout->addWidget(inditaskor);
    layout->addStretch();
    auto* const buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(megsemButton);
    layout->addLayout(buttons);

    // Needed because biztonsag and inditaskor are plain Qt widgets among the ui ones; the list
    // follows the rows from top to bottom, then the buttons.
    ui::setTabOrder({kiszolgalo, port, biztonsag, felhasznalo, jelszo, felado, lejaratElott, felszolitasok, inditaskor,
                     okButton, megsemButton});
}

// Each check returns at the first fault, so the user is told of one problem at a time, in the
// order of the checks. Storing starts after the last check.
void MailSettingsWindow::okButtonClick()
{
    // Both bounds are inclusive: "1" and "65535" pass, while "0", "70000" and an empty box are
    // refused. The unit is empty because the message for the port is worded here, not by refusal.
    const WholeNumberSetting portSetting{port->text(), 1, 65535, QStringLiteral("A port"), QString()};
    if (!acceptedNumber(portSetting))
        return refuse(port, QStringLiteral("A port 1 és 65535 között lehet, nem „%1”.").arg(port->text().trimmed()));
    // 0 is accepted and means that no notice goes before the due date.
    const WholeNumberSetting days{lejaratElott->text(), 0, mostDaysBeforeDue,
                                  QStringLiteral("Az értesítés a lejárat előtt (0: nincs)"), QStringLiteral("nap")};
    if (!acceptedNumber(days))
        return refuse(lejaratElott, refusal(days));
    // An empty optional means the text could not be read as stages. It is kept until the storing
    // below, so the text is parsed once.
    const std::optional<QList<int>> stages = stagesFromText(felszolitasok->text());
    if (!stages)
        return refuse(felszolitasok,
                      QStringLiteral("A felszólítások napjai vesszővel elválasztott egész számok 1 és 365 között "
                                     "lehetnek, nem „%1”.")
                          .arg(felszolitasok->text()));
    // An empty sender is allowed; a non-empty one must be a plain address. The trimmed text is
    // both checked and stored.
    const QString sender = felado->text().trimmed();
    if (!sender.isEmpty() && !mail::isPlainAddress(sender))
        return refuse(felado, QStringLiteral("A feladó e-mail címe hibás: „%1”.").arg(sender));
    // A password is kept under its login, so one typed without a login has nothing to be filed
    // under. A login without a password is accepted.
    const QString login = felhasznalo->text().trimmed();
    if (!jelszo->text().isEmpty() && login.isEmpty())
        return refuse(felhasznalo, QStringLiteral("A jelszóhoz adja meg a felhasználónevet is!"));

    setMailServer({kiszolgalo->text().trimmed(),
                   *acceptedNumber(portSetting),
                   securityNamed(biztonsag->currentText()),
                   login,
                   {}});
    setSenderAddress(sender);
    // Reading the optional without a test relies on the check above, which has already returned
    // for a bad number.
    setDaysBeforeDue(*acceptedNumber(days));
    setOverdueStages(*stages);
    setSendsNoticesAtStart(inditaskor->isChecked());
    // The empty test comes first, so an untouched box never calls keep and the stored password is
    // not overwritten with nothing. The text is not trimmed, as spaces may belong to a password.
    // When it can be held in memory only, the user is told, and the window still closes as
    // accepted.
    if (!jelszo->text().isEmpty() && mailpassword::keep(login, jelszo->text()) == mailpassword::Kept::InMemoryOnly)
        ui::showNotice(QStringLiteral("A gépen nem érhető el kulcstartó: a program a jelszót csak a bezárásáig "
                                      "jegyzi meg, utána újra kéri."));
    closeModal(ui::ModalResult::Ok);
}

// Returns true when OK was accepted. The flags are passed with the parent because setParent would
// otherwise reset them and embed the form as a child widget.
bool showMailSettings(QWidget* parent)
{
    MailSettingsWindow window;
    if (parent)
        window.setParent(parent, window.windowFlags());
    return window.showModal() == ui::ModalResult::Ok;
}
