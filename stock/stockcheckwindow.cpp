/*
 * Runs a stock check in a modal window: the user starts or chooses a check, enters inventory
 * numbers, closes the check with a printed record and sends the missing copies to a withdrawal
 * list. m_checks stands in step with the combo box, and m_lists holds the chosen check's five
 * lists, which the grids in m_sorted show. fillChecks leads through EllenorzesChange to fillLists,
 * which reads everything from the database. A number entered goes the short way instead:
 * SzamReturn has it recorded, then tellFinding reports it and takeIn changes only the lists and
 * grid rows it touches.
 */
#include "stock/stockcheckwindow.h"

#include "copies/copylist.h"
#include "db/database.h"
#include "rules/loandates.h"
#include "rules/withdrawals.h"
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
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace stock {

namespace {

constexpr int margin = 8;
constexpr int listsTop = 112;
// The strip under the lists: 8 above the buttons, their height of 25, and 8 below make 41.
constexpr int buttonRoom = 41;

const QStringList copyCaptions{QStringLiteral("Leltári szám"), QStringLiteral("Cím"), QStringLiteral("Jelzet"),
                               QStringLiteral("Érték")};

// The number comes first and as plain digits, since takeIn hands SortedGrid the same text as the
// key of a row to remove.
QStringList copyRow(const rules::CheckedCopy& copy)
{
    return {QString::number(copy.number), copy.title, copy.shelfMark, copies::priceText(copy.value)};
}

QList<QStringList> copyRows(const std::vector<rules::CheckedCopy>& copies)
{
    QList<QStringList> rows;
    rows.reserve(qsizetype(copies.size()));
    for (const rules::CheckedCopy& copy : copies)
        rows.append(copyRow(copy));
    return rows;
}

bool numberedBefore(const rules::CheckedCopy& copy, std::int32_t number)
{
    return copy.number < number;
}

// The lists stand in the order of the inventory numbers.
std::optional<rules::CheckedCopy> takeOut(std::vector<rules::CheckedCopy>& list, std::int32_t number)
{
    // The search stops at the first number not below the one sought: in 3, 7, 9 a search for 8
    // stops at 9, which is not 8, so nothing is taken out.
    const auto at = std::lower_bound(list.begin(), list.end(), number, numberedBefore);
    if (at == list.end() || at->number != number)
        return std::nullopt;
    rules::CheckedCopy taken = std::move(*at);
    list.erase(at);
    return taken;
}

// Keeps the order that the search in takeOut needs. It does not ask whether the number is there
// already, so a copy put in twice would stand twice.
void putIn(std::vector<rules::CheckedCopy>& list, const rules::CheckedCopy& copy)
{
    list.insert(std::lower_bound(list.begin(), list.end(), copy.number, numberedBefore), copy);
}

// A valid closing date is what marks a check as closed. Name and date go in by one call of arg, so
// a "%2" in a typed name stays as it is.
QString checkLabel(const rules::StockCheck& check)
{
    const QString label = QStringLiteral("%1 (%2)").arg(check.name, loanDateText(check.date));
    return check.closed.isValid() ? QStringLiteral("%1 – lezárva %2").arg(label, loanDateText(check.closed)) : label;
}

// The counts are the sizes of the lists; the value in forints is a running sum, which takeIn
// lowers as missing copies turn up.
QString countsText(const rules::StockCheckLists& lists)
{
    return QStringLiteral("Látott: %1   Kölcsönben: %2   Hiányzik: %3 (összesen %4 Ft)   Ismeretlen szám: %5   "
                          "Törölt: %6")
        .arg(lists.seen.size())
        .arg(lists.onLoan.size())
        .arg(lists.missing.size())
        .arg(lists.missingValue)
        .arg(lists.unknown.size())
        .arg(lists.withdrawn.size());
}

} // namespace

// The day given dates the checks started and closed and the withdrawal lists made here; it stays
// the same however long the window is open.
StockCheckWindow::StockCheckWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("AllomanyellenorzesForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Állományellenőrzés"));
    setOuterBounds({100, 80, 760, 560});
    setSizeable(true);

    ellenorzesLabel = new ui::Label(this, QStringLiteral("ellenorzesLabel"), {margin, 12, 80, 13}, QStringLiteral("Ellenőrzés:"));
    ellenorzes = new ui::ComboBox(this, QStringLiteral("ellenorzes"), {96, 8, 330, 21}, QString(), {});
    // The signal activated comes only from a choice by the user, so fillChecks calls
    // EllenorzesChange itself.
    QObject::connect(ellenorzes, &QComboBox::activated, this, [this] { ui::guarded([this] { EllenorzesChange(); }); });
    nevLabel = new ui::Label(this, QStringLiteral("nevLabel"), {440, 12, 40, 13}, QStringLiteral("Új:"));
    nev = new ui::Edit(this, QStringLiteral("nev"), {470, 8, 180, 21}, QString());
    nev->onReturn([this] { InditButtonClick(); });
    inditButton = new ui::Button(this, QStringLiteral("inditButton"), {658, 6, 86, 25}, QStringLiteral("Indítás"));
    inditButton->onClick([this] { InditButtonClick(); });

    szamLabel = new ui::Label(this, QStringLiteral("szamLabel"), {margin, 44, 80, 13}, QStringLiteral("Leltári szám:"));
    szam = new ui::Edit(this, QStringLiteral("szam"), {96, 40, 160, 21}, QString());
    szam->onReturn([this] { SzamReturn(); });
    uzenet = new ui::Label(this, QStringLiteral("uzenet"), {266, 44, 480, 13}, QString());
    szamok = new ui::Label(this, QStringLiteral("szamok"), {margin, 76, 736, 26}, QString());
    szamok->setWordWrap(true);

    lapok = new ui::PageControl(this, QStringLiteral("lapok"), {margin, listsTop, 736, 360});
    // The order of the pages gives the indexes 0 to 4 by which fillLists and takeIn reach
    // m_sorted; gridNames has to follow the same order.
    const std::array<std::pair<QString, QString>, 5> pages{{{QStringLiteral("latottLap"), QStringLiteral("Látott")},
                                                            {QStringLiteral("kolcsonbenLap"), QStringLiteral("Kölcsönben")},
                                                            {QStringLiteral("hianyzikLap"), QStringLiteral("Hiányzik")},
                                                            {QStringLiteral("ismeretlenLap"), QStringLiteral("Ismeretlen szám")},
                                                            {QStringLiteral("toroltLap"), QStringLiteral("Törölt")}}};
    const std::array<QString, 5> gridNames{QStringLiteral("latott"), QStringLiteral("kolcsonben"), QStringLiteral("hianyzik"),
                                           QStringLiteral("ismeretlen"), QStringLiteral("torolt")};
    for (std::size_t index = 0; index < pages.size(); ++index) {
        ui::Page* const page = lapok->addPage(pages[index].first, pages[index].second);
        listak[index] = new ui::StringGrid(page, gridNames[index], {0, 0, 720, 320}, 4, 2);
        listak[index]->setColumnWidths(std::array{90, 330, 120, 90});
        // The layout lets the grid fill its page, so resizeEvent has to size only the page
        // control.
        auto* const layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(listak[index]);
        // Held by pointer: the header's handler keeps the address of the SortedGrid, which must
        // not move as the vector grows.
        m_sorted.push_back(std::make_unique<SortedGrid>(*listak[index]));
    }

    lezarButton = new ui::Button(this, QStringLiteral("lezarButton"), {margin, 484, 150, 25},
                                 QStringLiteral("Lezárás, jegyzőkönyv…"));
    lezarButton->onClick([this] { LezarButtonClick(); });
    torlesreButton = new ui::Button(this, QStringLiteral("torlesreButton"), {166, 484, 190, 25},
                                    QStringLiteral("Hiányzók törlési jegyzékre"));
    torlesreButton->onClick([this] { TorlesreButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {669, 484, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({szam, ellenorzes, nev, inditButton, lapok, lezarButton, torlesreButton, bezarButton});
    fillChecks(0);
}

// Reads the checks again and chooses the one with the given id, or the first when none has it.
// With the ids 7, 5, 3, a chosen 5 gives index 1 and a chosen 0 gives index 0; with no checks the
// index is -1.
void StockCheckWindow::fillChecks(std::int32_t chosen)
{
    m_checks = rules::stockChecks(m_database);
    ellenorzes->clear();
    int index = m_checks.empty() ? -1 : 0;
    for (std::size_t at = 0; at < m_checks.size(); ++at) {
        ellenorzes->addItem(checkLabel(m_checks[at]));
        if (m_checks[at].id == chosen)
            index = int(at);
    }
    ellenorzes->setItemIndex(index);
    EllenorzesChange();
}

// Gives a copy, which stays valid when fillChecks replaces m_checks, and nothing when no check is
// chosen.
std::optional<rules::StockCheck> StockCheckWindow::chosenCheck() const
{
    const int index = ellenorzes->itemIndex();
    if (index < 0 || index >= int(m_checks.size()))
        return std::nullopt;
    return m_checks[std::size_t(index)];
}

void StockCheckWindow::EllenorzesChange()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    // An open check takes numbers and can be closed, a closed one can send its missing copies to a
    // withdrawal list, and without a check all three controls are off.
    const bool open = check && !check->closed.isValid();
    szam->setEnabled(open);
    lezarButton->setEnabled(open);
    torlesreButton->setEnabled(check && !open);
    tell(QString(), false);
    fillLists();
    // Comes after the enabling above, as a disabled field does not take the focus.
    if (open)
        szam->setFocus();
}

void StockCheckWindow::fillLists()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    m_lists = check ? rules::stockCheckLists(m_database, check->id) : rules::StockCheckLists{};
    szamok->setText(check ? countsText(m_lists) : QStringLiteral("Indítson új ellenőrzést egy névvel!"));
    // The grids get rows of their own and may sort them by any column, while the lists in m_lists
    // stay in number order for the searches in takeIn.
    m_sorted[0]->show(copyCaptions, copyRows(m_lists.seen));
    m_sorted[1]->show(copyCaptions, copyRows(m_lists.onLoan));
    m_sorted[2]->show(copyCaptions, copyRows(m_lists.missing));
    QList<QStringList> unknown;
    for (const std::int32_t number : m_lists.unknown)
        unknown.append({QString::number(number)});
    m_sorted[3]->show({QStringLiteral("Leltári szám")}, unknown);
    m_sorted[4]->show(copyCaptions, copyRows(m_lists.withdrawn));
}

