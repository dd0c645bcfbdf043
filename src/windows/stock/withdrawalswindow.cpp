/*
 * Shows the withdrawal lists in one grid and the copies of the chosen list in another, and lets an
 * open list be filled, emptied, printed and closed. The chosen list is remembered by its label,
 * not its row, and looked up in the lists last read. Button handlers that change the database end
 * in fillLists, which reads the lists anew, restores the choice and calls fillCopies; that in turn
 * sets which controls are enabled. Closing runs in a fixed order: read the copies, ask, print
 * them, then close with those same copies. A closed list can only be printed again.
 */
#include "stock/withdrawalswindow.h"

#include "copies/copylist.h"
#include "copies/withdrawnotice.h"
#include "db/database.h"
#include "rules/loandates.h"
#include "stock/documentname.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/stringgrid.h"
#include "ui/tableprint.h"
#include "ui/widgets.h"

#include <QPrinter>
#include <QResizeEvent>

#include <array>

namespace stock {

namespace {

constexpr int listsMargin = 8;
constexpr int listsHeight = 150;
// The grid of copies starts here both in the constructor and in resizeEvent, below the rows for a
// new list's note and for adding copies.
constexpr int copiesTop = 236;
// The strip under the grid of copies: a button 25 high with a margin of 8 above and below, 8 + 25
// + 8 = 41.
constexpr int listsButtonRoom = 41;

const QStringList listCaptions{QStringLiteral("Szám"),  QStringLiteral("Dátum"),   QStringLiteral("Példány"),
                               QStringLiteral("Érték"), QStringLiteral("Állapot"), QStringLiteral("Megjegyzés")};
const QStringList withdrawnCaptions{QStringLiteral("Leltári szám"), QStringLiteral("Cím"), QStringLiteral("Jelzet"),
                                    QStringLiteral("Ok"), QStringLiteral("Érték")};

QString totalText(std::int64_t value)
{
    return QStringLiteral("%1 Ft").arg(value);
}

} // namespace

// Builds the controls, then the sorters, and fills the grids last: fillLists and fillCopies show
// their rows through both sorters, so these must exist before the first fill.
WithdrawalsWindow::WithdrawalsWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("TorlesijegyzekekForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_today(today)
{
    setCaption(QStringLiteral("Törlési jegyzékek"));
    setOuterBounds({100, 80, 760, 560});
    setSizeable(true);

    jegyzekek =
        new ui::StringGrid(this, QStringLiteral("jegyzekek"), {listsMargin, listsMargin, 736, listsHeight}, 6, 2);
    jegyzekek->setColumnWidths(std::array{70, 90, 60, 90, 80, 320});
    // Column 0 holds the list's label, so the choice is taken from the text of the row and stays
    // right whatever order the rows stand in.
    jegyzekek->onSelectCell([this](int, int row, bool&) {
        m_chosenLabel = jegyzekek->cell(0, row);
        fillCopies();
    });
    megjegyzesLabel = new ui::Label(this, QStringLiteral("megjegyzesLabel"), {listsMargin, 170, 120, 13},
                                    QStringLiteral("Új jegyzék megjegyzése:"));
    megjegyzes = new ui::Edit(this, QStringLiteral("megjegyzes"), {140, 166, 480, 21}, QString());
    ujButton = new ui::Button(this, QStringLiteral("ujButton"), {628, 164, 116, 25}, QStringLiteral("Új jegyzék"));
    ujButton->onClick([this] { UjButtonClick(); });

    szamLabel =
        new ui::Label(this, QStringLiteral("szamLabel"), {listsMargin, 204, 80, 13}, QStringLiteral("Leltári szám:"));
    szam = new ui::Edit(this, QStringLiteral("szam"), {96, 200, 110, 21}, QString());
    // Enter does the same as the add button, so numbers can be entered one after another without
    // the mouse.
    szam->onReturn([this] { HozzaadButtonClick(); });
    ok = new ui::ComboBox(this, QStringLiteral("ok"), {214, 200, 250, 21}, QString(), rules::withdrawalReasons());
    // The first reason is chosen at the start; nothing later resets it, so a reason once picked
    // stays for the copies that follow.
    ok->setItemIndex(0);
    hozzaadButton =
        new ui::Button(this, QStringLiteral("hozzaadButton"), {472, 198, 90, 25}, QStringLiteral("Hozzáad"));
    hozzaadButton->onClick([this] { HozzaadButtonClick(); });
    kiveszButton = new ui::Button(this, QStringLiteral("kiveszButton"), {570, 198, 90, 25}, QStringLiteral("Kivesz"));
    kiveszButton->onClick([this] { KiveszButtonClick(); });

    tetelek = new ui::StringGrid(this, QStringLiteral("tetelek"), {listsMargin, copiesTop, 736, 240}, 5, 2);
    tetelek->setColumnWidths(std::array{90, 280, 100, 170, 80});

    lezarButton = new ui::Button(this, QStringLiteral("lezarButton"), {listsMargin, 484, 150, 25},
                                 QStringLiteral("Lezárás, nyomtatás…"));
    lezarButton->onClick([this] { LezarButtonClick(); });
    nyomtatButton = new ui::Button(this, QStringLiteral("nyomtatButton"), {166, 484, 150, 25},
                                   QStringLiteral("Jegyzék nyomtatása…"));
    nyomtatButton->onClick([this] { NyomtatButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {669, 484, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    m_sortedLists = std::make_unique<ui::GridSorter>(*jegyzekek);
    m_sortedCopies = std::make_unique<ui::GridSorter>(*tetelek);
    ui::setTabOrder({jegyzekek, megjegyzes, ujButton, szam, ok, hozzaadButton, kiveszButton, tetelek, lezarButton,
                     nyomtatButton, bezarButton});
    fillLists(QString());
}

// Reads the lists again and chooses the one with the label given; with an empty label it takes the
// first list read. When there are no lists the label stays empty, no row is selected, and
// fillCopies empties the lower grid and disables its controls.
void WithdrawalsWindow::fillLists(const QString& chosenLabel)
{
    m_lists = rules::withdrawalLists(m_database);
    QList<QStringList> rows;
    for (const rules::WithdrawalList& list : m_lists)
        rows.append({list.label, loanDateText(list.date), QString::number(list.copies), totalText(list.totalValue),
                     list.closed ? QStringLiteral("lezárva") : QStringLiteral("nyitott"), list.note});
    m_sortedLists->show(listCaptions, rows);
    m_chosenLabel = chosenLabel.isEmpty() && !m_lists.empty() ? m_lists.front().label : chosenLabel;
    // Rows count from 1, as row 0 is the header. The row is searched by its label, because its
    // place in the grid need not match its place in m_lists. The test for an empty label keeps a
    // blank row from matching when no list is chosen.
    for (int row = 1; row < jegyzekek->rowCount(); ++row) {
        if (!m_chosenLabel.isEmpty() && jegyzekek->cell(0, row) == m_chosenLabel)
            jegyzekek->selectRow(row);
    }
    fillCopies();
}

// Finds the chosen label among the lists last read, so its closed flag is as old as that reading.
// It returns a copy on purpose: the handlers pass its label to fillLists, which replaces m_lists
// before using the label, and a reference into m_lists would be left dangling.
std::optional<rules::WithdrawalList> WithdrawalsWindow::chosenList() const
{
    for (const rules::WithdrawalList& list : m_lists) {
        if (list.label == m_chosenLabel)
            return list;
    }
    return std::nullopt;
}

// Reads the chosen list's copies from the database and sets the controls to one of three states.
// With no list all are disabled; an open list allows adding, removing and closing but not printing
// alone; a closed list allows only printing.
void WithdrawalsWindow::fillCopies()
{
    const std::optional<rules::WithdrawalList> list = chosenList();
    QList<QStringList> rows;
    if (list) {
        for (const rules::WithdrawnCopy& copy : rules::withdrawnCopies(m_database, list->id))
            rows.append(
                {QString::number(copy.number), copy.title, copy.shelfMark, copy.reason, copies::priceText(copy.value)});
    }
    m_sortedCopies->show(withdrawnCaptions, rows);
    const bool open = list && !list->closed;
    for (QWidget* control : std::initializer_list<QWidget*>{szam, ok, hozzaadButton, kiveszButton, lezarButton})
        control->setEnabled(open);
    nyomtatButton->setEnabled(list && list->closed);
    // The number field is enabled only for an open list; after each refill the focus returns to it
    // for the next number.
    if (open)
        szam->setFocus();
}

// The new list's label is handed to fillLists, so the new list becomes the chosen one and can take
// copies at once.
void WithdrawalsWindow::UjButtonClick()
{
    const rules::NewListOutcome outcome = rules::newWithdrawalList(m_database, m_today, megjegyzes->text());
    megjegyzes->clear();
    fillLists(std::get<rules::withdrawal::Created>(outcome).label);
}

// Adds the copy typed to the chosen list with the reason selected. Spaces around the number are
// dropped; an empty field, letters, a number too large for int, and anything below 1 bring a
// notice, and the database is not touched.
void WithdrawalsWindow::HozzaadButtonClick()
{
    const std::optional<rules::WithdrawalList> list = chosenList();
    if (!list)
        return;
    bool isNumber = false;
    const int number = szam->text().trimmed().toInt(&isNumber);
    if (!isNumber || number < 1) {
        szam->clear();
        ui::showNotice(QStringLiteral("Adjon meg egy leltári számot!"));
        return;
    }
    const std::optional<QString> refusal = copies::withdrawAsking(m_database, list->id, number, ok->text());
    // Ready for the next number, as a reader types them; a refused one is named in its notice.
    szam->clear();
    if (refusal)
        ui::showNotice(*refusal);
    // The grids are read again after a refusal too, so they show the state the database has now.
    fillLists(list->label);
}

// Takes the selected copy off the list after a question. No selection, the header row and a blank
// row all end here without a word, since the number is read from the row's first cell.
void WithdrawalsWindow::KiveszButtonClick()
{
    const std::optional<rules::WithdrawalList> list = chosenList();
    const int row = tetelek->currentRow();
    if (!list || row < 1 || tetelek->cell(0, row).isEmpty())
        return;
    const int number = tetelek->cell(0, row).toInt();
    if (!ui::askQuestion(QStringLiteral("Kiveszi a(z) %1 leltári számú példányt a jegyzékről?").arg(number)))
        return;
    const rules::RemoveWithdrawnOutcome outcome = rules::removeFromWithdrawalList(m_database, list->id, number);
    // Another computer may have closed the list since it was read here, so the rule's answer
    // decides, not the enabled button. The refill below then shows the list as closed.
    if (const auto* closed = std::get_if<rules::withdrawal::ListClosed>(&outcome))
        ui::showNotice(QStringLiteral("A(z) %1 jegyzék lezárva, nem módosítható.").arg(closed->label));
    fillLists(list->label);
}

void WithdrawalsWindow::LezarButtonClick()
{
    const std::optional<rules::WithdrawalList> list = chosenList();
    if (!list)
        return;
    // The copies are read from the database, not from the grid, and this one vector is both
    // printed and handed to the closing, so the two speak of the same copies.
    const std::vector<rules::WithdrawnCopy> onList = rules::withdrawnCopies(m_database, list->id);
    if (onList.empty()) {
        ui::showNotice(QStringLiteral("Üres jegyzék nem zárható le."));
        return;
    }
    if (!ui::askQuestion(QStringLiteral("Lezárja a(z) %1 jegyzéket? Utána nem módosítható.").arg(list->label)))
        return;
    // Printed first: a print that fails or is cancelled leaves the list open, to be
    // printed and closed again, so that no closed list lacks its document.
    if (!printList(*list, onList))
        return;
    // The copies printed go along so that the closing can tell whether the list still holds them.
    // If a copy was added meanwhile, the paper no longer matches, and the list stays open for
    // another printing.
    const rules::CloseListOutcome outcome = rules::closeWithdrawalList(m_database, list->id, onList);
    if (std::holds_alternative<rules::withdrawal::ChangedSincePrinted>(outcome))
        ui::showNotice(QStringLiteral("A(z) %1 jegyzék a nyomtatás közben megváltozott, ezért nyitva maradt: "
                                      "nyomtassa ki és zárja le újra!")
                           .arg(list->label));
    else if (std::holds_alternative<rules::withdrawal::EmptyList>(outcome))
        ui::showNotice(QStringLiteral("Üres jegyzék nem zárható le."));
    else if (std::holds_alternative<rules::withdrawal::ListGone>(outcome))
        ui::showNotice(QStringLiteral("A jegyzéket időközben törölték."));
    fillLists(list->label);
}

// Prints the copies of a closed list as they are stored. The result is not needed, because a
// cancelled print changes nothing in the database.
void WithdrawalsWindow::NyomtatButtonClick()
{
    if (const std::optional<rules::WithdrawalList> list = chosenList(); list && list->closed)
        printList(*list, rules::withdrawnCopies(m_database, list->id));
}

// Builds the table, asks for the printer and prints. The total is summed from the rows printed
// rather than taken from the list, so the document agrees with itself. A copy without a value
// counts as 0: values of 1200, none and 800 give 3 copies and 2000 Ft.
bool WithdrawalsWindow::printList(const rules::WithdrawalList& list, const std::vector<rules::WithdrawnCopy>& onList)
{
    const QString title = QStringLiteral("Törlési jegyzék %1, %2").arg(list.label, loanDateText(list.date));
    ui::TableText table{withdrawnCaptions, {}};
    std::int64_t total = 0;
    for (const rules::WithdrawnCopy& copy : onList) {
        table.rows.append(
            {QString::number(copy.number), copy.title, copy.shelfMark, copy.reason, copies::priceText(copy.value)});
        total += copy.value.value_or(0);
    }
    // The total and the note are rows of the same table, their text in the first cell and the
    // other four left empty to match the five headings.
    table.rows.append({QStringLiteral("Összesen: %1 példány, %2").arg(onList.size()).arg(totalText(total)), QString(),
                       QString(), QString(), QString()});
    if (!list.note.isEmpty())
        table.rows.append(
            {QStringLiteral("Megjegyzés: %1").arg(list.note), QString(), QString(), QString(), QString()});
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(fileSafeName(QStringLiteral("Törlési jegyzék %1").arg(list.label)));
    if (!ui::setUpPrinter(this, printer))
        return false;
    // An exception from here passes through LezarButtonClick before it closes the list; true is
    // returned only once printTable has come back.
    ui::printTable(printer, title, table);
    return true;
}

// Stretches both grids to the window's width, gives the spare height to the copies alone and keeps
// the buttons at the bottom. At a height of 520 the lower grid gets 520 - 236 - 41 = 243 and the
// buttons stand at 520 - 41 + 8 = 487. The lower limits keep the sizes from turning negative in a
// very small window.
void WithdrawalsWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    const int width = std::max(100, size.width() - 2 * listsMargin);
    jegyzekek->resize(width, jegyzekek->height());
    tetelek->setGeometry(listsMargin, copiesTop, width, std::max(60, size.height() - copiesTop - listsButtonRoom));
    const int buttonTop = size.height() - listsButtonRoom + listsMargin;
    lezarButton->move(listsMargin, buttonTop);
    nyomtatButton->move(lezarButton->x() + lezarButton->width() + listsMargin, buttonTop);
    bezarButton->move(size.width() - listsMargin - bezarButton->width(), buttonTop);
}

// The date is taken once at opening, so lists created in this window bear that day even if it
// stays open past midnight.
void showWithdrawals(QWidget* parent, db::Database& database)
{
    WithdrawalsWindow window(database, QDate::currentDate());
    // Setting a parent alone would reset the window flags and turn the dialog into a child drawn
    // inside the parent, so its own flags are passed along.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace stock
