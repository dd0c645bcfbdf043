/*
 * Runs the dialog in which a stock check is started, fed with inventory numbers, closed and
 * printed. The rules functions judge and store each number, while the window keeps five grids and,
 * in m_shown, the totals that go with them. A full read through GridsReader fills both; after that
 * each entry moves single rows and adjusts the totals, so grids and m_shown must change together.
 * Once a check is closed, its missing copies can be put on a withdrawal list, and lent copies
 * found on the shelf can be returned at any stage.
 */
#include "stock/stockcheckwindow.h"

#include "copies/copylist.h"
#include "core/clock.h"
#include "core/conversions.h"
#include "db/database.h"
#include "rules/loandates.h"
#include "rules/scanning.h"
#include "rules/withdrawals.h"
#include "settings/usersettings.h"
#include "stock/documentname.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/guard.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/tableprint.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace stock {

namespace {

constexpr int margin = 8;
constexpr int listsTop = 138;
// A button 25 high with a margin of 8 above and below: 8 + 25 + 8 = 41.
constexpr int buttonRoom = 41;

// The order is that of the cells in copyRow and in GridsReader::copy; a column added or moved must
// change in all three.
const QStringList copyCaptions{QStringLiteral("Leltári szám"), QStringLiteral("Cím"), QStringLiteral("Jelzet"),
                               QStringLiteral("Érték"), QStringLiteral("Megjegyzés")};
// typedScope switches on the position in this list, 1 for the beginning of a shelf mark and 2 for
// numbers, so a new order here needs the same there.
const QStringList scopeKinds{QStringLiteral("Teljes állomány"), QStringLiteral("Jelzet eleje"),
                             QStringLiteral("Leltári számok")};

// Makes the rows that takeIn inserts and printRecord prints. A full read bypasses it and writes
// the cells straight from GridsReader::copy.
QStringList copyRow(const rules::CheckedCopy& copy)
{
    return {QString::number(copy.number), copy.title, copy.shelfMark, copies::priceText(copy.value), copy.note};
}

QString copyLine(const rules::CheckedCopy& copy)
{
    const QString line = QStringLiteral("%1 – %2").arg(copy.number).arg(copy.title);
    // Both texts go in with one call, so that a "%2" inside a title is not taken for the place of
    // the note.
    return copy.note.isEmpty() ? line : QStringLiteral("%1 (%2)").arg(line, copy.note);
}

// Needs the numbers in rising order, as it searches by halving, and removes one match at most.
// From 3, 7, 9 it takes out 7 and returns true; for 8 the search stops at 9, which differs, so
// nothing changes and the result is false.
template <typename Number>
bool takeOut(std::vector<Number>& numbers, std::int32_t number)
{
    const auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
    if (at == numbers.end() || *at != number)
        return false;
    numbers.erase(at);
    return true;
}

// A valid closing date is what marks a check as closed, here and in showChosenCheck.
QString checkLabel(const rules::StockCheck& check)
{
    const QString label =
        QStringLiteral("%1 (%2, %3)").arg(check.name, loanDateText(check.date), rules::scopeText(check.scope));
    return check.closed.isValid() ? QStringLiteral("%1 – lezárva %2").arg(label, loanDateText(check.closed)) : label;
}

// Shared by the line above the lists and the printed record, so that both word the totals alike.
QString countsText(std::size_t seen, std::size_t onLoan, std::size_t missing, std::int64_t missingValue,
                   std::size_t unknown, std::size_t withdrawn)
{
    return QStringLiteral("Látott: %1   Kölcsönben: %2   Hiányzik: %3 (összesen %4 Ft)   Ismeretlen szám: %5   "
                          "Törölt: %6")
        .arg(seen)
        .arg(onLoan)
        .arg(missing)
        .arg(missingValue)
        .arg(unknown)
        .arg(withdrawn);
}

} // namespace