void StockCheckWindow::tell(const QString& message, bool fault)
{
    uzenet->setText(message);
    uzenet->setStyleSheet(fault ? QStringLiteral("color: red; font-weight: bold") : QString());
    if (fault)
        QApplication::beep();
}

void StockCheckWindow::InditButtonClick()
{
    // A refusal leaves the typed name in its field to be changed; it is cleared only once the
    // check has started.
    const rules::StartCheckOutcome outcome = rules::startStockCheck(m_database, nev->text(), m_today);
    if (const auto* refused = std::get_if<rules::stockcheck::Refused>(&outcome)) {
        ui::showNotice(refused->reason);
        return;
    }
    if (std::holds_alternative<rules::stockcheck::NotKept>(outcome)) {
        ui::showNotice(QStringLiteral("Az adatbázis nem tárolja az állományellenőrzéseket."));
        return;
    }
    nev->clear();
    fillChecks(std::get<rules::stockcheck::Started>(outcome).check);
}

void StockCheckWindow::SzamReturn()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    const QString typed = szam->text().trimmed();
    // Ready for the next number at once, whatever this one was.
    szam->clear();
    if (!check || typed.isEmpty())
        return;
    bool isNumber = false;
    // The conversion fails on "12a" and on a number too large for an int; the test after it also
    // turns away 0 and negative numbers.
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
    if (std::holds_alternative<rules::stockcheck::CheckClosed>(outcome))
        tell(QStringLiteral("Az ellenőrzést közben lezárták."), true);
    else
        tell(QStringLiteral("Az ellenőrzés nem található."), true);
    // No finding came back by which to move a single copy, so the lists are read in full.
    fillLists();
}

