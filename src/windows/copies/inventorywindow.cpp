/*
 * Lists the inventory book of a range of years in a grid and prints it. Listing runs once the
 * window is shown and again at each press of the list button; it reads the chosen years into
 * m_book, and the grid is filled from there. Printing lays out the rows held in m_book without
 * reading the database again, so a listing has to come first. The progress dialog is made once
 * with the window and reset for each printing.
 */
#include "copies/inventorywindow.h"

#include "copies/inventorybook.h"
#include "copies/inventoryprint.h"
#include "core/clock.h"
#include "core/failure.h"
#include "db/database.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QPrinter>
#include <QProgressDialog>
#include <QResizeEvent>

#include <array>

namespace copies {

namespace {

// One width for each cell of a book row, in the order readInventoryBook writes them; the grid also
// takes its column count from here, so a column added there needs a width here.
constexpr std::array bookColumnWidths{75, 75, 150, 200, 100, 65, 60, 70, 70};
constexpr int bookTop = 40;
constexpr int bookMargin = 8;
// The strip under the grid: a margin of 8, a button 25 high and a margin of 8 again.
constexpr int bookButtonRoom = 41;
constexpr int firstYear = 1800;
constexpr int lastYear = 9999;
constexpr qreal printMarginMillimetres = 15;

const QString caption = QStringLiteral("Leltárkönyv");

} // namespace

InventoryWindow::InventoryWindow(db::Database& database)
    : ui::Form(QStringLiteral("LeltarkonyvForm"), ui::FormKind::Dialog)
    , m_query(QStringLiteral("leltarq"), database.name())
{
    setCaption(caption);
    setOuterBounds({100, 80, 900, 520});
    setSizeable(true);
    // The handler reads the year boxes and writes the grid, which are created further down; it
    // runs at showing, when they exist.
    onShow([this] { fill(); });

    const int year = wallclock::today().year();
    tolLabel = new ui::Label(this, QStringLiteral("tolLabel"), {bookMargin, 12, 40, 13}, QStringLiteral("Évtől:"));
    tol = new ui::SpinBox(this, QStringLiteral("tol"), {50, 8, 64, 21}, firstYear, lastYear, year);
    igLabel = new ui::Label(this, QStringLiteral("igLabel"), {124, 12, 36, 13}, QStringLiteral("Évig:"));
    ig = new ui::SpinBox(this, QStringLiteral("ig"), {162, 8, 64, 21}, firstYear, lastYear, year);
    listazButton = new ui::Button(this, QStringLiteral("listazButton"), {236, 6, 75, 25}, QStringLiteral("Listáz"));
    listazButton->onClick([this] { fill(); });

    leltar = new ui::StringGrid(this, QStringLiteral("leltar"), {bookMargin, bookTop, 870, 400},
                                int(bookColumnWidths.size()), 2);
    leltar->setColumnWidths(bookColumnWidths);
    leltar->horizontalHeader()->setStretchLastSection(true);

    nyomtatasButton = new ui::Button(this, QStringLiteral("nyomtatasButton"), {bookMargin, 448, 90, 25},
                                     QStringLiteral("Nyomtatás…"));
    nyomtatasButton->onClick([this] { NyomtatasButtonClick(); });
    // No cancel button: a book stopped halfway would leave a file that looks whole.
    nyomtatasProgress = new QProgressDialog(QStringLiteral("A leltárkönyv nyomtatása…"), QString(), 0, 1, this);
    nyomtatasProgress->setObjectName(QStringLiteral("nyomtatasProgress"));
    nyomtatasProgress->setAccessibleDescription(QStringLiteral("nyomtatasProgress"));
    nyomtatasProgress->setWindowModality(Qt::WindowModal);
    nyomtatasProgress->setMinimumDuration(500);
    // With these two left on, reaching the last page would reset and hide the dialog by itself;
    // NyomtatasButtonClick hides it once the printing returns.
    nyomtatasProgress->setAutoReset(false);
    nyomtatasProgress->setAutoClose(false);
    // A new QProgressDialog has its timer running already and would appear unasked after the
    // minimum duration; the reset stops it, so it must follow the settings above.
    nyomtatasProgress->reset();
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {803, 448, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({tol, ig, listazButton, leltar, nyomtatasButton, bezarButton});
}

void InventoryWindow::fill()
{
    // Equal years are allowed and list a single year. A reversed range fails before m_book is
    // touched, so the last listing stays in place.
    if (ig->value() < tol->value())
        throw Failure(QStringLiteral("Az „Évig” nem lehet korábbi az „Évtől” évnél."));
    m_book = readInventoryBook(m_query, tol->value(), ig->value());
    leltar->setCaptions(m_book.header);
    if (m_book.rows.isEmpty()) {
        leltar->setRowCount(2);
        leltar->showNoRows(leltar->columnCount());
        return;
    }
    // Row 0 is left to the captions: three book rows need a count of 4 and fill rows 1 to 3.
    leltar->setRowCount(int(m_book.rows.size()) + 1);
    int row = 1;
    for (const QStringList& cells : m_book.rows) {
        // Heading and closing lines are nine cells long too, all but the first empty, so they
        // overwrite what an earlier listing left in their row.
        for (int column = 0; column < cells.size(); ++column)
            leltar->setCell(column, row, cells[column]);
        ++row;
    }
}

void InventoryWindow::NyomtatasButtonClick()
{
    if (m_book.rows.isEmpty()) {
        ui::showNotice(QStringLiteral("Nincs mit nyomtatni: a választott években nem érkezett példány."));
        return;
    }
    const QString title = tol->value() == ig->value()
        ? QStringLiteral("%1 %2").arg(caption).arg(tol->value())
        : QStringLiteral("%1 %2–%3").arg(caption).arg(tol->value()).arg(ig->value());
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // The book's nine columns read on landscape A4, as a bound inventory book does.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(
        QMarginsF(printMarginMillimetres, printMarginMillimetres, printMarginMillimetres, printMarginMillimetres),
        QPageLayout::Millimeter);
    if (!ui::setUpPrinter(this, printer))
        return;
    nyomtatasProgress->reset();
    printInventoryBook(printer, libraryName(), title, m_book, [this](int printed, int pages) {
        // The count of pages arrives with the first page done. Until then the range ends at 1,
        // where page 1 of 12 would show as a finished book, so the maximum is set before the
        // value.
        nyomtatasProgress->setMaximum(pages);
        nyomtatasProgress->setValue(printed);
    });
    nyomtatasProgress->hide();
}

// Qt holds back the resize event of a hidden widget until it is shown, so the grid and buttons
// exist here although the constructor sets the bounds before making them. At an inner height of
// 490 the grid ends at 449 and the buttons stand from 457 to 482.
void InventoryWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    leltar->setGeometry(bookMargin, bookTop, std::max(100, size.width() - 2 * bookMargin),
                        std::max(60, size.height() - bookTop - bookButtonRoom));
    const int buttonTop = size.height() - bookButtonRoom + bookMargin;
    nyomtatasButton->move(bookMargin, buttonTop);
    bezarButton->move(size.width() - bookMargin - bezarButton->width(), buttonTop);
}

void showInventoryBook(QWidget* parent, db::Database& database)
{
    InventoryWindow window(database);
    // Setting a parent without flags would turn the window into a plain child drawn inside it;
    // passing its own flags keeps it a separate window.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace copies