// The day given is the date under which checks are started and closed and withdrawal lists made.
// The widgets get fixed places first; resizeEvent later moves the pages and the bottom buttons.
StockCheckWindow::StockCheckWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("AllomanyellenorzesForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Állományellenőrzés"));
    setOuterBounds({100, 80, 760, 560});
    setSizeable(true);

    ellenorzesLabel =
        new ui::Label(this, QStringLiteral("ellenorzesLabel"), {margin, 12, 80, 13}, QStringLiteral("Ellenőrzés:"));
    ellenorzes = new ui::ComboBox(this, QStringLiteral("ellenorzes"), {96, 8, 330, 21}, QString(), {});
    // The activated signal comes only from the user's choice, so listChecks can clear and refill
    // the box without setting off a reread for each step.
    QObject::connect(ellenorzes, &QComboBox::activated, this, [this] { ui::guarded([this] { EllenorzesChange(); }); });
    nevLabel = new ui::Label(this, QStringLiteral("nevLabel"), {440, 12, 40, 13}, QStringLiteral("Új:"));
    nev = new ui::Edit(this, QStringLiteral("nev"), {470, 8, 180, 21}, QString());
    nev->onReturn([this] { InditButtonClick(); });
    inditButton = new ui::Button(this, QStringLiteral("inditButton"), {658, 6, 86, 25}, QStringLiteral("Indítás"));
    inditButton->onClick([this] { InditButtonClick(); });
    hatokorLabel =
        new ui::Label(this, QStringLiteral("hatokorLabel"), {440, 44, 70, 13}, QStringLiteral("Terjedelem:"));
    hatokor = new ui::ComboBox(this, QStringLiteral("hatokor"), {510, 40, 120, 21}, QString(), scopeKinds);
    hatokor->setEditable(false);
    hatokor->setItemIndex(0);
    hatar = new ui::Edit(this, QStringLiteral("hatar"), {636, 40, 108, 21}, QString());
    // One example for each kind of scope that needs a limit: the beginning of a shelf mark, or a
    // range of numbers.
    hatar->setPlaceholderText(QStringLiteral("M 12 / 100-200"));
    hatar->onReturn([this] { InditButtonClick(); });

    szamLabel = new ui::Label(this, QStringLiteral("szamLabel"), {margin, 76, 80, 13}, QStringLiteral("Leltári szám:"));
    szam = new ui::Edit(this, QStringLiteral("szam"), {96, 72, 160, 21}, QString());
    szam->onReturn([this] { SzamReturn(); });
    uzenet = new ui::Label(this, QStringLiteral("uzenet"), {266, 70, 480, 30}, QString());
    uzenet->setWordWrap(true);
    szamok = new ui::Label(this, QStringLiteral("szamok"), {margin, 106, 736, 26}, QString());
    szamok->setWordWrap(true);

    lapok = new ui::PageControl(this, QStringLiteral("lapok"), {margin, listsTop, 736, 338});
    // The position of a page is the index of its list everywhere: 0 seen, 1 on loan, 2 missing, 3
    // unknown, 4 withdrawn. GridsReader gets it by casting rules::StockCheckList, and takeIn
    // writes the numbers out, so pages, grid names and that enum must keep one order.
    const std::array<std::pair<QString, QString>, 5> pages{
        {{QStringLiteral("latottLap"), QStringLiteral("Látott")},
         {QStringLiteral("kolcsonbenLap"), QStringLiteral("Kölcsönben")},
         {QStringLiteral("hianyzikLap"), QStringLiteral("Hiányzik")},
         {QStringLiteral("ismeretlenLap"), QStringLiteral("Ismeretlen szám")},
         {QStringLiteral("toroltLap"), QStringLiteral("Törölt")}}};
    const std::array<QString, 5> gridNames{QStringLiteral("latott"), QStringLiteral("kolcsonben"),
                                           QStringLiteral("hianyzik"), QStringLiteral("ismeretlen"),
                                           QStringLiteral("torolt")};
    for (std::size_t index = 0; index < pages.size(); ++index) {
        ui::Page* const page = lapok->addPage(pages[index].first, pages[index].second);
        listak[index] = new ui::StringGrid(page, gridNames[index], {0, 0, 720, 300}, 5, 2);
        listak[index]->setColumnWidths(std::array{80, 270, 100, 80, 190});
        auto* const layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(listak[index]);
        // Added in the order of the grids, so that m_sorted and listak share their indexes.
        m_sorted.push_back(std::make_unique<ui::GridSorter>(*listak[index], ui::GridSorter::Unclicked::ByFirstColumn));
    }

    lezarButton = new ui::Button(this, QStringLiteral("lezarButton"), {margin, 484, 150, 25},
                                 QStringLiteral("Lezárás, jegyzőkönyv…"));
    lezarButton->onClick([this] { LezarButtonClick(); });
    torlesreButton = new ui::Button(this, QStringLiteral("torlesreButton"), {166, 484, 190, 25},
                                    QStringLiteral("Hiányzók törlési jegyzékre"));
    torlesreButton->onClick([this] { TorlesreButtonClick(); });
    visszaveszButton =
        new ui::Button(this, QStringLiteral("visszaveszButton"), {364, 484, 150, 25}, QStringLiteral("Visszavétel…"));
    visszaveszButton->onClick([this] { VisszaveszButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {669, 484, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    // As the window reads, top to bottom; an open check takes the focus in its number
    // field all the same, for the reader.
    ui::setTabOrder({ellenorzes, nev, inditButton, hatokor, hatar, szam, lapok, lezarButton, torlesreButton,
                     visszaveszButton, bezarButton});
    // Comes last, because showing a check touches nearly every widget made above.
    fillChecks(0);
}

// Refills the box and then the whole window for the check chosen. Where the state of the number
// field must survive, listChecks is called alone.
void StockCheckWindow::fillChecks(std::int32_t chosen)
{
    listChecks(chosen);
    EllenorzesChange();
}

// Reads the checks into m_checks and the box in one order, so that the box's index finds the
// check.
void StockCheckWindow::listChecks(std::int32_t chosen)
{
    m_checks = rules::stockChecks(m_database);
    ellenorzes->clear();
    // An id not found falls back to the first check, and an empty list chooses nothing. With ids
    // 9, 7, 4, asking for 7 gives index 1 and asking for 0 gives index 0.
    int index = m_checks.empty() ? -1 : 0;
    for (std::size_t at = 0; at < m_checks.size(); ++at) {
        ellenorzes->addItem(checkLabel(m_checks[at]));
        if (m_checks[at].id == chosen)
            index = int(at);
    }
    ellenorzes->setItemIndex(index);
}

// Gives a copy, so that a caller can still use its check after listChecks has replaced m_checks.
// It is empty when no check is chosen.
std::optional<rules::StockCheck> StockCheckWindow::chosenCheck() const
{
    const int index = ellenorzes->itemIndex();
    if (index < 0 || index >= int(m_checks.size()))
        return std::nullopt;
    return m_checks[std::size_t(index)];
}

void StockCheckWindow::EllenorzesChange()
{
    showChosenCheck();
}

// Writes each copy read straight into its list's grid, a cell at a time, and keeps the
// numbers that an entry may move out of a list.
class StockCheckWindow::GridsReader final : public rules::StockCheckListReader {
public:
    explicit GridsReader(StockCheckWindow& window)
        : m_window(window)
    {
        // Each list starts at the first row below its grid's header.
        for (std::size_t list = 0; list < m_rows.size(); ++list)
            m_rows[list] = m_window.listak[list]->fixedRows();
        // The lowest value lets the first number of each list pass as being in order, whatever it
        // is.
        m_last.fill(std::numeric_limits<std::int32_t>::min());
        m_inOrder.fill(true);
    }

    // Takes one row of one list: first the totals in m_shown, then the check of the order, then
    // the cells.
    void copy(rules::StockCheckList list, std::int32_t number, QStringView title, QStringView shelfMark,
              std::optional<std::int32_t> value, QStringView note) override
    {
        ShownLists& shown = m_window.m_shown;
        switch (list) {
        case rules::StockCheckList::Seen:
            ++shown.seen;
            break;
        case rules::StockCheckList::OnLoan:
            shown.onLoan.push_back(number);
            break;
        case rules::StockCheckList::Missing:
            // The value is kept beside the number so that takeIn can subtract it when the copy
            // turns up. A copy without a value counts as 0: values of 1200, none and 800 add up to
            // 2000.
            shown.missing.emplace_back(number, value.value_or(0));
            shown.missingValue += value.value_or(0);
            break;
        case rules::StockCheckList::Unknown:
            ++shown.unknown;
            break;
        case rules::StockCheckList::Withdrawn:
            ++shown.withdrawn;
            break;
        }
        const auto index = std::size_t(list);
        // Equal neighbours still count as in order: 5, 5, 9 passes, while 5, 9, 7 marks the list
        // for sorting in showLists.
        if (number < m_last[index])
            m_inOrder[index] = false;
        m_last[index] = number;
        ui::StringGrid& grid = *m_window.listak[index];
        // The counter moves on to the next free row, and its final value becomes the grid's row
        // count in finish.
        const int row = m_rows[index]++;
        const conversions::DecimalText numberText(number);
        // An unknown number has no copy behind it, so its row is the number alone, matching the
        // single caption set in showLists.
        if (list == rules::StockCheckList::Unknown) {
            grid.setRow(row, {numberText});
            return;
        }
        // One buffer serves every row: resize(0) empties it but keeps its memory, and it must be
        // empty because the price is appended.
        m_price.resize(0);
        copies::appendPriceText(m_price, value);
        grid.setRow(row, {numberText, title, shelfMark, m_price, note});
    }

    // Whether each list's numbers came in rising, as they most often do.
    bool inOrder(std::size_t list) const { return m_inOrder[list]; }

    // Each grid counts its rows in, or shows that it has none.
    void finish()
    {
        for (std::size_t list = 0; list < m_rows.size(); ++list) {
            ui::StringGrid& grid = *m_window.listak[list];
            // A counter still at its starting value means the list got no rows. With one header
            // row and three copies it stands at 4, which is the row count to set.
            if (m_rows[list] == grid.fixedRows())
                grid.showNoRows(grid.columnCount());
            else
                grid.setRowCount(m_rows[list]);
        }
    }

private:
    StockCheckWindow& m_window;
    std::array<int, 5> m_rows{};
    std::array<std::int32_t, 5> m_last;
    std::array<bool, 5> m_inOrder;
    QString m_price;
};

// Brings the whole window in line with the check chosen: what may be pressed, the message, the
// lists and the focus.
void StockCheckWindow::showChosenCheck()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    // With no check chosen this is false too, which is why the withdrawal button below tests for
    // both.
    const bool open = check && !check->closed.isValid();
    szam->setEnabled(open);
    lezarButton->setEnabled(open);
    torlesreButton->setEnabled(check && !open);
    visszaveszButton->setEnabled(check.has_value());
    // These reads belonged to the check shown before. Emptying the list also lets SzamReturn
    // record numbers again.
    m_notRecorded.clear();
    tell(QString(), false);
    showLists(check ? std::optional(check->id) : std::nullopt);
    // Works only after the field was enabled above, as a disabled one does not take the focus.
    if (open)
        szam->setFocus();
}

// Reads all five lists again and rebuilds the grids and m_shown, leaving the message, the buttons
// and the unrecorded reads alone.
void StockCheckWindow::showLists(std::optional<std::int32_t> check)
{
    for (std::size_t list = 0; list < listak.size(); ++list)
        listak[list]->setCaptions(list == std::size_t(rules::StockCheckList::Unknown)
                                      ? QStringList{QStringLiteral("Leltári szám")}
                                      : copyCaptions);
    // Must be reset before the read, because the reader adds to these totals.
    m_shown = ShownLists{};
    m_checkChosen = check.has_value();
    GridsReader reader(*this);
    if (check)
        rules::readStockCheckLists(m_database, *check, reader);
    // Needed without a check as well: no row was counted then, so every grid shows that it is
    // empty.
    reader.finish();
    // Sorted only where a click chose an order or the rows came in out of order: a
    // look at every row of a long list is time the librarian waits.
    for (std::size_t list = 0; list < m_sorted.size(); ++list) {
        if (m_sorted[list]->chosen() || !reader.inOrder(list))
            m_sorted[list]->sortAgain();
    }
    // Read in the order of the copies, which is most often that of their numbers.
    if (!std::is_sorted(m_shown.missing.begin(), m_shown.missing.end()))
        std::sort(m_shown.missing.begin(), m_shown.missing.end());
    // takeIn searches both lists by halving, so an order that does not rise would make it miss
    // copies.
    if (!std::is_sorted(m_shown.onLoan.begin(), m_shown.onLoan.end()))
        std::sort(m_shown.onLoan.begin(), m_shown.onLoan.end());
    showCounts();
}

void StockCheckWindow::showCounts()
{
    // Without a check the line asks for a new one rather than showing six zeros.
    szamok->setText(m_checkChosen ? countsText(m_shown.seen, m_shown.onLoan.size(), m_shown.missing.size(),
                                               m_shown.missingValue, m_shown.unknown, m_shown.withdrawn)
                                  : QStringLiteral("Indítson új ellenőrzést egy névvel!"));
}

void StockCheckWindow::tell(const QString& message, bool fault)
{
    uzenet->setText(message);
    // The empty style takes the red off again once a message that is no fault follows one that
    // was.
    uzenet->setStyleSheet(fault ? QStringLiteral("color: red; font-weight: bold") : QString());
    if (fault)
        QApplication::beep();
}

void StockCheckWindow::InditButtonClick()
{
    // The name and scope go to the rule as typed. A refusal returns before the fields are cleared,
    // so the text stays there to be corrected.
    const rules::StartCheckOutcome outcome = rules::startStockCheck(m_database, nev->text(), m_today, typedScope());
    if (const auto* refused = std::get_if<rules::stockcheck::Refused>(&outcome)) {
        ui::showNotice(refused->reason);
        return;
    }
    nev->clear();
    hatar->clear();
    fillChecks(std::get<rules::stockcheck::Started>(outcome).check);
}

// For the whole stock the text in the limit field is ignored and the scope keeps its default kind.
rules::CheckScope StockCheckWindow::typedScope() const
{
    rules::CheckScope scope;
    const QString typed = hatar->text().trimmed();
    switch (hatokor->itemIndex()) {
    case 1:
        scope.kind = rules::CheckScope::Kind::ShelfMark;
        scope.shelfMarkPrefix = typed;
        break;
    case 2: {
        scope.kind = rules::CheckScope::Kind::Numbers;
        // "100-200", with a dash of any kind; a range not so written is refused by the rule.
        static const QRegularExpression range(QStringLiteral("^(\\d{1,9})\\s*[-–—]\\s*(\\d{1,9})$"));
        // "100 - 200" gives 100 and 200. A text that does not match leaves both limits at their
        // defaults. Nine digits at most keep each number within an int, so the conversions cannot
        // overflow.
        if (const QRegularExpressionMatch match = range.match(typed); match.hasMatch()) {
            scope.from = match.captured(1).toInt();
            scope.to = match.captured(2).toInt();
        }
        break;
    }
    default:
        break;
    }
    return scope;
}

// Runs for each number typed or sent by the reader. The number is recorded by the rule first; only
// an answer of Entered changes the lists.
void StockCheckWindow::SzamReturn()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    const QString typed = szam->text().trimmed();
    // Ready for the next number at once, whatever this one was.
    szam->clear();
    if (!check || typed.isEmpty())
        return;
    // Once the check was found closed, later reads are only added to the list of unrecorded ones,
    // without asking the database, until showChosenCheck empties it.
    if (!m_notRecorded.isEmpty()) {
        keepNotRecorded(typed);
        return;
    }
    bool isNumber = false;
    // Letters and numbers too large for an int both fail the conversion; 0 and negative numbers
    // pass it and are stopped by the second test. "0012" is taken as 12.
    const int number = typed.toInt(&isNumber);
    if (!isNumber || number < 1) {
        tell(QStringLiteral("„%1” nem leltári szám.").arg(typed), true);
        return;
    }
    const rules::EnterNumberOutcome outcome = rules::enterInventoryNumber(m_database, check->id, number);
    if (const auto* entered = std::get_if<rules::stockcheck::Entered>(&outcome)) {
        tellFinding(*entered);
        takeIn(*entered);
        return;
    }
    if (std::holds_alternative<rules::stockcheck::CheckClosed>(outcome)) {
        // The reader goes on reading: the field stays open, so that every read after
        // this one is listed here too, rather than lost to a field that takes none.
        listChecks(check->id);
        // Only the buttons are switched as for a closed check. Going through fillChecks would also
        // disable the number field and empty m_notRecorded.
        lezarButton->setEnabled(false);
        torlesreButton->setEnabled(true);
        keepNotRecorded(typed);
        return;
    }
    tell(QStringLiteral("Az ellenőrzés nem található."), true);
    showChosenCheck();
}

