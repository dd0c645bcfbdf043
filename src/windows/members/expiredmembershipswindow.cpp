/*
 * Lists the members whose membership ended long enough ago by the months set, and lets the user
 * erase the data of the one chosen. The list is read anew after each erasure, and the window
 * remembers that there was one, so that whoever opened it learns on closing whether members have
 * gone.
 */
#include "members/expiredmembershipswindow.h"

#include "core/clock.h"
#include "members/memberdata.h"
#include "rules/expiredmemberships.h"
#include "rules/loandates.h"
#include "rules/scanning.h"
#include "settings/usersettings.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace members {

namespace {

// The order must match the header labels given in the constructor, since the cells are filled and
// sorted by these numbers.
enum Column { NameColumn, CardColumn, EndedColumn, JoinedColumn };

// The member's number is kept on the name cell under this role, apart from the shown text, so that
// erasing does not depend on reading the card code back.
constexpr int memberRole = Qt::UserRole + 1;

} // namespace

ExpiredMembershipsWindow::ExpiredMembershipsWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("LejartTagsagokForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Lejárt tagságok"));
    setOuterBounds({160, 120, 560, 400});
    setSizeable(true);

    lejarttagok = new QTreeWidget(this);
    ui::place(*lejarttagok, QStringLiteral("lejarttagok"), {8, 8, 536, 310});
    lejarttagok->setRootIsDecorated(false);
    // The days read year first, so that their texts sort as the days do.
    lejarttagok->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Olvasójegy"), QStringLiteral("Tagság vége"),
                                  QStringLiteral("Belépés")});
    lejarttagok->sortByColumn(EndedColumn, Qt::AscendingOrder);
    lejarttagok->setSortingEnabled(true);
    torlesButton =
        new ui::Button(this, QStringLiteral("torlesButton"), {8, 330, 130, 25}, QStringLiteral("Adatok törlése…"));
    torlesButton->onClick([this] { torlesButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {434, 330, 110, 25}, QStringLiteral("Bezár"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The list grows with the window; the buttons stay below it.
    auto* const layout = new QGridLayout(this);
    layout->addWidget(lejarttagok, 0, 0);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(torlesButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 1, 0);

    ui::setTabOrder({lejarttagok, torlesButton, bezarButton});
    // Comes last, as it uses both the list and the delete button.
    fill();
}

void ExpiredMembershipsWindow::fill()
{
    // Sorting is off while the rows are written; otherwise a row could move as soon as its text in
    // the sorted column is set. Turned on again, it sorts once by the column last chosen, so the
    // user's order outlives a refill.
    lejarttagok->setSortingEnabled(false);
    lejarttagok->clear();
    for (const rules::ExpiredMember& member :
         rules::expiredMemberships(m_database, expiredMembershipMonths(), m_today)) {
        // Made with the tree as parent, the item is appended and owned by it; clear() deletes it
        // at the next fill.
        auto* const item = new QTreeWidgetItem(lejarttagok);
        item->setText(NameColumn, member.name);
        item->setData(NameColumn, memberRole, member.member);
        item->setText(CardColumn, rules::memberCode(member.member));
        item->setText(EndedColumn, loanDateText(member.validUntil));
        item->setText(JoinedColumn, loanDateText(member.joined));
    }
    lejarttagok->setSortingEnabled(true);
    lejarttagok->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // On an empty list topLevelItem(0) is null, which leaves no current item; the button is then
    // disabled by the count.
    lejarttagok->setCurrentItem(lejarttagok->topLevelItem(0));
    torlesButton->setEnabled(lejarttagok->topLevelItemCount() > 0);
}

void ExpiredMembershipsWindow::torlesButtonClick()
{
    const QTreeWidgetItem* const chosen = lejarttagok->currentItem();
    if (!chosen) {
        ui::showNotice(QStringLiteral("Válasszon tagot!"));
        return;
    }
    if (eraseMemberDataAsked(this, m_database, chosen->data(NameColumn, memberRole).toInt(),
                             chosen->text(NameColumn))) {
        m_erasedAny = true;
        // The refill deletes the item that chosen points to, so nothing may read chosen after
        // this.
        fill();
    }
}

bool showExpiredMemberships(QWidget* parent, db::Database& database)
{
    ExpiredMembershipsWindow window(database, wallclock::today());
    // setParent without flags would turn the window into a plain child widget inside the parent;
    // passing its own flags keeps it a window.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
    // Stays true once any erasure went through, even if a later one was declined.
    return window.erasedAny();
}

} // namespace members
