/*
 * Shows a library's year as figures, charts and lists in a modal window, saves the figures as CSV
 * and prints a report. Showing the window or pressing the count button calls fill(), which reads
 * the database for the year in the spin box and refreshes the tabs. What was read stays in
 * m_figures, m_mostLent, m_unlent and m_idle; saving and printing take their data from there
 * instead of querying again, so both need a fill() before them. The grids get their rows through
 * the sorters' show().
 */
#include "statistics/statisticswindow.h"

#include "core/clock.h"
#include "core/failure.h"
#include "db/database.h"
#include "figures/yearlists.h"
#include "settings/usersettings.h"
#include "statistics/yearcharts.h"
#include "statistics/yearreport.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/gridsorter.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QPrinter>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace statistics {

namespace {

constexpr int margin = 8;
constexpr int tabsTop = 40;
// The 25 pixel buttons with a margin of 8 above and below: 8 + 25 + 8 = 41. resizeEvent relies on
// this sum.
constexpr int buttonRoom = 41;
constexpr int firstYear = 1900;
constexpr int lastYear = 9999;
constexpr int usualYears = 3;
constexpr int mostYears = 50;

const QStringList mostLentCaptions{QStringLiteral("Cím"), QStringLiteral("Szerző"), QStringLiteral("Kölcsönzés")};
const QStringList unlentCaptions{QStringLiteral("Cím"), QStringLiteral("Szerző"), QStringLiteral("Példány")};
const QStringList idleCaptions{QStringLiteral("Név"), QStringLiteral("Lakcím"), QStringLiteral("Telefon")};

// Makes a column for each width given. The page must have a layout already, as the pages of addTab
// do; the rectangle only serves until that layout places the grid.
ui::StringGrid* grid(QWidget* page, const QString& name, std::span<const int> widths)
{
    auto* made = new ui::StringGrid(page, name, {0, 0, 600, 300}, int(widths.size()), 2);
    made->setColumnWidths(widths);
    page->layout()->addWidget(made);
    return made;
}

QChartView* chartView(QWidget* page, const QString& name)
{
    auto* view = new QChartView(page);
    view->setObjectName(name);
    view->setAccessibleDescription(name);
    view->setRenderHint(QPainter::Antialiasing);
    page->layout()->addWidget(view);
    return view;
}

// The view owns the chart it shows; the one it showed before is let go to be deleted.
void showChart(QChartView& view, std::unique_ptr<QChart> chart)
{
    // Fetched before setChart, since the view forgets the old chart once it has a new one. It is
    // deleted at the end of the function, when the view no longer uses it.
    const std::unique_ptr<QChart> before(view.chart());
    view.setChart(chart.release());
}

ui::TableText mostLentTable(const YearFigures& figures)
{
    ui::TableText table{mostLentCaptions, {}};
    for (const TitleLoans& title : figures.mostLent)
        table.rows.append({title.title, title.author, QString::number(title.loans)});
    return table;
}

// One year is worded without a number: 1 gives "Az évben…", 3 gives "Az utolsó 3 évben…". The same
// words name the tab and head the printed list.
QString unlentCaption(int years)
{
    return years == 1 ? QStringLiteral("Az évben nem kölcsönzött címek")
                      : QStringLiteral("Az utolsó %1 évben nem kölcsönzött címek").arg(years);
}

QString idleCaption(int years)
{
    return years == 1 ? QStringLiteral("Az évben nem kölcsönző tagok")
                      : QStringLiteral("Az utolsó %1 évben nem kölcsönző tagok").arg(years);
}

// The chart's title is printed as the caption above it.
std::pair<QString, std::unique_ptr<QChart>> printedChart(std::unique_ptr<QChart> chart)
{
    // Copied out before the title is emptied; with the title left in, the report would print it
    // twice, once as text and once inside the picture.
    QString caption = chart->title();
    chart->setTitle(QString());
    return {std::move(caption), std::move(chart)};
}

void writeCsv(const QString& path, const ui::TableText& table)
{
    ui::writePrivateFile(path, ui::csvBytes(table));
}

} // namespace

