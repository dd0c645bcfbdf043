#include "loans/reservationswindow.h"

#include "core/clock.h"
#include "core/overloaded.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/tableexport.h"
#include "ui/tableprint.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QStandardPaths>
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
        return queued.state;
    const QString copy = queued.copyNumber ? QStringLiteral(", lsz. %1").arg(*queued.copyNumber) : QString();
    // "2027. 01. 10-ig": the suffix takes the date's last dot.
    QString until = loanDateText(queued.until);
    if (until.endsWith(u'.'))
        until.chop(1);
    return QStringLiteral("félretéve %1-ig%2").arg(until, copy);
}

// The state filter's choices: the open ones (as at first), every one, or one state.
const QString openChoice = QStringLiteral("nyitott");
const QString everyChoice = QStringLiteral("mind");

bool passes(const rules::QueuedReservation& queued, const QString& state, const QString& text)
{
    if (state == openChoice ? queued.state != QStringLiteral("vár") && !queued.held
                            : state != everyChoice && queued.state != state)
        return false;
    return text.isEmpty() || queued.title.contains(text, Qt::CaseInsensitive)
        || queued.member.contains(text, Qt::CaseInsensitive);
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

    allapotSzuro = new QComboBox(this);
    ui::place(*allapotSzuro, QStringLiteral("allapotSzuro"), {8, 8, 120, 21});
    allapotSzuro->addItems({openChoice, everyChoice, QStringLiteral("vár"), QStringLiteral("félretéve"),
                            QStringLiteral("teljesült"), QStringLiteral("lejárt"), QStringLiteral("törölve")});
    QObject::connect(allapotSzuro, &QComboBox::currentIndexChanged, this, [this] { showFiltered(); });
    szuro = new ui::Edit(this, QStringLiteral("szuro"), {136, 8, 200, 21}, QString());
    szuro->setPlaceholderText(QStringLiteral("Cím vagy tag…"));
    szuro->onEdit([this] { showFiltered(); });
    elojegyzesek = new QTreeWidget(this);
    ui::place(*elojegyzesek, QStringLiteral("elojegyzesek"), {8, 36, 616, 282});
    elojegyzesek->setRootIsDecorated(false);
    elojegyzesek->setHeaderLabels({QStringLiteral("Cím"), QStringLiteral("Hely"), QStringLiteral("Tag"),
                                   QStringLiteral("Előjegyezve"), QStringLiteral("Állapot")});
    elojegyzesek->sortByColumn(TitleColumn, Qt::AscendingOrder);
    elojegyzesek->setSortingEnabled(true);
    torlesButton = new ui::Button(this, QStringLiteral("torlesButton"), {8, 330, 110, 25}, QStringLiteral("Törlés"));
    torlesButton->onClick([this] { torlesButtonClick(); });
    mentesButton =
        new ui::Button(this, QStringLiteral("mentesButton"), {126, 330, 110, 25}, QStringLiteral("Mentés CSV-be…"));
    mentesButton->onClick([this] { mentesButtonClick(); });
    nyomtatasButton =
        new ui::Button(this, QStringLiteral("nyomtatasButton"), {244, 330, 90, 25}, QStringLiteral("Nyomtatás…"));
    nyomtatasButton->onClick([this] { nyomtatasButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {514, 330, 110, 25}, QStringLiteral("Bezár"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The list grows with the window; the filters stay above it, the buttons below.
    auto* const layout = new QGridLayout(this);
    auto* const filters = new QHBoxLayout;
    filters->addWidget(allapotSzuro);
    filters->addWidget(szuro);
    filters->addStretch();
    layout->addLayout(filters, 0, 0);
    layout->addWidget(elojegyzesek, 1, 0);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(torlesButton);
    buttons->addWidget(mentesButton);
    buttons->addWidget(nyomtatasButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 2, 0);

    ui::setTabOrder({allapotSzuro, szuro, elojegyzesek, torlesButton, mentesButton, nyomtatasButton, bezarButton});
    rules::expireHolds(m_database, holdRule(m_today));
    fill();
}

void ReservationsWindow::fill()
{
    m_reservations = rules::reservationQueues(m_database, rules::Reservations::All);
    showFiltered();
}

void ReservationsWindow::showFiltered()
{
    const QString state = allapotSzuro->currentText();
    const QString text = szuro->text().trimmed();
    elojegyzesek->setSortingEnabled(false);
    elojegyzesek->clear();
    for (const rules::QueuedReservation& queued : m_reservations) {
        if (!passes(queued, state, text))
            continue;
        auto* const item = new QueuedItem(elojegyzesek);
        item->setText(TitleColumn, queued.title);
        item->setData(TitleColumn, reservationRole, queued.reservation);
        item->setText(PlaceColumn, queued.place > 0 ? QString::number(queued.place) : QString());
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

// The rows as the list shows them, filtered and in its order.
ui::TableText ReservationsWindow::shownTable() const
{
    ui::TableText table;
    for (int column = 0; column < elojegyzesek->columnCount(); ++column)
        table.header.append(elojegyzesek->headerItem()->text(column));
    for (int row = 0; row < elojegyzesek->topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < elojegyzesek->columnCount(); ++column)
            cells.append(elojegyzesek->topLevelItem(row)->text(column));
        table.rows.append(cells);
    }
    return table;
}

void ReservationsWindow::mentesButtonClick()
{
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("elojegyzesek-%1.csv").arg(loanDateValue(m_today)));
    const QString path = ui::chooseSaveFile(this, suggested);
    if (!path.isEmpty())
        ui::writePrivateFile(path, ui::csvBytes(shownTable()));
}

void ReservationsWindow::nyomtatasButtonClick()
{
    const QString title = QStringLiteral("Előjegyzések, %1").arg(loanDateText(m_today));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (ui::setUpPrinter(this, printer))
        ui::printTable(printer, title, shownTable());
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