void StockCheckWindow::tellFinding(const rules::stockcheck::Entered& entered)
{
    using rules::stockcheck::Finding;
    // Unknown, withdrawn and lent copies are told as faults, with the beep, so they can be heard
    // without looking at the screen. A title goes in by the last call of arg, where a "%1" in it
    // is not filled in.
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
    case Finding::OnLoan:
        tell(QStringLiteral("%1: kölcsönben lévő példány! (%2)").arg(copy.number).arg(copy.title), true);
        break;
    }
}

// Moves the copy entered from list to list as a reread would show it, without reading
// the lists again: a reader sends ten numbers a second along shelves of 150,000 copies.
void StockCheckWindow::takeIn(const rules::stockcheck::Entered& entered)
{
    using rules::stockcheck::Finding;
    // A number recorded before has its place in the lists already; going on would put it in a
    // second time.
    if (entered.finding == Finding::SeenAlready)
        return;
    const rules::CheckedCopy& copy = entered.copy;
    const QString key = QString::number(copy.number);
    // This list and the loans are both searched, whatever the finding. With 4500 Ft missing, a
    // copy of 1500 Ft that turns up leaves 3000; one without a value takes off nothing.
    if (const std::optional<rules::CheckedCopy> missing = takeOut(m_lists.missing, copy.number)) {
        m_lists.missingValue -= missing->value.value_or(0);
        m_sorted[2]->remove(key);
    }
    if (takeOut(m_lists.onLoan, copy.number))
        m_sorted[1]->remove(key);
    switch (entered.finding) {
    case Finding::Unknown:
        m_lists.unknown.insert(std::upper_bound(m_lists.unknown.begin(), m_lists.unknown.end(), copy.number),
                               copy.number);
        m_sorted[3]->insert({key});
        break;
    case Finding::Withdrawn:
        putIn(m_lists.withdrawn, copy);
        m_sorted[4]->insert(copyRow(copy));
        break;
    // A copy on loan that turns up counts as seen, so it has moved here from the list of loans.
    // SeenAlready does not get this far, having returned above.
    case Finding::Seen:
    case Finding::OnLoan:
    case Finding::SeenAlready:
        putIn(m_lists.seen, copy);
        m_sorted[0]->insert(copyRow(copy));
        break;
    }
    szamok->setText(countsText(m_lists));
}