StatisticsWindow::StatisticsWindow(db::Database& database)
    : ui::Form(QStringLiteral("StatisztikaForm"), ui::FormKind::Dialog)
    , m_database(database)
{
    setCaption(QStringLiteral("Statisztika"));
    // Wide enough for the seven tabs' names side by side, with lists of up to 50 years.
    setOuterBounds({100, 60, 1120, 640});
    setSizeable(true);
    onShow([this] { fill(); });

    evLabel = new ui::Label(this, QStringLiteral("evLabel"), {margin, 12, 24, 13}, QStringLiteral("Év:"));
    ev = new ui::SpinBox(this, QStringLiteral("ev"), {36, 8, 64, 21}, firstYear, lastYear, wallclock::today().year());
    evekLabel = new ui::Label(this, QStringLiteral("evekLabel"), {116, 12, 150, 13},
                              QStringLiteral("A listák évei (utolsó N év):"));
    evek = new ui::SpinBox(this, QStringLiteral("evek"), {270, 8, 48, 21}, 1, mostYears, usualYears);
    szamolButton = new ui::Button(this, QStringLiteral("szamolButton"), {330, 6, 75, 25}, QStringLiteral("Számol"));
    szamolButton->onClick([this] { fill(); });

    // The pages stand in the order of the addTab calls below. The last two are named here without
    // a number of years; fillLists renames them at each reading.
    lapok = new QTabWidget(this);
    lapok->setObjectName(QStringLiteral("lapok"));
    lapok->setAccessibleDescription(QStringLiteral("lapok"));
    QWidget* figuresPage = addTab(QStringLiteral("adatokLap"), QStringLiteral("Adatok"));
    adatok = grid(figuresPage, QStringLiteral("adatok"), std::array{190, 300, 80, 100});
    labjegyzet = new ui::Label(figuresPage, QStringLiteral("labjegyzet"), {0, 0, 600, 40}, QString());
    labjegyzet->setWordWrap(true);
    figuresPage->layout()->addWidget(labjegyzet);
    tipusok = grid(addTab(QStringLiteral("tipusokLap"), QStringLiteral("Dokumentumtípusok")), QStringLiteral("tipusok"),
                   std::array{170, 95, 95, 105, 105, 80, 80, 85});
    haviDiagram =
        chartView(addTab(QStringLiteral("haviLap"), QStringLiteral("Havi kölcsönzés")), QStringLiteral("haviDiagram"));
    legtobbDiagram = chartView(
        addTab(QStringLiteral("legtobbDiagramLap"), QStringLiteral("A %1 legtöbbet kölcsönzött").arg(titlesCharted)),
        QStringLiteral("legtobbDiagram"));
    legtobb = grid(addTab(QStringLiteral("legtobbLap"), QStringLiteral("Legtöbbet kölcsönzött címek")),
                   QStringLiteral("legtobb"), std::array{360, 220, 90});
    nemkolcsonzott = grid(addTab(QStringLiteral("nemkolcsonzottLap"), QStringLiteral("Nem kölcsönzött címek")),
                          QStringLiteral("nemkolcsonzott"), std::array{360, 220, 70});
    inaktivtagok = grid(addTab(QStringLiteral("inaktivLap"), QStringLiteral("Nem kölcsönző tagok")),
                        QStringLiteral("inaktivtagok"), std::array{220, 320, 120});

    mentesButton =
        new ui::Button(this, QStringLiteral("mentesButton"), {margin, 570, 110, 25}, QStringLiteral("Mentés CSV-be…"));
    mentesButton->onClick([this] { MentesButtonClick(); });
    nyomtatasButton =
        new ui::Button(this, QStringLiteral("nyomtatasButton"), {126, 570, 90, 25}, QStringLiteral("Nyomtatás…"));
    nyomtatasButton->onClick([this] { NyomtatasButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {883, 570, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    m_sortedFigures = std::make_unique<ui::GridSorter>(*adatok);
    m_sortedTypes = std::make_unique<ui::GridSorter>(*tipusok);
    m_sortedMostLent = std::make_unique<ui::GridSorter>(*legtobb);
    m_sortedUnlent = std::make_unique<ui::GridSorter>(*nemkolcsonzott);
    m_sortedIdle = std::make_unique<ui::GridSorter>(*inaktivtagok);
    ui::setTabOrder({ev, evek, szamolButton, lapok, mentesButton, nyomtatasButton, bezarButton});
}

// Defined here because the header only declares GridSorter: the unique_ptr members need the full
// type to delete it.
StatisticsWindow::~StatisticsWindow() = default;

// The layout attaches itself to the page, and grid() and chartView() add their widgets to it. The
// tab widget owns the page from addTab on, so lapok must be made first.
QWidget* StatisticsWindow::addTab(const QString& name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setAccessibleDescription(name);
    new QVBoxLayout(page);
    lapok->addTab(page, caption);
    return page;
}

void StatisticsWindow::fill()
{
    fillFigures();
    fillLists();
}

// Replaces m_figures with a fresh reading and derives everything else from it, so the grids, the
// footnotes and both charts show the same year. The lists of fillLists are left as they were.
void StatisticsWindow::fillFigures()
{
    m_figures = yearFigures(m_database, ev->value(), loanPeriod());
    const ui::TableText figures = figuresTable(m_figures);
    m_sortedFigures->show(figures.header, figures.rows);
    labjegyzet->setText(footnotes(m_figures).join(u'\n'));
    const ui::TableText types = typesTable(m_figures);
    m_sortedTypes->show(types.header, types.rows);
    showChart(*haviDiagram, monthlyLoansChart(m_figures));
    showChart(*legtobbDiagram, mostLentChart(m_figures));
    // Kept besides the grid, because the printed report takes its list from here; sorting the grid
    // by a header does not reorder it.
    m_mostLent = mostLentTable(m_figures);
    m_sortedMostLent->show(m_mostLent.header, m_mostLent.rows);
}

void StatisticsWindow::fillLists()
{
    const int year = ev->value();
    const int years = evek->value();
    // Assigned anew with no rows, or a second reading would add its titles under the first one's.
    m_unlent = {unlentCaptions, {}};
    for (const UnlentTitle& title : titlesNotLent(m_database, year, years))
        m_unlent.rows.append({title.title, title.author, QString::number(title.copies)});
    m_sortedUnlent->show(m_unlent.header, m_unlent.rows);
    m_idle = {idleCaptions, {}};
    for (const IdleMember& member : membersWithoutLoans(m_database, year, years))
        m_idle.rows.append({member.name, member.address, member.phone});
    m_sortedIdle->show(m_idle.header, m_idle.rows);
    // The tab is found by the grid's page, not by a fixed index, so tabs may be reordered. The
    // grid must stay a direct child of its page: otherwise indexOf gives -1 and the tab keeps its
    // old name.
    lapok->setTabText(lapok->indexOf(nemkolcsonzott->parentWidget()), unlentCaption(years));
    lapok->setTabText(lapok->indexOf(inaktivtagok->parentWidget()), idleCaption(years));
}

void StatisticsWindow::MentesButtonClick()
{
    // The name takes the year that was read, not the one in the spin box: with 2024 shown and 2023
    // typed but not yet counted, it is still statisztika-2024.csv.
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("statisztika-%1.csv").arg(m_figures.year));
    const QString path = ui::chooseSaveFile(this, suggested);
    if (path.isEmpty())
        return;
    ui::TableText table = figuresTable(m_figures);
    for (const QString& note : footnotes(m_figures))
        table.rows.append({note, QString(), QString(), QString()});
    // The types' table under the figures, after a line of its own and its caption.
    const ui::TableText types = typesTable(m_figures);
    table.rows.append({QString()});
    table.rows.append({typesCaption()});
    // A table has a single header, here that of the figures, so the types' eight captions go in as
    // an ordinary row.
    table.rows.append(types.header);
    table.rows.append(types.rows);
    writeCsv(path, table);
}

void StatisticsWindow::NyomtatasButtonClick()
{
    const QString title = QStringLiteral("A könyvtár statisztikája, %1").arg(m_figures.year);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!ui::setUpPrinter(this, printer))
        return;
    const int years = evek->value();
    // The charts stay empty here and are pushed below: they are held by unique_ptr, which cannot
    // be copied out of an initializer list.
    YearReport report{title,
                      libraryName(),
                      figuresTable(m_figures),
                      footnotes(m_figures),
                      typesTable(m_figures),
                      {},
                      {{QStringLiteral("Legtöbbet kölcsönzött címek"), m_mostLent},
                       {unlentCaption(years), m_unlent},
                       {idleCaption(years), m_idle}}};
    // New charts are made instead of using those on the screen, since printedChart empties the
    // title and the printing deletes each chart it draws.
    report.charts.push_back(printedChart(monthlyLoansChart(m_figures)));
    report.charts.push_back(printedChart(mostLentChart(m_figures)));
    printYearReport(printer, std::move(report));
}

// In an area of 1000 × 600 the tabs get 984 × 519 and end at 559; the buttons start at 567 and end
// at 592, 8 above the bottom edge. The floor of 100 keeps a very small window from giving the tabs
// a negative size.
void StatisticsWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    lapok->setGeometry(margin, tabsTop, std::max(100, size.width() - 2 * margin),
                       std::max(100, size.height() - tabsTop - buttonRoom));
    const int buttonTop = size.height() - buttonRoom + margin;
    mentesButton->move(margin, buttonTop);
    nyomtatasButton->move(mentesButton->x() + mentesButton->width() + margin, buttonTop);
    bezarButton->move(size.width() - margin - bezarButton->width(), buttonTop);
}

void showStatistics(QWidget* parent, db::Database& database)
{
    StatisticsWindow window(database);
    // The flags are passed along because setParent alone clears the window flags, and the form
    // would be drawn inside its parent instead of as a window of its own.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace statistics
