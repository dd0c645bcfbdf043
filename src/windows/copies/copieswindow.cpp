/*
 * Lists the copies of one book and runs the actions on them: adding, changing, deleting,
 * withdrawing, label printing and the condition window. The rows are read when the window is shown
 * and again by fill() after an action that may have changed them. m_rows and the grid have to stay
 * in the same order, since chosenCopy() turns the current row into a copy by its position. Adding
 * and changing go through CopyDialog, which calls back into a handler given here; the handler
 * writes to the database and throws Failure when the rules refuse.
 */
#include "copies/copieswindow.h"

#include "copies/conditionwindow.h"
#include "copies/copydialog.h"
#include "copies/withdrawdialog.h"
#include "copies/withdrawnotice.h"
#include "core/failure.h"
#include "db/database.h"
#include "labels/labelwindow.h"
#include "recordeditor/rowchoice.h"
#include "rules/copies.h"
#include "rules/museumgrade.h"
#include "rules/withdrawals.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportmenu.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QResizeEvent>

#include <algorithm>
#include <array>

namespace copies {

namespace {

// The values are the grid's column indexes. Their order has to match columnWidths, the captions in
// the constructor and cellText, and showRows() runs from Number to Where, so a new column belongs
// between these two or needs that loop changed.
enum Column { Number, ShelfMark, Accession, Source, Price, Where };
constexpr std::array columnWidths{80, 90, 80, 70, 70, 300};
constexpr int gridTop = 32;
constexpr int margin = 8;
// The strip under the grid: a margin of 8, a button 25 high and a margin of 8 again make 41.
constexpr int buttonRoom = 41;

QString cellText(const CopyRow& row, int column)
{
    switch (column) {
    case Number:
        return QString::number(row.number);
    case ShelfMark:
        return row.shelfMark;
    case Accession:
        return row.accession;
    case Source:
        return row.source;
    case Price:
        return priceText(row.price);
    default:
        return row.where;
    }
}

// The row holds its accession as text for the grid, while the dialog wants a date, so it is parsed
// back here.
rules::CopyData dataOf(const CopyRow& row)
{
    return {row.shelfMark, rules::accessionDate(row.accession), row.source, row.price, row.note};
}

// The outcomes that leave nothing done, as the librarian reads them.
[[noreturn]] void refuse(const QString& message)
{
    // Thrown inside CopyDialog's save handler, this passes through its OK handler before the
    // dialog is closed, so the typed data is not lost.
    throw Failure(message);
}

QString takenText(std::int32_t number)
{
    return QStringLiteral("A(z) %1 leltári szám már foglalt.").arg(number);
}

const QString copyGoneText = QStringLiteral("A példányt időközben törölték.");

} // namespace

CopiesWindow::CopiesWindow(db::Database& database, std::int32_t book, const QString& bookCaption, QDate today)
    : ui::Form(QStringLiteral("PeldanyokForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_book(book)
    , m_today(today)
    , m_query(QStringLiteral("peldanyokq"), database.name())
{
    setCaption(QStringLiteral("Példányok"));
    setOuterBounds({140, 110, 720, 400});
    setSizeable(true);
    // Reading waits until the window is shown, because fill() needs the grid and the sorter that
    // are made further down.
    onShow([this] { fill(); });

    konyvLabel = new ui::Label(this, QStringLiteral("konyvLabel"), {margin, 10, 690, 13}, bookCaption);
    // The column count comes from columnWidths, so the two can't drift apart.
    peldanyok =
        new ui::StringGrid(this, QStringLiteral("peldanyok"), {margin, gridTop, 690, 290}, int(columnWidths.size()), 2);
    peldanyok->setColumnWidths(columnWidths);
    peldanyok->setCaptions({QStringLiteral("Leltári szám"), QStringLiteral("Jelzet"), QStringLiteral("Beszerzés"),
                            QStringLiteral("Forrás"), QStringLiteral("Ár"), QStringLiteral("Hol van")});
    peldanyok->horizontalHeader()->setStretchLastSection(true);
    // Numbers and prices sort as numbers, a missing price first; the rows kept beside
    // the grid follow its order, so that the chosen row names its copy.
    m_sorter = std::make_unique<ui::GridSorter>(*peldanyok);
    m_sorter->onReorder([this](const std::vector<int>& order) { ui::reorder(m_rows, order); });
    ui::addMenuEntry(*peldanyok, QStringLiteral("Címkék nyomtatása…"), [this] { CimkekClick(); });
    ui::addMenuEntry(*peldanyok, QStringLiteral("Állapot és restaurálás…"), [this] { AllapotClick(); });

    // The left buttons stand 6 apart: 8 + 90 + 6 = 104, 104 + 75 + 6 = 185, 185 + 75 + 6 = 266.
    // resizeEvent() changes only their height in the window, so these x values stay; a wider
    // button means shifting those after it.
    ujButton = new ui::Button(this, QStringLiteral("ujButton"), {margin, 330, 90, 25}, QStringLiteral("Új példány"));
    ujButton->onClick([this] { UjButtonClick(); });
    modositButton =
        new ui::Button(this, QStringLiteral("modositButton"), {104, 330, 75, 25}, QStringLiteral("Módosít"));
    modositButton->onClick([this] { ModositButtonClick(); });
    torolButton = new ui::Button(this, QStringLiteral("torolButton"), {185, 330, 75, 25}, QStringLiteral("Töröl"));
    torolButton->onClick([this] { TorolButtonClick(); });
    torlesreButton = new ui::Button(this, QStringLiteral("torlesreButton"), {266, 330, 120, 25},
                                    QStringLiteral("Törlési jegyzékre…"));
    torlesreButton->onClick([this] { TorlesreButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {623, 330, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({peldanyok, ujButton, modositButton, torolButton, torlesreButton, bezarButton});
}

// Fresh rows come in readCopies' order, so the sort last clicked is forgotten before they are
// shown.
void CopiesWindow::fill()
{
    m_rows = readCopies(m_query, m_book, loanPeriod(), m_database.readRights().loans);
    m_sorter->forget();
    showRows();
}

// Writes m_rows into the grid one for one, the copy at index i into row i + 1 below the captions;
// it must not skip or reorder any, or chosenCopy() would name the wrong copy.
void CopiesWindow::showRows()
{
    if (m_rows.empty()) {
        // Keeps one row under the captions for the empty state. That row can still be the current
        // one, but chosenCopy() refuses it, as 1 is more than the 0 copies.
        peldanyok->setRowCount(2);
        peldanyok->showNoRows(peldanyok->columnCount());
        return;
    }
    peldanyok->setRowCount(int(m_rows.size()) + 1);
    int row = 1;
    for (const CopyRow& copy : m_rows) {
        for (int column = Number; column <= Where; ++column)
            peldanyok->setCell(column, row, cellText(copy, column));
        ++row;
    }
}

void CopiesWindow::CimkekClick()
{
    if (const std::optional<CopyRow> copy = chosenCopy())
        labels::showLabelPrinting(this, m_database, {copy->id});
}

// No refill afterwards: the condition window changes only restorations, and none of the grid's
// columns shows them.
void CopiesWindow::AllapotClick()
{
    if (const std::optional<CopyRow> copy = chosenCopy())
        showCondition(this, m_database, copy->id, copy->number);
}

// Returns the copy by value, so callers may go on using it after fill() has replaced m_rows.
std::optional<CopyRow> CopiesWindow::chosenCopy() const
{
    const int row = peldanyok->currentRow();
    // Rows count from 1 under the captions: with five copies, rows 1 to 5 are valid and row 5 is
    // index 4.
    if (row < 1 || row > int(m_rows.size())) {
        ui::showNotice(QStringLiteral("Nincs kiválasztott példány."));
        return std::nullopt;
    }
    return m_rows[std::size_t(row - 1)];
}

// The handler runs while the dialog is still open. Returning from it means the copies are stored
// and lets the dialog close with Ok; throwing stops it from closing. The grid is refilled only
// after Ok.
void CopiesWindow::UjButtonClick()
{
    CopyDialog dialog(CopyDialog::Purpose::Add, [this](const TypedCopy& typed) {
        // The number may be unset here, when the field was left empty; it is passed on like that
        // and not filled in by this window.
        const rules::AddCopiesOutcome outcome =
            rules::addCopies(m_database, {m_book, typed.count, typed.number, typed.data, typed.keeping});
        if (const auto* taken = std::get_if<rules::copies::NumberTaken>(&outcome))
            refuse(takenText(taken->number));
        if (const auto* refused = std::get_if<rules::copies::Refused>(&outcome))
            refuse(refused->reason);
        if (std::holds_alternative<rules::copies::BookGone>(outcome))
            refuse(QStringLiteral("A könyvet időközben törölték."));
    });
    // Only a starting value: the day stays editable in the dialog, and an emptied field means no
    // accession date.
    dialog.showAccession(m_today);
    dialog.showSuggestion(rules::suggestedMuseumGroundOfBook(m_database, m_book));
    dialog.setParent(this, dialog.windowFlags());
    if (dialog.showModal() == ui::ModalResult::Ok)
        fill();
}

void CopiesWindow::ModositButtonClick()
{
    const std::optional<CopyRow> copy = chosenCopy();
    if (!copy)
        return;
    // The id is captured by value, so the change goes to the copy chosen at the click, whatever
    // happens to the grid's selection or rows.
    CopyDialog dialog(CopyDialog::Purpose::Change, [this, id = copy->id](const TypedCopy& typed) {
        // typed.number can be dereferenced without a check because CopyDialog::typed() either sets
        // it or throws when its purpose is Change.
        const rules::ChangeCopyOutcome outcome =
            rules::changeCopy(m_database, {id, *typed.number, typed.data, typed.keeping});
        if (const auto* taken = std::get_if<rules::copies::NumberTaken>(&outcome))
            refuse(takenText(taken->number));
        if (const auto* refused = std::get_if<rules::copies::Refused>(&outcome))
            refuse(refused->reason);
        if (std::holds_alternative<rules::copies::CopyGone>(outcome))
            refuse(copyGoneText);
        if (std::holds_alternative<rules::copies::NumberKept>(outcome))
            refuse(QStringLiteral("A példányt kölcsönzés, törlési jegyzék vagy állományellenőrzés nevezi: "
                                  "a leltári száma nem változtatható."));
    });
    // The row doesn't carry the use, ground and condition, so these are read now, for this one
    // copy.
    dialog.showCopy(copy->number, dataOf(*copy), rules::copyKeeping(m_database, copy->id));
    // Only for a stored copy, as marks are attached to a copy's id; the dialog for adding leaves
    // this part hidden.
    dialog.showProvenance(m_database, copy->id);
    dialog.showSuggestion(rules::suggestedMuseumGroundOfBook(m_database, m_book));
    dialog.setParent(this, dialog.windowFlags());
    if (dialog.showModal() == ui::ModalResult::Ok)
        fill();
}

// The rules decide whether the copy may go, so the question is asked first and the refusal, if
// any, is told afterwards.
void CopiesWindow::TorolButtonClick()
{
    const std::optional<CopyRow> copy = chosenCopy();
    if (!copy)
        return;
    if (!ui::askQuestion(QStringLiteral("Törli a(z) %1 leltári számú példányt?").arg(copy->number)))
        return;
    const rules::DeleteCopyOutcome outcome = rules::deleteCopy(m_database, copy->id);
    // Each outcome handled here left the copy undeleted or found it already gone. A successful
    // deletion matches no branch and passes without a message.
    if (std::holds_alternative<rules::copies::EverLent>(outcome))
        ui::showNotice(QStringLiteral("A(z) %1 leltári számú példányt már kölcsönözték: törölni nem lehet, "
                                      "csak selejtezéssel kerülhet ki az állományból.")
                           .arg(copy->number));
    else if (const auto* withdrawn = std::get_if<rules::copies::Withdrawn>(&outcome))
        ui::showNotice(QStringLiteral("A(z) %1 leltári számú példány a(z) %2 törlési jegyzéken szerepel: "
                                      "a leltárkönyvben marad, törölni nem lehet.")
                           .arg(copy->number)
                           .arg(withdrawn->label));
    else if (const auto* check = std::get_if<rules::copies::InCheck>(&outcome))
        ui::showNotice(QStringLiteral("A(z) %1 leltári számú példány a(z) „%2” állományellenőrzésben szerepel: "
                                      "törölni nem lehet.")
                           .arg(copy->number)
                           .arg(check->check));
    else if (std::holds_alternative<rules::copies::CopyGone>(outcome))
        ui::showNotice(copyGoneText);
    // Runs after a refusal too, so that a copy deleted elsewhere in the meantime disappears from
    // the grid.
    fill();
}

void CopiesWindow::TorlesreButtonClick()
{
    const std::optional<CopyRow> copy = chosenCopy();
    if (!copy)
        return;
    // Only open lists are offered. They are moved out of the full result, which isn't used after
    // the loop.
    std::vector<rules::WithdrawalList> openLists;
    for (rules::WithdrawalList& list : rules::withdrawalLists(m_database)) {
        if (!list.closed)
            openLists.push_back(std::move(list));
    }
    // Checked before the dialog is made, since without an open list there would be nothing to
    // choose in it.
    if (openLists.empty()) {
        ui::showNotice(QStringLiteral("Nincs nyitott törlési jegyzék: nyisson egyet a „Törlési jegyzékek…” ablakban!"));
        return;
    }
    WithdrawDialog dialog(
        copy->number, std::move(openLists), [this, number = copy->number](std::int32_t list, const QString& reason) {
            // A returned text is the reason for refusal, and no value means there is nothing to
            // refuse.
            if (const std::optional<QString> refusal = withdrawAsking(m_database, list, number, reason))
                refuse(*refusal);
        });
    dialog.setParent(this, dialog.windowFlags());
    if (dialog.showModal() == ui::ModalResult::Ok)
        fill();
}

// Places the controls by hand, as this window has no layout. For an inner size of 720 by 360 the
// grid is 704 by 287 and ends at 319, the buttons start at 327, and the closing button's x is 720
// - 8 - 75 = 637.
void CopiesWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    konyvLabel->resize(std::max(100, size.width() - 2 * margin), konyvLabel->height());
    // The lower limits of 100 and 60 keep the size from turning negative when the window is made
    // very small.
    peldanyok->setGeometry(margin, gridTop, std::max(100, size.width() - 2 * margin),
                           std::max(60, size.height() - gridTop - buttonRoom));
    const int buttonTop = size.height() - buttonRoom + margin;
    for (ui::Button* button : {ujButton, modositButton, torolButton, torlesreButton})
        button->move(button->x(), buttonTop);
    bezarButton->move(size.width() - margin - bezarButton->width(), buttonTop);
}

// The caption is read before the window is built; no caption means the book is gone, and then no
// window opens.
void showCopies(QWidget* parent, db::Database& database, std::int32_t book)
{
    db::Query query(QStringLiteral("peldanykonyv"), database.name());
    const std::optional<QString> caption = bookCaption(query, book);
    if (!caption) {
        ui::showNotice(QStringLiteral("A könyvet időközben törölték."));
        return;
    }
    CopiesWindow window(database, book, *caption);
    // Passing the flags again keeps this a window of its own; setParent with only a parent would
    // reset them.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

void showCopiesOfChosenBook(db::Database& database, const ui::StringGrid& grid, int idColumn)
{
    const std::optional<std::int32_t> book = records::selectedId(grid, idColumn);
    if (!book) {
        ui::showNotice(QStringLiteral("Válasszon könyvet!"));
        return;
    }
    // The grid's top-level window becomes the parent, so the modal dialog lies over the whole
    // window and not just the grid.
    showCopies(grid.window(), database, *book);
}

} // namespace copies