// Shows the whole list each time, not just the last read: after 101 and 102 the message ends in
// "(2): 101, 102". The texts are kept as typed, without a test for being numbers.
void StockCheckWindow::keepNotRecorded(const QString& typed)
{
    m_notRecorded.append(typed);
    tell(QStringLiteral("Az ellenőrzést közben lezárták. Nem rögzített leolvasások (%1): %2")
             .arg(m_notRecorded.size())
             .arg(m_notRecorded.join(QStringLiteral(", "))),
         true);
}

// Unknown, withdrawn and lent copies are told as faults, in red and with a beep; a copy seen for
// the first time or again is not.
void StockCheckWindow::tellFinding(const rules::stockcheck::Entered& entered)
{
    using rules::stockcheck::Finding;
    const rules::CheckedCopy& copy = entered.copy;
    switch (entered.finding) {
    case Finding::Seen:
        tell(QStringLiteral("%1: %2").arg(copy.number).arg(copy.title), false);
        break;
    case Finding::SeenAlready:
        tell(QStringLiteral("%1: már rögzítve.").arg(copy.number), false);
        break;
    case Finding::Unknown:
        tell(QStringLiteral("%1: ismeretlen leltári szám!").arg(copy.number), true);
        break;
    case Finding::Withdrawn:
        tell(QStringLiteral("%1: törölt példány! (%2)").arg(copy.number).arg(copy.title), true);
        break;
    // The copy is on the shelf although the records have it lent. It counts as seen, and the
    // message points to the button that returns such copies.
    case Finding::OnLoan:
        tell(QStringLiteral("%1: %2! (%3) – a „Visszavétel…” gombbal visszavehető.")
                 .arg(copy.number)
                 .arg(rules::onShelfButLentNote(entered.holder), copy.title),
             true);
        break;
    }
}

