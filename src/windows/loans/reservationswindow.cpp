#include "loans/reservationswindow.h"

#include "core/clock.h"
#include "core/overloaded.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/cellsortkey.h"
#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <array>

namespace {

enum Column { TitleColumn, PlaceColumn, MemberColumn, SinceColumn, StateColumn, ColumnCount };
// The reservation's id rides along beyond the shown columns, moving with its row as
// the grid sorts, and stays out of what the menu copies, saves and prints.
constexpr int reservationCell = ColumnCount;
constexpr std::array columnWidths{210, 40, 150, 80, 200};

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

// The queues title by title, as a click on the title's caption sorts them, each in its
// line's order. They come book by book, so a title's key is worked out once a book
// rather than once a row, and the books are sorted rather than the rows: at 10,000
// reservations the rows' keys were most of the list's filling.
void sortByTitle(std::vector<rules::QueuedReservation>& reservations)
{
    struct Run {
        std::size_t first;
        std::size_t count;
        ui::CellSortKey key;
    };
    std::vector<Run> runs;
    for (std::size_t first = 0; first < reservations.size();) {
        std::size_t end = first + 1;
        while (end < reservations.size() && reservations[end].title == reservations[first].title)
            ++end;
        runs.push_back({first, end - first, ui::sortKeyOf(reservations[first].title)});
        first = end;
    }
    const auto byKey = [](const Run& left, const Run& right) { return left.key < right.key; };
    if (std::is_sorted(runs.begin(), runs.end(), byKey))
        return;
    std::stable_sort(runs.begin(), runs.end(), byKey);
    std::vector<rules::QueuedReservation> sorted;
    sorted.reserve(reservations.size());
    for (const Run& run : runs)
        std::move(reservations.begin() + std::ptrdiff_t(run.first),
                  reservations.begin() + std::ptrdiff_t(run.first + run.count), std::back_inserter(sorted));
    reservations = std::move(sorted);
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
    elojegyzesek = new ui::StringGrid(this, QStringLiteral("elojegyzesek"), {8, 36, 616, 282}, ColumnCount, 2);
    elojegyzesek->setColumnWidths(columnWidths);
    elojegyzesek->setCaptions({QStringLiteral("Cím"), QStringLiteral("Hely"), QStringLiteral("Tag"),
                               QStringLiteral("Előjegyezve"), QStringLiteral("Állapot")});
    // Before any click the rows stand as filled, by their titles (see sortByTitle).
    m_sorter = std::make_unique<ui::GridSorter>(*elojegyzesek);
    torlesButton = new ui::Button(this, QStringLiteral("torlesButton"), {8, 330, 110, 25}, QStringLiteral("Törlés"));
    torlesButton->onClick([this] { torlesButtonClick(); });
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
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons, 2, 0);

    ui::setTabOrder({allapotSzuro, szuro, elojegyzesek, torlesButton, bezarButton});
    rules::expireHolds(m_database, holdRule(m_today));
    fill();
}

void ReservationsWindow::fill()
{
    m_reservations = rules::reservationQueues(m_database, rules::Reservations::All);
    sortByTitle(m_reservations);
    showFiltered();
}

void ReservationsWindow::showFiltered()
{
    const QString state = allapotSzuro->currentText();
    const QString text = szuro->text().trimmed();
    // Written a row at a time where the grid keeps its cells: one copy of each text,
    // however long the queues.
    int row = elojegyzesek->fixedRows();
    for (const rules::QueuedReservation& queued : m_reservations) {
        if (!passes(queued, state, text))
            continue;
        elojegyzesek->setRow(row,
                             {queued.title, queued.place > 0 ? QString::number(queued.place) : QString(), queued.member,
                              loanDateText(queued.since), stateText(queued), QString::number(queued.reservation)});
        ++row;
    }
    if (row == elojegyzesek->fixedRows())
        elojegyzesek->showNoRows(reservationCell + 1);
    else
        elojegyzesek->setRowCount(row);
    m_sorter->sortAgain();
    const bool any = !elojegyzesek->showsNoRows();
    if (any)
        elojegyzesek->selectRow(elojegyzesek->fixedRows());
    torlesButton->setEnabled(any);
}

void ReservationsWindow::torlesButtonClick()
{
    using namespace rules;
    const int row = elojegyzesek->currentRow();
    if (row < elojegyzesek->fixedRows() || elojegyzesek->showsNoRows()) {
        ui::showNotice(QStringLiteral("Válasszon előjegyzést!"));
        return;
    }
    if (!ui::askQuestion(QStringLiteral("Törli %1 előjegyzését (%2)?")
                             .arg(elojegyzesek->cell(MemberColumn, row), elojegyzesek->cell(TitleColumn, row))))
        return;
    const CancelOutcome outcome =
        cancelReservation(m_database, elojegyzesek->cell(reservationCell, row).toInt(), holdRule(m_today));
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
