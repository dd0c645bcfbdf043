/*
 * Shows and edits a member's registration details, in one of two modes that the constructor
 * chooses. Without m_phone the window writes to the register itself: "Ment" saves the details and
 * "Megújít" renews the membership. With m_phone it serves a save still in progress: "Ment" checks
 * the details against that number, keeps them in m_typed and closes, and the caller fetches them
 * after the modal loop. Both modes share build, showStored and typed, so a new field has to be
 * added to all three.
 */
#include "members/memberdetailswindow.h"

#include "core/clock.h"
#include "core/failure.h"
#include "core/overloaded.h"
#include "rules/loandates.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace members {

namespace {

// A day typed as Hungarian writes it ("1990. 02. 03.", the last dot optional) or as
// "1990-02-03"; empty text is no day.
QDate typedDay(const ui::Edit& edit, const QString& caption)
{
    // The trimmed text is kept beside the shortened one, because the error message quotes what was
    // typed, last dot included.
    const QString text = edit.text().trimmed();
    if (text.isEmpty())
        return {};
    QString digits = text;
    // One closing dot goes, so the formats need no variant with it: "1990. 02. 03." becomes "1990.
    // 02. 03" and fits the first format, "1990. 2. 3." fits the third.
    if (digits.endsWith(u'.'))
        digits.chop(1);
    for (const QString& format : {QStringLiteral("yyyy. MM. dd"), QStringLiteral("yyyy.MM.dd"),
                                  QStringLiteral("yyyy. M. d"), QStringLiteral("yyyy-MM-dd")}) {
        // QDate::fromString gives an invalid date both for a wrong form and for a day that does
        // not exist, so "1990. 02. 30." fits no format and ends in the Failure below.
        const QDate day = QDate::fromString(digits, format);
        if (day.isValid())
            return day;
    }
    // Thrown instead of returning an invalid day, since that already means "left empty": a
    // mistyped date would otherwise be stored as no date.
    throw Failure(QStringLiteral("%1: ez nem dátum: %2 (így írja: 1990. 02. 03.)").arg(caption, text));
}

// The one source of the ways' order: build fills the boxes from it and showStored looks up
// positions in it. The empty first item is index 0, so a consent with no way stored selects the
// blank choice.
QStringList waysWithNone()
{
    return QStringList{QString()} + rules::consentWays();
}

} // namespace