// Moves the copy entered from list to list as a reread would show it, without reading
// the lists again: a reader sends ten numbers a second along shelves of 150,000 copies.
void StockCheckWindow::takeIn(const rules::stockcheck::Entered& entered)
{
    using rules::stockcheck::Finding;
    // A repeated number is in its list already; going on would insert a second row and count it
    // twice.
    if (entered.finding == Finding::SeenAlready)
        return;
    const rules::CheckedCopy& copy = entered.copy;
    // The same text as in the first cell of the row, by which the sorters are told which one to
    // remove.
    const QString key = QString::number(copy.number);
    // Paired with the lowest value, the number sorts before any entry of its own, so the search
    // lands on that entry whatever the copy is worth. Among (40, 500) and (57, 1200), a search for
    // 57 stops at the second.
    const auto missing = std::lower_bound(m_shown.missing.begin(), m_shown.missing.end(),
                                          std::pair{copy.number, std::numeric_limits<std::int64_t>::min()});
    if (missing != m_shown.missing.end() && missing->first == copy.number) {
        // The value must be subtracted before the erase, which makes the iterator invalid.
        m_shown.missingValue -= missing->second;
        m_shown.missing.erase(missing);
        m_sorted[2]->remove(key);
    }
    // The grid is touched only if the number really was in the list, so that list and grid stay in
    // step.
    if (takeOut(m_shown.onLoan, copy.number))
        m_sorted[1]->remove(key);
    switch (entered.finding) {
    case Finding::Unknown:
        ++m_shown.unknown;
        m_sorted[3]->insert({key});
        break;
    case Finding::Withdrawn:
        ++m_shown.withdrawn;
        m_sorted[4]->insert(copyRow(copy));
        break;
    // A lent copy found on the shelf goes to the seen list like any other. SeenAlready has
    // returned above and stands here only to complete the cases.
    case Finding::Seen:
    case Finding::OnLoan:
    case Finding::SeenAlready:
        ++m_shown.seen;
        m_sorted[0]->insert(copyRow(copy));
        break;
    }
    showCounts();
}

