#include "loans/reservationswindow.h"

#include "core/clock.h"
#include "core/overloaded.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

enum Column { TitleColumn, PlaceColumn, MemberColumn, SinceColumn, StateColumn };

// Sorts the place by its number, the rest by their texts (a day year first).
class QueuedItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : TitleColumn;
        if (column == PlaceColumn)
            return data(column, Qt::UserRole).toInt() < other.data(column, Qt::UserRole).toInt();
        return QTreeWidgetItem::operator<(other);
    }
};

constexpr int reservationRole = Qt::UserRole + 1;

QString stateText(const rules::QueuedReservation& queued)
{
    if (!queued.held)
        return QStringLiteral("vár");
    const QString copy = queued.copyNumber ? QStringLiteral(", lsz. %1").arg(*queued.copyNumber) : QString();
    // "2027. 01. 10-ig": the suffix takes the date's last dot.
    QString until = loanDateText(queued.until);
    if (until.endsWith(u'.'))
        until.chop(1);
    return QStringLiteral("félretéve %1-ig%2").arg(until, copy);
}

rules::HoldRule holdRule(QDate today)
{
    return {today, pickupDays()};
}

} // namespace

ReservationsWindow::ReservationsWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("ElojegyzesekForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Előjegyzések"));
    setOuterBounds({160, 120, 640, 400});
    setSizeable(true);

    elojegyzesek = new QTreeWidget(this);
    ui::place(*elojegyzesek, QStringLiteral("elojegyzesek"), {8, 8, 616, 310});
    elojegyzesek->setRootIsDecorated(false);
    elojegyzesek->setHeaderLabels({QStringLiteral("Cím"), QStringLiteral("Hely"), QStringLiteral("Tag"),
                                   QStringLiteral("Előjegyezve"), QStringLiteral("Állapot")});
    elojegyzesek->sortByColumn(TitleColumn, Qt::AscendingOrder);
    elojegyzesek->setSortingEnabled(true);
    torlesButton = new ui::Button(this, QStringLiteral("torlesButton"), {8, 330, 110, 25}, QStringLiteral("Törlés"));
    torlesButton->onClick([this] { torlesButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {514, 330, 110, 25}, QStringLiteral("Bezár"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The list grows with the window; the buttons stay below it.
    auto* const layout = new QGridLayout(this);
    layout->addWidget(elojegyzesek, 0, 0);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(torlesButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 1, 0);

    ui::setTabOrder({elojegyzesek, torlesButton, bezarButton});
    rules::expireHolds(m_database, holdRule(m_today));
    fill();
}

void ReservationsWindow::fill()
{
    elojegyzesek->setSortingEnabled(false);
    elojegyzesek->clear();
    for (const rules::QueuedReservation& queued : rules::reservationQueues(m_database)) {
        auto* const item = new QueuedItem(elojegyzesek);
        item->setText(TitleColumn, queued.title);
        item->setData(TitleColumn, reservationRole, queued.reservation);
        item->setText(PlaceColumn, queued.held ? QString() : QString::number(queued.place));
        item->setData(PlaceColumn, Qt::UserRole, queued.place);
        item->setTextAlignment(PlaceColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(MemberColumn, queued.member);
        item->setText(SinceColumn, loanDateText(queued.since));
        item->setText(StateColumn, stateText(queued));
    }
    elojegyzesek->setSortingEnabled(true);
    elojegyzesek->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    elojegyzesek->setCurrentItem(elojegyzesek->topLevelItem(0));
    torlesButton->setEnabled(elojegyzesek->topLevelItemCount() > 0);
}

void ReservationsWindow::torlesButtonClick()
{
    using namespace rules;
    const QTreeWidgetItem* const item = elojegyzesek->currentItem();
    if (!item) {
        ui::showNotice(QStringLiteral("Válasszon előjegyzést!"));
        return;
    }
    if (!ui::askQuestion(
            QStringLiteral("Törli %1 előjegyzését (%2)?").arg(item->text(MemberColumn), item->text(TitleColumn))))
        return;
    const CancelOutcome outcome =
        cancelReservation(m_database, item->data(TitleColumn, reservationRole).toInt(), holdRule(m_today));
    std::visit(core::Overloaded{
                   [](const reservation::Cancelled& cancelled) {
                       if (cancelled.passedOn)
                           ui::showNotice(holdNotice(*cancelled.passedOn));
                   },
                   [](reservation::NotOpen) { ui::showNotice(QStringLiteral("Az előjegyzést időközben lezárták.")); },
               },
               outcome);
    fill();
}

void showReservations(QWidget* parent, db::Database& database)
{
    ReservationsWindow window(database, wallclock::today());
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}