// The mode that works on a stored member: m_phone stays empty, which is what mentButtonClick
// tests, and m_member names the row to save and renew.
MemberDetailsWindow::MemberDetailsWindow(db::Database& database, std::int32_t member, const QString& name)
    : ui::Form(QStringLiteral("TagAdataiForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_member(member)
{
    build(name);
}

// The mode that serves the member page's save. m_member keeps its 0 here, so nothing in this mode
// may use it to reach the register.
MemberDetailsWindow::MemberDetailsWindow(db::Database& database, const QString& name, const QString& phone)
    : ui::Form(QStringLiteral("TagAdataiForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_phone(phone)
{
    build(name);
    // Renewal writes at once to m_member, which this mode does not have, so its field and button
    // are switched off. This must follow build, which creates them.
    megujitas->setEnabled(false);
    megujitButton->setEnabled(false);
}

// Runs once, from either constructor, and creates the widgets the public pointers name; before it
// they are null.
void MemberDetailsWindow::build(const QString& name)
{
    setCaption(QStringLiteral("Tag adatai"));
    setOuterBounds({200, 140, 460, 360});
    setSizeable(true);

    // A placeholder the constructors ask for: the grid layout below sets the real places and
    // sizes.
    const ui::Bounds none{0, 0, 120, 21};
    tagLabel = new ui::Label(this, QStringLiteral("tagLabel"), none, name);
    const auto edit = [this, &none](const char* objectName) {
        return new ui::Edit(this, QString::fromLatin1(objectName), none, QString());
    };
    const auto way = [this, &none](const char* objectName) {
        auto* const box = new ui::ComboBox(this, QString::fromLatin1(objectName), none, QString(), waysWithNone());
        // Not editable, so that the way comes from the list and cannot be typed freely.
        box->setEditable(false);
        return box;
    };
    szuletesinev = edit("szuletesinev");
    szuletesihely = edit("szuletesihely");
    szuletesidatum = edit("szuletesidatum");
    email = edit("email");
    emailHozzajarulas = edit("emailHozzajarulas");
    emailHozzajarulasModja = way("emailHozzajarulasModja");
    telefonHozzajarulas = edit("telefonHozzajarulas");
    telefonHozzajarulasModja = way("telefonHozzajarulasModja");
    ervenyesLabel = new ui::Label(this, QStringLiteral("ervenyesLabel"), none, QString());
    megujitas = edit("megujitas");
    megujitButton = new ui::Button(this, QStringLiteral("megujitButton"), {0, 0, 75, 25}, QStringLiteral("Megújít"));
    megujitButton->onClick([this] { megujitButtonClick(); });
    mentButton = new ui::Button(this, QStringLiteral("mentButton"), {0, 0, 75, 25}, QStringLiteral("Ment"));
    mentButton->onClick([this] { mentButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {0, 0, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The fields grow with the window; their captions keep their width.
    auto* const layout = new QGridLayout(this);
    // The row counter runs through the whole grid: the name takes row 0, the eight lines rows 1 to
    // 8, the stretching row is 9 and the buttons stand in row 10. A line added in between moves
    // the rest by itself.
    int row = 0;
    layout->addWidget(tagLabel, row++, 0, 1, 3);
    const auto line = [&](const char* captionName, const QString& caption, QWidget* field, QWidget* second = nullptr) {
        layout->addWidget(new ui::Label(this, QString::fromLatin1(captionName), none, caption), row, 0);
        // A field alone spans columns 1 and 2; with a second widget it keeps column 1 and the
        // other takes column 2.
        layout->addWidget(field, row, 1, 1, second ? 1 : 2);
        if (second)
            layout->addWidget(second, row, 2);
        ++row;
    };
    line("szuletesinevLabel", QStringLiteral("Születési név:"), szuletesinev);
    line("szuletesihelyLabel", QStringLiteral("Születési hely:"), szuletesihely);
    line("szuletesidatumLabel", QStringLiteral("Születési idő:"), szuletesidatum);
    line("emailLabel", QStringLiteral("E-mail cím:"), email);
    line("emailHozzajarulasLabel", QStringLiteral("E-mail hozzájárulás napja, módja:"), emailHozzajarulas,
         emailHozzajarulasModja);
    line("telefonHozzajarulasLabel", QStringLiteral("Telefon hozzájárulás napja, módja:"), telefonHozzajarulas,
         telefonHozzajarulasModja);
    line("ervenyesCaption", QStringLiteral("Tagság érvényes:"), ervenyesLabel);
    line("megujitasLabel", QStringLiteral("Megújítás eddig:"), megujitas, megujitButton);
    // The empty row takes the spare height, which keeps the lines together at the top and the
    // buttons at the bottom.
    layout->setRowStretch(row++, 1);
    layout->setColumnStretch(1, 1);
    auto* const buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mentButton);
    buttons->addWidget(megsemButton);
    layout->addLayout(buttons, row, 0, 1, 3);

    ui::setTabOrder({szuletesinev, szuletesihely, szuletesidatum, email, emailHozzajarulas, emailHozzajarulasModja,
                     telefonHozzajarulas, telefonHozzajarulasModja, megujitas, megujitButton, mentButton,
                     megsemButton});
}

// Puts the stored details in the fields, over whatever they hold. The dates written here are read
// back by typedDay on "Ment", so loanDateText has to produce a form that typedDay accepts.
void MemberDetailsWindow::showStored(const rules::StoredDetails& stored)
{
    const rules::MemberDetails& details = stored.details;
    szuletesinev->setText(details.birthName);
    szuletesihely->setText(details.birthPlace);
    szuletesidatum->setText(loanDateText(details.birthDate));
    email->setText(details.email);
    emailHozzajarulas->setText(loanDateText(details.emailConsent.day));
    // A stored way that is no longer among the ways gives -1, not the blank item's 0.
    emailHozzajarulasModja->setItemIndex(int(waysWithNone().indexOf(details.emailConsent.way)));
    telefonHozzajarulas->setText(loanDateText(details.phoneConsent.day));
    telefonHozzajarulasModja->setItemIndex(int(waysWithNone().indexOf(details.phoneConsent.way)));
    ervenyesLabel->setText(stored.validUntil.isValid() ? loanDateText(stored.validUntil)
                                                       : QStringLiteral("nincs megadva"));
}

// Collects the fields without checking how they fit together; that is left to the rules. A date
// that cannot be read throws Failure from typedDay, and no details come back.
rules::MemberDetails MemberDetailsWindow::typed() const
{
    rules::MemberDetails typed;
    typed.birthName = szuletesinev->text();
    typed.birthPlace = szuletesihely->text();
    typed.birthDate = typedDay(*szuletesidatum, QStringLiteral("Születési idő"));
    typed.email = email->text();
    typed.emailConsent = {typedDay(*emailHozzajarulas, QStringLiteral("E-mail hozzájárulás napja")),
                          emailHozzajarulasModja->text()};
    typed.phoneConsent = {typedDay(*telefonHozzajarulas, QStringLiteral("Telefon hozzájárulás napja")),
                          telefonHozzajarulasModja->text()};
    return typed;
}

void MemberDetailsWindow::mentButtonClick()
{
    // Read before either branch, so an unreadable date leaves the window open and nothing saved in
    // both modes.
    const rules::MemberDetails typed = this->typed();
    if (m_phone) {
        // The member's save checks them again, with her fields, in its transaction.
        if (std::optional<QString> problem = rules::detailsProblem(typed, *m_phone, wallclock::today())) {
            ui::showNotice(*problem);
            return;
        }
        // Stored before closing, because askDetailsForSave reads it as soon as showModal returns
        // Ok.
        m_typed = typed;
        closeModal(ui::ModalResult::Ok);
        return;
    }
    std::visit(core::Overloaded{
                   [this](const rules::details::Saved&) { closeModal(ui::ModalResult::Ok); },
                   [](const rules::details::Refused& refused) { ui::showNotice(refused.reason); },
                   [this](const rules::details::Gone&) {
                       ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
                       // With the member gone there is nothing left to edit, so the window closes;
                       // a refusal leaves it open with the typed values for correction.
                       closeModal(ui::ModalResult::Cancel);
                   },
               },
               rules::saveMemberDetails(m_database, m_member, typed));
}

// Writes the renewal at once, apart from "Ment": "Mégsem" afterwards does not take it back, and
// the other fields' edits stay unsaved. An empty field passes an invalid day on to
// renewMembership, whose answer decides.
void MemberDetailsWindow::megujitButtonClick()
{
    const QDate until = typedDay(*megujitas, QStringLiteral("Megújítás eddig"));
    std::visit(core::Overloaded{
                   [this](const rules::details::Saved&) {
                       // The label shows what the register now holds, read again, and not the day
                       // typed. Calling showStored here would overwrite details typed but not yet
                       // saved.
                       if (const std::optional<rules::StoredDetails> stored =
                               rules::readMemberDetails(m_database, m_member))
                           ervenyesLabel->setText(loanDateText(stored->validUntil));
                       megujitas->setText(QString());
                   },
                   [](const rules::details::Refused& refused) { ui::showNotice(refused.reason); },
                   [](const rules::details::Gone&) { ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!")); },
               },
               rules::renewMembership(m_database, m_member, until));
}

// The details are read before the window is built, so a missing member gets the notice and no
// empty form.
void showMemberDetails(db::Database& database, std::int32_t member, const QString& name)
{
    const std::optional<rules::StoredDetails> stored = rules::readMemberDetails(database, member);
    if (!stored) {
        ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
        return;
    }
    MemberDetailsWindow window(database, member, name);
    window.showStored(*stored);
    window.showModal();
}

// Nothing is written here: the details go back to saveShownMember, which tries its save again with
// them.
std::optional<rules::MemberDetails> askDetailsForSave(db::Database& database, std::optional<std::int32_t> member,
                                                      const QString& name, const QString& phone)
{
    MemberDetailsWindow window(database, name, phone);
    // A new member has no stored details, so her fields start empty; so do those of a member who
    // is no longer found, without a notice here.
    if (member) {
        if (const std::optional<rules::StoredDetails> stored = rules::readMemberDetails(database, *member))
            window.showStored(*stored);
    }
    if (window.showModal() != ui::ModalResult::Ok)
        return std::nullopt;
    // The return type holds a value, so the details are copied out before the window, a local
    // object, is destroyed.
    return window.typedDetails();
}

} // namespace members