// Closes the check after a question, then prints its record. Cancelling the printer dialog does
// not undo the closing.
void StockCheckWindow::LezarButtonClick()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    if (!check)
        return;
    if (!ui::askQuestion(
            QStringLiteral("Lezárja a(z) „%1” ellenőrzést? Utána nem rögzíthető több szám.").arg(check->name)))
        return;
    const rules::CloseCheckOutcome outcome = rules::closeStockCheck(m_database, check->id, m_today);
    // A check that was closed already, say from another window, is no failure here: its record can
    // be printed just the same.
    if (!std::holds_alternative<rules::stockcheck::Closed>(outcome)
        && !std::holds_alternative<rules::stockcheck::CheckClosed>(outcome)) {
        ui::showNotice(QStringLiteral("Az ellenőrzés nem található."));
        fillChecks(0);
        return;
    }
    fillChecks(check->id);
    // Taken anew after the refill, because the copy from before the closing has no closing date,
    // which the record's title shows.
    if (const std::optional<rules::StockCheck> closed = chosenCheck())
        printRecord(*closed);
}

// Builds the record as one table of five columns, headings and totals being rows with text in the
// first cell only.
void StockCheckWindow::printRecord(const rules::StockCheck& check)
{
    const QString title = QStringLiteral("Állományellenőrzés jegyzőkönyve: %1, %2 – %3")
                              .arg(check.name, loanDateText(check.date), loanDateText(check.closed));
    // Read again in full, since m_shown holds only counts, numbers and values, not titles or
    // notes.
    const rules::StockCheckLists lists = rules::stockCheckLists(m_database, check.id);
    ui::TableText record{copyCaptions, {}};
    const auto line = [&record](const QString& text) {
        record.rows.append({text, QString(), QString(), QString(), QString()});
    };
    // An empty list prints "nincs" under its heading, so that the record states that there was
    // nothing.
    const auto section = [&record, &line](const QString& heading, const std::vector<rules::CheckedCopy>& copies) {
        line(heading);
        for (const rules::CheckedCopy& copy : copies)
            record.rows.append(copyRow(copy));
        if (copies.empty())
            line(QStringLiteral("nincs"));
    };
    line(QStringLiteral("Terjedelem: %1").arg(rules::scopeText(check.scope)));
    line(countsText(lists.seen.size(), lists.onLoan.size(), lists.missing.size(), lists.missingValue,
                    lists.unknown.size(), lists.withdrawn.size()));
    section(QStringLiteral("Hiányzó példányok:"), lists.missing);
    line(QStringLiteral("Összesen: %1 hiányzó példány, %2 Ft").arg(lists.missing.size()).arg(lists.missingValue));
    section(QStringLiteral("Kölcsönben lévő példányok:"), lists.onLoan);
    line(QStringLiteral("Ismeretlen leltári számok:"));
    // Written out by hand because these are bare numbers, not the copies that section takes.
    for (const std::int32_t number : lists.unknown)
        line(QString::number(number));
    if (lists.unknown.empty())
        line(QStringLiteral("nincs"));
    section(QStringLiteral("A polcon talált törölt példányok:"), lists.withdrawn);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(fileSafeName(QStringLiteral("Állományellenőrzés %1").arg(check.name)));
    if (!ui::setUpPrinter(this, printer))
        return;
    ui::printTable(printer, title, record);
}