void StockCheckWindow::LezarButtonClick()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    if (!check)
        return;
    if (!ui::askQuestion(QStringLiteral("Lezárja a(z) „%1” ellenőrzést? Utána nem rögzíthető több szám.").arg(check->name)))
        return;
    const rules::CloseCheckOutcome outcome = rules::closeStockCheck(m_database, check->id, m_today);
    // A check found closed already goes on like one closed just now: its record is still printed.
    if (!std::holds_alternative<rules::stockcheck::Closed>(outcome) &&
        !std::holds_alternative<rules::stockcheck::CheckClosed>(outcome)) {
        ui::showNotice(QStringLiteral("Az ellenőrzés nem található."));
        fillChecks(0);
        return;
    }
    fillChecks(check->id);
    // Taken anew, since the copy from before the closing has no closing date, which printRecord
    // puts into the title. fillChecks has also refreshed m_lists, from which the record is made.
    if (const std::optional<rules::StockCheck> closed = chosenCheck())
        printRecord(*closed);
}

void StockCheckWindow::printRecord(const rules::StockCheck& check)
{
    const QString title = QStringLiteral("Állományellenőrzés jegyzőkönyve: %1, %2 – %3")
                              .arg(check.name, loanDateText(check.date), loanDateText(check.closed));
    ui::TableText record{copyCaptions, copyRows(m_lists.missing)};
    record.rows.prepend({QStringLiteral("Hiányzó példányok:"), QString(), QString(), QString()});
    // Prepended last, so it stands first: the counts, the heading, the missing copies, then the
    // total. Three empty cells fill each of these lines up to the four columns.
    record.rows.prepend({countsText(m_lists), QString(), QString(), QString()});
    record.rows.append({QStringLiteral("Összesen: %1 hiányzó példány, %2 Ft").arg(m_lists.missing.size()).arg(m_lists.missingValue),
                        QString(), QString(), QString()});
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // Backing out here leaves only the record unprinted; the check was closed before and stays
    // closed.
    if (!ui::setUpPrinter(this, printer))
        return;
    ui::printTable(printer, title, record);
}

void StockCheckWindow::TorlesreButtonClick()
{
    const std::optional<rules::StockCheck> check = chosenCheck();
    if (!check)
        return;
    if (!ui::askQuestion(QStringLiteral("A(z) „%1” ellenőrzés hiányzó példányai új törlési jegyzékre kerülnek. Folytatja?")
                             .arg(check->name)))
        return;
    // Only the check's id is handed over, not the missing copies shown here, so the lists are read
    // again afterwards whatever the outcome.
    const rules::MissingToListOutcome outcome = rules::missingToWithdrawalList(m_database, check->id, m_today);
    if (const auto* made = std::get_if<rules::stockcheck::ListMade>(&outcome))
        ui::showNotice(QStringLiteral("%1 példány került a(z) %2 törlési jegyzékre.").arg(made->copies).arg(made->label));
    else if (std::holds_alternative<rules::stockcheck::NothingMissing>(outcome))
        ui::showNotice(QStringLiteral("Nincs törlendő hiányzó példány: mind törölve vagy kölcsönben van."));
    else if (std::holds_alternative<rules::stockcheck::NotClosed>(outcome))
        ui::showNotice(QStringLiteral("Előbb zárja le az ellenőrzést!"));
    else
        ui::showNotice(QStringLiteral("Az ellenőrzés nem található."));
    fillLists();
}

void StockCheckWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    // In a window 744 by 520 inside, the lists get 728 by 367 and the buttons stand at 487, ending
    // 8 above the edge. The lower limits hold in a small window: at a height of 140 the sum would
    // be -13, and 80 is used.
    lapok->setGeometry(margin, listsTop, std::max(100, size.width() - 2 * margin),
                       std::max(80, size.height() - listsTop - buttonRoom));
    const int buttonTop = size.height() - buttonRoom + margin;
    lezarButton->move(margin, buttonTop);
    torlesreButton->move(lezarButton->x() + lezarButton->width() + margin, buttonTop);
    bezarButton->move(size.width() - margin - bezarButton->width(), buttonTop);
}

void showStockCheck(QWidget* parent, db::Database& database)
{
    if (!rules::stockRegistersKept(database)) {
        ui::showNotice(QStringLiteral("Az adatbázis nem tárolja az állományellenőrzéseket: "
                                      "a rendszergazda futtassa a postgresql-allomany.sql fájlt."));
        return;
    }
    StockCheckWindow window(database, QDate::currentDate());
    // The flags are passed on because setParent without them would make the form a plain child
    // inside the parent instead of a window of its own.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace stock
