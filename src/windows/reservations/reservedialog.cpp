/*
 * Finds a member by name or card as the librarian types, and puts her in line for one title. Each
 * edit of the search box refills the list from rules::membersMatching, and each row carries its
 * member's id under memberRole. Return, a double click and the button all lead to
 * elojegyzesButtonClick, which hands the current row's id and m_book to rules::reserve. Only a
 * Reserved outcome closes the window, so after a refusal another member can be tried.
 */
#include "reservations/reservedialog.h"

#include "reservations/reserveoutcome.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// Holds the member's number itself, so the click need not parse it back out of the "T12" shown in
// the second column.
constexpr int memberRole = Qt::UserRole + 1;

} // namespace

ReserveDialog::ReserveDialog(db::Database& database, std::int32_t book, const QString& title)
    : ui::Form(QStringLiteral("ElojegyzesForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_book(book)
{
    setCaption(QStringLiteral("Előjegyzés: %1").arg(title));
    setOuterBounds({200, 160, 420, 360});
    setSizeable(true);

    auto* const keresoLabel = new ui::Label(this, QStringLiteral("tagKeresoLabel"), {8, 12, 150, 17},
                                            QStringLiteral("&Tag neve vagy olvasójegye:"));
    tagKereso = new ui::Edit(this, QStringLiteral("tagKereso"), {160, 8, 244, 21}, QString());
    keresoLabel->setBuddy(tagKereso);
    tagKereso->onEdit([this] { fill(); });
    tagKereso->onReturn([this] { elojegyzesButtonClick(); });
    tagok = new QTreeWidget(this);
    ui::place(*tagok, QStringLiteral("tagok"), {8, 36, 396, 250});
    tagok->setRootIsDecorated(false);
    tagok->setHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Olvasójegy")});
    tagok->setSortingEnabled(true);
    tagok->sortByColumn(0, Qt::AscendingOrder);
    QObject::connect(tagok, &QTreeWidget::itemDoubleClicked, this, [this] { elojegyzesButtonClick(); });
    elojegyzesButton =
        new ui::Button(this, QStringLiteral("elojegyzesButton"), {8, 296, 110, 25}, QStringLiteral("&Előjegyzés"));
    elojegyzesButton->setDefault(true);
    elojegyzesButton->onClick([this] { elojegyzesButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {294, 296, 110, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The list grows with the window; the search stays above it, the buttons below.
    auto* const layout = new QGridLayout(this);
    auto* const search = new QHBoxLayout;
    search->addWidget(keresoLabel);
    search->addWidget(tagKereso, 1);
    layout->addLayout(search, 0, 0);
    layout->addWidget(tagok, 1, 0);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(elojegyzesButton);
    buttons->addStretch();
    buttons->addWidget(megsemButton);
    layout->addLayout(buttons, 2, 0);

    ui::setTabOrder({tagKereso, tagok, elojegyzesButton, megsemButton});
    // The search box is still empty, so this lists nobody; it does set the first column to
    // stretch.
    fill();
}

void ReserveDialog::fill()
{
    // Sorting is off while rows are added, or each new row could move as its texts are set.
    tagok->setSortingEnabled(false);
    tagok->clear();
    // Blank or only spaces lists nobody, without asking the database.
    if (!tagKereso->text().trimmed().isEmpty()) {
        for (const rules::ReservingMember& member : rules::membersMatching(m_database, tagKereso->text())) {
            auto* const item = new QTreeWidgetItem(tagok);
            item->setText(0, member.name);
            item->setText(1, QStringLiteral("T%1").arg(member.member));
            item->setData(0, memberRole, member.member);
        }
    }
    // Turning sorting on again sorts the rows at once by the header's column and order, so the row
    // taken as first below is the first one shown.
    tagok->setSortingEnabled(true);
    tagok->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // With the first match current, typing a card and pressing Return is enough. With no match
    // topLevelItem gives null, no row is current, and the click asks for a member.
    tagok->setCurrentItem(tagok->topLevelItem(0));
}

void ReserveDialog::elojegyzesButtonClick()
{
    const QTreeWidgetItem* const item = tagok->currentItem();
    if (!item) {
        ui::showNotice(QStringLiteral("Válasszon tagot!"));
        return;
    }
    const rules::ReserveOutcome outcome = rules::reserve(m_database, item->data(0, memberRole).toInt(), m_book);
    tellReserveOutcome(outcome);
    if (std::holds_alternative<rules::reservation::Reserved>(outcome))
        closeModal(ui::ModalResult::Ok);
}

void reserveTitle(QWidget* parent, db::Database& database, std::int32_t book, const QString& title)
{
    ReserveDialog dialog(database, book, title);
    // setParent without flags would turn the dialog into a plain child widget inside the parent;
    // passing its own flags keeps it a window.
    if (parent)
        dialog.setParent(parent, dialog.windowFlags());
    dialog.showModal();
}