void StockCheckWindow::TorlesreButtonClick()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    if (!check)
        return;
    const rules::Shortage shortage = rules::shortageOf(m_database, check->id);
    // Only a closed check ends here. For one still open the shortage is not final, and the rule
    // further down can answer that it must be closed first.
    if (check->closed.isValid() && shortage.copies == 0) {
        ui::showNotice(QStringLiteral("Nincs törlendő hiányzó példány: mind törölve vagy kölcsönben van."));
        return;
    }
    if (!ui::askQuestion(QStringLiteral("A(z) „%1” ellenőrzés %2 hiányzó példánya (összesen %3 Ft) új törlési "
                                        "jegyzékre kerül. Folytatja?")
                             .arg(check->name)
                             .arg(shortage.copies)
                             .arg(shortage.value)))
        return;
    const rules::MissingToListOutcome outcome = rules::missingToWithdrawalList(m_database, check->id, m_today);
    // Gives an empty text for 0, so it can be appended to a notice without a test.
    const auto museumGradeLeft = [](int count) {
        return count == 0 ? QString()
                          : QStringLiteral(" %1 hiányzó muzeális dokumentum nem került a jegyzékre: azokat egyenként, "
                                           "külön megerősítéssel teheti törlési jegyzékre.")
                                .arg(count);
    };
    // The notice uses the counts from the outcome, not those of the question, as the two calls are
    // separate and the second leaves out museum-grade copies.
    if (const auto* made = std::get_if<rules::stockcheck::ListMade>(&outcome))
        ui::showNotice(QStringLiteral("%1 példány került a(z) %2 törlési jegyzékre.").arg(made->copies).arg(made->label)
                       + museumGradeLeft(made->museumGradeLeft));
    else if (const auto* none = std::get_if<rules::stockcheck::NothingMissing>(&outcome))
        ui::showNotice(none->museumGradeLeft == 0
                           ? QStringLiteral("Nincs törlendő hiányzó példány: mind törölve vagy kölcsönben van.")
                           : QStringLiteral("Nem került jegyzékre példány.") + museumGradeLeft(none->museumGradeLeft));
    else if (std::holds_alternative<rules::stockcheck::NotClosed>(outcome))
        ui::showNotice(QStringLiteral("Előbb zárja le az ellenőrzést!"));
    else
        ui::showNotice(QStringLiteral("Az ellenőrzés nem található."));
    // Whatever the outcome, the lists are read again to show the present state.
    showChosenCheck();
}

void StockCheckWindow::VisszaveszButtonClick()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    if (!check)
        return;
    // The copies seen in this check that are still on loan; their numbers are kept for the returns
    // below, so exactly the copies listed in the question are returned.
    const std::vector<rules::CheckedCopy> found = rules::seenButLent(m_database, check->id);
    if (found.empty()) {
        ui::showNotice(QStringLiteral("Nincs a polcon talált, kölcsönben lévő példány."));
        return;
    }
    QStringList lines;
    for (const rules::CheckedCopy& copy : found)
        lines.append(copyLine(copy));
    if (!ui::askQuestion(QStringLiteral("A polcon talált, kölcsönben lévő példányok:\n%1\nVisszaveszi őket?")
                             .arg(lines.join(u'\n'))))
        return;
    int returned = 0;
    // A copy a member waits for goes aside, not to the shelf: the librarian is told which.
    QStringList holds;
    // Each copy is returned by a call of its own, and one that is not returned does not stop the
    // rest. If four of five succeed, the notice says 4.
    for (const rules::CheckedCopy& copy : found) {
        const rules::ReturnCopyOutcome outcome =
            rules::returnCopy(m_database, copy.number, {wallclock::today(), pickupDays()});
        if (const auto* back = std::get_if<rules::scan::Returned>(&outcome)) {
            ++returned;
            if (back->hold)
                holds.append(QStringLiteral("%1: %2").arg(copy.number).arg(rules::holdNotice(*back->hold)));
        }
    }
    ui::showNotice(QStringLiteral("%1 példány visszavéve.").arg(returned)
                   + (holds.isEmpty() ? QString() : QStringLiteral("\n") + holds.join(u'\n')));
    // Only the lists are reread: showChosenCheck would also wipe the message and the unrecorded
    // reads.
    showLists(check->id);
}

void StockCheckWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    // The pages take what the fixed rows above and the buttons below leave: an inner size of 744
    // by 520 gives 728 by 341. The lower limits keep the size from reaching zero or less in a very
    // small window.
    lapok->setGeometry(margin, listsTop, std::max(100, size.width() - 2 * margin),
                       std::max(80, size.height() - listsTop - buttonRoom));
    // At an inner height of 520 the buttons start at 520 - 41 + 8 = 487, leaving 8 below them.
    const int buttonTop = size.height() - buttonRoom + margin;
    lezarButton->move(margin, buttonTop);
    // Each button is placed from the one before it, so the order of these moves matters: 8 + 150 +
    // 8 = 166, then 166 + 190 + 8 = 364.
    torlesreButton->move(lezarButton->x() + lezarButton->width() + margin, buttonTop);
    visszaveszButton->move(torlesreButton->x() + torlesreButton->width() + margin, buttonTop);
    bezarButton->move(size.width() - margin - bezarButton->width(), buttonTop);
}

void showStockCheck(QWidget* parent, db::Database& database)
{
    // The date is taken once, so a window left open past midnight goes on using the day it was
    // opened for starting and closing checks.
    StockCheckWindow window(database, QDate::currentDate());
    // Passing the flags keeps the dialog a window of its own, as setParent alone would make it a
    // plain child of the parent.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace stock
