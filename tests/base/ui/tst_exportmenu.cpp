// The context menu of a grid and of a list, used as a librarian uses it: opened with
// the right button or the menu key, its entries clicked, the file and print dialogs
// answered by a script, the clipboard, the CSV file and the PDF read back.

#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "ui/exportmenu.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// Compared whole with the actions' texts, so the ellipsis must be the single character and not
// three dots.
const QString copyEntry = QStringLiteral("Másolás");
const QString saveEntry = QStringLiteral("Mentés CSV-be…");
const QString printEntry = QStringLiteral("Nyomtatás…");

// The UTF-8 byte order mark, then the text in UTF-8: the form in which the CSV files are expected,
// byte for byte.
QByteArray withByteOrderMark(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// A shown window with a book grid, its ids in cells beyond the shown columns, and a
// list of publishers, each with its id; every event of the two is logged.
class ExportWindow {
public:
    ExportWindow()
    {
        form.setCaption(QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum"));
        form.setOuterBounds({20, 20, 700, 420});
        grid = new ui::StringGrid(&form, QStringLiteral("tablazat"), {16, 16, 489, 161}, 8, 4);
        const QList<QStringList> cells{
            {"cÍm", "szerző", "kiadva", "konyvazon"},
            {"Egri csillagok", "Gárdonyi Géza", "1901", "7"},
            {"Hát, ez \"szép\"", "Őz Ödön", "=1+1", "8"},
            {"első\nmásodik", "", "-500", "9"},
        };
        for (int row = 0; row < cells.size(); ++row) {
            // The fourth text of a row goes to grid column 5, so id 7 stands at column 5, row 1,
            // and columns 3 and 4 stay empty.
            for (int column = 0; column < 4; ++column)
                grid->setCell(column == 3 ? 5 : column, row, cells[row][column]);
        }
        // Narrowed after the filling: the ids drop out of view, but the grid keeps their texts,
        // which savedColumnGoesIntoTheFileOnly reads back.
        grid->setColumnCount(3);
        grid->onSelectCell(
            [this](int column, int row, bool&) { events.append(QStringLiteral("select %1,%2").arg(column).arg(row)); });

        list = new ui::ListBox(&form, QStringLiteral("listkiad"), {16, 200, 241, 150});
        list->addItem(QStringLiteral("Magvető"), 3);
        list->addItem(QStringLiteral("Európa, Budapest"), 5);
        list->addItem(QStringLiteral("Móra \"Ferenc\""), 9);
        list->onClick([this] { events.append(QStringLiteral("click %1").arg(list->itemIndex())); });

        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the window did not get the focus");
        user::settle();
    }

    // Column first, then row, as in the logged select events.
    QString current() const { return QStringLiteral("%1,%2").arg(grid->currentColumn()).arg(grid->currentRow()); }

    ui::Form form{QStringLiteral("Form1")};
    ui::StringGrid* grid = nullptr;
    ui::ListBox* list = nullptr;
    QStringList events;
};

enum class Control { Grid, List };
enum class Opening { RightButton, MenuKey };

// The right button goes to column 1, row 3 of the grid or entry 2 of the list, whatever is
// selected, so a test can select another place and see whether the click counts. The menu key
// names no place.
QMenu& openMenu(ExportWindow& window, Control control, Opening opening)
{
    if (opening == Opening::MenuKey)
        return control == Control::Grid ? user::pressMenuKey(*window.grid) : user::pressMenuKey(*window.list);
    return control == Control::Grid ? user::rightClickCell(*window.grid, 1, 3)
                                    : user::rightClickListEntry(*window.list, 2);
}

// Entries in menu order. A disabled one is left out, so a missing text means greyed or absent.
QStringList enabledEntries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isEnabled())
            entries.append(action->text());
    }
    return entries;
}

// The file's permission bits, in octal as ls shows them.
QString modeOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        qFatal("no file %s", qPrintable(path));
    // The mask drops the file type from the mode: 0100600 becomes 600.
    return QString::number(status.st_mode & 07777, 8);
}

void writeWithMode(const QString& path, mode_t mode)
{
    QFile out(path);
    // Six bytes for five characters, as é takes two in UTF-8.
    if (!out.open(QIODevice::WriteOnly) || out.write("régi\n") != 6)
        qFatal("cannot write %s", qPrintable(path));
    out.close();
    // Set explicitly, because the mode given at creation is cut down by the umask of whoever runs
    // the test.
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        qFatal("cannot change the mode of %s", qPrintable(path));
}

} // namespace

// QFETCH and addColumn carry these types in a QVariant, which needs them declared as metatypes, at
// global scope and before their first use.
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Opening)

class ExportMenuTest : public QObject {
    Q_OBJECT

private:
    // Remade by init() for each test and each data row. Both answerers are declared before the
    // window, so they outlive it also when the members are destroyed without cleanup().
    std::unique_ptr<ScriptedAnswerer> m_boxes;
    std::unique_ptr<ScriptedExport> m_dialogs;
    std::unique_ptr<ExportWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_folder;

    // Only builds a path inside the test's own folder; nothing is created there.
    QString file(const QString& name) const { return m_folder->filePath(name); }

private Q_SLOTS:
    void init();
    void cleanup();
    void openingMovesNothing_data();
    void openingMovesNothing();
    void entriesNamedForAssistiveTechnology();
    void copiesSelectedRow_data();
    void copiesSelectedRow();
    void nothingSelectedNothingToCopy_data();
    void nothingSelectedNothingToCopy();
    void savesShownRowsAsCsv_data();
    void savesShownRowsAsCsv();
    void savedColumnGoesIntoTheFileOnly();
    void savingCancelledWritesNothing();
    void unwritableFileShowsError();
    void printsToPdf_data();
    void printsToPdf();
    void longTablePrintsOnPagesEachWithHeader();
    void printingCancelledPrintsNothing();
    void unwritablePdfShowsError();
    void emptyListOffersNothing();
};

void ExportMenuTest::init()
{
    // Keeps what is stored through QStandardPaths apart from the user's own files and settings.
    QStandardPaths::setTestModeEnabled(true);
    m_boxes = std::make_unique<ScriptedAnswerer>();
    m_dialogs = std::make_unique<ScriptedExport>();
    m_window = std::make_unique<ExportWindow>();
    m_folder = std::make_unique<QTemporaryDir>();
}

void ExportMenuTest::cleanup()
{
    // Some tests open a menu and choose nothing. It has to be closed before the window it belongs
    // to is destroyed.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    m_window.reset();
    // An answer still waiting means that an expected dialog never came up, which fails the test
    // even if its body passed. It has to be asked before the dialogs are reset.
    QCOMPARE(m_dialogs->unusedAnswers(), 0);
    m_dialogs.reset();
    m_boxes.reset();
    m_folder.reset();
}

void ExportMenuTest::openingMovesNothing_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<Opening>("opening");

    QTest::newRow("grid, right button on another cell") << Control::Grid << Opening::RightButton;
    QTest::newRow("grid, menu key") << Control::Grid << Opening::MenuKey;
    QTest::newRow("list, right button on another entry") << Control::List << Opening::RightButton;
    QTest::newRow("list, menu key") << Control::List << Opening::MenuKey;
}

void ExportMenuTest::openingMovesNothing()
{
    QFETCH(Control, control);
    QFETCH(Opening, opening);
    ExportWindow& window = *m_window;
    // Cell 2,1 and entry 0 lie apart from the places openMenu() clicks, so a selection moved by
    // the right button would show.
    user::clickCell(*window.grid, 2, 1);
    user::clickListEntry(*window.list, 0);
    // The two clicks above logged events of their own; from here on any entry would come from
    // opening the menu.
    window.events.clear();

    QMenu& menu = openMenu(window, control, opening);

    QVERIFY(menu.isVisible());
    QCOMPARE(enabledEntries(menu), (QStringList{copyEntry, saveEntry, printEntry}));
    QCOMPARE(window.events, QStringList());
    QCOMPARE(window.current(), QStringLiteral("2,1"));
    // The view's own current index is checked beside the grid's column and row, since the two
    // could part.
    QCOMPARE(window.grid->selectionModel()->currentIndex(), window.grid->cellIndex(2, 1));
    QCOMPARE(window.list->itemIndex(), 0);
    QCOMPARE(m_boxes->log(), QStringList());
    QCOMPARE(m_dialogs->log(), QStringList());
}

// Reads the menu as a screen reader would, through its accessible interface. Each child must be a
// menu item, so a separator would fail the test as well. Qt owns the interface, so it is not
// deleted here.
void ExportMenuTest::entriesNamedForAssistiveTechnology()
{
    QMenu& menu = user::rightClickCell(*m_window->grid, 0, 1);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&menu);
    QVERIFY(read);
    QStringList names;
    for (int index = 0; index < read->childCount(); ++index) {
        QCOMPARE(read->child(index)->role(), QAccessible::MenuItem);
        names.append(read->child(index)->text(QAccessible::Name));
    }
    QCOMPARE(names, (QStringList{copyEntry, saveEntry, printEntry}));
}

void ExportMenuTest::copiesSelectedRow_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("copied");

    QTest::newRow("grid: the current cell's row, shown columns only")
        << Control::Grid << 1 << "Egri csillagok\tGárdonyi Géza\t1901";
    // Row 3 holds a line break, an empty author and -500: the break becomes a space and the empty
    // cell leaves two tabs side by side.
    QTest::newRow("grid: a line break in a cell keeps the row on one line")
        << Control::Grid << 3 << "első második\t\t-500";
    QTest::newRow("list: the selected entry") << Control::List << 1 << "Európa, Budapest";
}

void ExportMenuTest::copiesSelectedRow()
{
    QFETCH(Control, control);
    QFETCH(int, chosen);
    QFETCH(QString, copied);
    ExportWindow& window = *m_window;
    // The clipboard outlives a single data row, so a known other text goes in first; otherwise a
    // copy that did nothing could pass on an earlier row's text.
    QGuiApplication::clipboard()->setText(QStringLiteral("korábbi"));
    if (control == Control::Grid)
        user::clickCell(*window.grid, 1, chosen);
    else
        user::clickListEntry(*window.list, chosen);
    window.events.clear();

    // The right click lands on row 3 or entry 2 while the first data row has row 1 selected: what
    // is copied is the selected row, not the one under the pointer.
    user::chooseMenuEntry(openMenu(window, control, Opening::RightButton), copyEntry);

    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(window.events, QStringList());
    QCOMPARE(m_boxes->log(), QStringList());
}

void ExportMenuTest::nothingSelectedNothingToCopy_data()
{
    QTest::addColumn<Control>("control");
    QTest::newRow("grid with its header row given up, row 0 current") << Control::Grid;
    QTest::newRow("list with no entry selected") << Control::List;
}

void ExportMenuTest::nothingSelectedNothingToCopy()
{
    QFETCH(Control, control);
    ExportWindow& window = *m_window;
    if (control == Control::Grid) {
        // As the loan grids do at each fill: row 0 becomes an ordinary row and current.
        window.grid->setRowCount(1);
        window.grid->setRowCount(4);
        user::settle();
        // Checks the starting point: row 0 is current, which the menu must still not take for a
        // row to copy.
        QCOMPARE(window.current(), QStringLiteral("0,0"));
    }

    QMenu& menu = openMenu(window, control, Opening::MenuKey);

    // Only copying needs a selected row; saving and printing take the whole table and stay
    // enabled.
    QCOMPARE(enabledEntries(menu), (QStringList{saveEntry, printEntry}));
}

void ExportMenuTest::savesShownRowsAsCsv_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<bool>("headerGivenUp");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QByteArray>("bytes");

    // Semicolons part the cells and CR LF ends a row. A cell with a comma, a quote or a line break
    // is quoted, with its own quotes doubled, and its line break stays a bare LF. An apostrophe
    // goes before =1+1, which a spreadsheet would otherwise compute, while -500 stays a plain
    // number.
    const QByteArray gridBytes = withByteOrderMark("cÍm;szerző;kiadva\r\n"
                                                   "Egri csillagok;Gárdonyi Géza;1901\r\n"
                                                   "\"Hát, ez \"\"szép\"\"\";Őz Ödön;'=1+1\r\n"
                                                   "\"első\nmásodik\";;-500\r\n");
    QTest::newRow("grid: header row, shown columns and rows, no ids")
        << Control::Grid << false << "save: tablazat.csv" << gridBytes;
    QTest::newRow("grid whose header row became an ordinary row: row 0 still the header")
        << Control::Grid << true << "save: tablazat.csv" << gridBytes;
    QTest::newRow("list: one entry a line, no header")
        << Control::List << false << "save: listkiad.csv"
        << withByteOrderMark("Magvető\r\n\"Európa, Budapest\"\r\n\"Móra \"\"Ferenc\"\"\"\r\n");
}

void ExportMenuTest::savesShownRowsAsCsv()
{
    QFETCH(Control, control);
    QFETCH(bool, headerGivenUp);
    QFETCH(QString, suggested);
    QFETCH(QByteArray, bytes);
    ExportWindow& window = *m_window;
    if (headerGivenUp) {
        // Shrinking to one row gives up the fixed header, and growing back to four does not
        // restore it. The texts stay, so the file must come out with the same bytes.
        window.grid->setRowCount(1);
        window.grid->setRowCount(4);
    }
    // The grid keeps cells below its row count: they are not shown, and not saved.
    window.grid->setCell(0, 4, QStringLiteral("rejtett sor"));
    // A file saved before, readable by everyone, is replaced by one of its user alone.
    const QString path = file(QStringLiteral("könyvek.csv"));
    writeWithMode(path, 0644);
    // The answer is laid ready before the entry is clicked, because the dialog is asked for during
    // that click.
    m_dialogs->saveTo(path);

    user::chooseMenuEntry(openMenu(window, control, Opening::RightButton), saveEntry);

    // The suggested file name is the control's own name with .csv added.
    QCOMPARE(m_dialogs->log(), QStringList{suggested});
    QCOMPARE(m_boxes->log(), QStringList());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Comparing the whole content also shows that nothing of the earlier file is left behind.
    QCOMPARE(saved.readAll(), bytes);
    QCOMPARE(modeOf(path), QStringLiteral("600"));
    QCOMPARE(window.events, QStringList());
}

void ExportMenuTest::savedColumnGoesIntoTheFileOnly()
{
    ui::StringGrid& grid = *m_window->grid;
    // Column 5 is where the window put the ids, outside the three shown columns. The caption given
    // here heads the column in the file, in place of the konyvazon kept in row 0.
    ui::addSavedColumn(grid, 5, QStringLiteral("azonosító"));
    const QString path = file(QStringLiteral("könyvek.csv"));
    m_dialogs->saveTo(path);

    user::chooseMenuEntry(user::rightClickCell(grid, 0, 1), saveEntry);
    // Copying comes after the column was added and saved, to show that it does not reach the
    // clipboard.
    user::clickCell(grid, 0, 2);
    user::chooseMenuEntry(user::rightClickCell(grid, 0, 2), copyEntry);

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(),
             withByteOrderMark("cÍm;szerző;kiadva;azonosító\r\n"
                               "Egri csillagok;Gárdonyi Géza;1901;7\r\n"
                               "\"Hát, ez \"\"szép\"\"\";Őz Ödön;'=1+1;8\r\n"
                               "\"első\nmásodik\";;-500;9\r\n"));
    // Three cells and no id. The apostrophe is put before =1+1 here too, but the quotes around and
    // inside cells are not doubled as in the file.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hát, ez \"szép\"\tŐz Ödön\t'=1+1"));
    QCOMPARE(m_boxes->log(), QStringList());
}

void ExportMenuTest::savingCancelledWritesNothing()
{
    m_dialogs->cancelSave();

    user::chooseMenuEntry(user::rightClickCell(*m_window->grid, 0, 1), saveEntry);

    // The dialog did come up, so the empty folder below is the result of cancelling and not of an
    // entry that did nothing.
    QCOMPARE(m_dialogs->log(), QStringList{"save: tablazat.csv"});
    QCOMPARE(m_boxes->log(), QStringList());
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

void ExportMenuTest::unwritableFileShowsError()
{
    // The folder in the path does not exist, so the file cannot be created there.
    const QString path = file(QStringLiteral("nincs ilyen mappa/könyvek.csv"));
    m_dialogs->saveTo(path);

    user::chooseMenuEntry(user::rightClickListEntry(*m_window->list, 0), saveEntry);

    QCOMPARE(m_boxes->log().size(), 1);
    // The size check above returns from the test unless there is exactly one entry, so taking the
    // first is allowed.
    const QString shown = m_boxes->log().constFirst();
    // Only the start is compared, up to the opening bracket; the rest of the message is left open.
    QVERIFY2(shown.startsWith(QStringLiteral("error: Nem sikerült menteni: ") + QDir::toNativeSeparators(path)
                              + QStringLiteral(" (")),
             qPrintable(shown));
    QVERIFY(!QFile::exists(path));
}

void ExportMenuTest::printsToPdf_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("leftOut");

    // Single cell texts are looked for rather than whole rows, so the test does not depend on how
    // the page is laid out. The texts left out are the heading of the hidden id column and a row
    // below the row count.
    QTest::newRow("grid") << Control::Grid
                          << QStringList{"Könyv nyílvántartó - Zorvanda múzeum",
                                         "cÍm",
                                         "szerző",
                                         "kiadva",
                                         "Egri csillagok",
                                         "Gárdonyi Géza",
                                         "Hát, ez \"szép\"",
                                         "Őz Ödön",
                                         "=1+1",
                                         "-500"}
                          << QStringList{"konyvazon", "rejtett sor"};
    QTest::newRow("list") << Control::List << QStringList{"Magvető", "Európa, Budapest", "Móra \"Ferenc\""}
                          << QStringList{"cÍm", "Egri csillagok"};
}

void ExportMenuTest::printsToPdf()
{
    QFETCH(Control, control);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, leftOut);
    // The grid has four rows, 0 to 3, so row 4 is kept but not shown.
    m_window->grid->setCell(0, 4, QStringLiteral("rejtett sor"));
    const QString path = file(QStringLiteral("nyomtatás.pdf"));
    m_dialogs->printToPdf(path);

    user::chooseMenuEntry(openMenu(*m_window, control, Opening::RightButton), printEntry);

    // The print dialog is given the form's caption, which the grid's data row also expects on the
    // page.
    QCOMPARE(m_dialogs->log(), QStringList{"print: Könyv nyílvántartó - Zorvanda múzeum"});
    QCOMPARE(m_boxes->log(), QStringList());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters; checked first, so that a file of another kind
    // fails here and not in the text search.
    QVERIFY(pdf.read(5) == "%PDF-");
    // The file did not exist before, so this is the mode it is created with: open to its user
    // alone.
    QCOMPARE(modeOf(path), QStringLiteral("600"));
    const QString text = pdfText(path);
    for (const QString& expected : printed)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" is not in:\n") + text));
    for (const QString& absent : leftOut)
        QVERIFY2(!text.contains(absent), qPrintable(absent));
}

// Longer than the part of a table laid out at a time, so that the parts meet: every
// row once, in order, the header on every page and the title on the first alone.
void ExportMenuTest::longTablePrintsOnPagesEachWithHeader()
{
    // One more row is set below for the header, which stays in row 0; the texts run from "1. sor"
    // to "4100. sor".
    constexpr int rows = 4100;
    ui::StringGrid& grid = *m_window->grid;
    grid.setRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row)
        grid.setCell(0, row, QStringLiteral("%1. sor").arg(row));
    const QString path = file(QStringLiteral("hosszú.pdf"));
    m_dialogs->printToPdf(path);

    user::chooseMenuEntry(user::rightClickCell(grid, 0, 1), printEntry);

    QCOMPARE(m_boxes->log(), QStringList());
    const QStringList pages = pdfPages(path);
    // With a single page the check for a header on each page would prove nothing.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    QString everyRow;
    for (const QString& page : pages) {
        QVERIFY2(page.contains(QStringLiteral("cÍm")), qPrintable(page));
        everyRow += page;
    }
    QCOMPARE(everyRow.count(QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum")), 1);
    QList<int> numbers;
    // The pattern wants ". sor" after the digits, so numbers in other cells, such as 1901, are not
    // taken for row numbers.
    QRegularExpressionMatchIterator found = QRegularExpression(QStringLiteral("(\\d+)\\. sor")).globalMatch(everyRow);
    while (found.hasNext())
        numbers.append(found.next().captured(1).toInt());
    // The count comes first, as it makes the indexing below valid. With 4100 numbers and number n
    // at place n - 1, no row is lost, doubled or out of order where pages or parts meet.
    QCOMPARE(numbers.size(), rows);
    for (int row = 1; row <= rows; ++row)
        QCOMPARE(numbers[row - 1], row);
}

void ExportMenuTest::printingCancelledPrintsNothing()
{
    m_dialogs->cancelPrint();

    user::chooseMenuEntry(user::rightClickListEntry(*m_window->list, 1), printEntry);

    // Only the number of dialogs is checked; the title passed to it is covered by printsToPdf.
    QCOMPARE(m_dialogs->log().size(), 1);
    QCOMPARE(m_boxes->log(), QStringList());
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

void ExportMenuTest::unwritablePdfShowsError()
{
    const QString path = file(QStringLiteral("nincs ilyen mappa/nyomtatás.pdf"));
    m_dialogs->printToPdf(path);

    user::chooseMenuEntry(user::rightClickCell(*m_window->grid, 0, 2), printEntry);

    // Unlike the message for a failed save, this one is compared whole: it ends with the path and
    // a full stop.
    QCOMPARE(m_boxes->log(),
             QStringList{QStringLiteral("error: Nem sikerült nyomtatni: ") + QDir::toNativeSeparators(path) + u'.'});
    QVERIFY(!QFile::exists(path));
}

void ExportMenuTest::emptyListOffersNothing()
{
    m_window->list->clearItems();

    QMenu& menu = user::pressMenuKey(*m_window->list);

    // The menu still opens, but without entries to save or print; compare
    // nothingSelectedNothingToCopy, where a filled list with no selection keeps those two.
    QCOMPARE(enabledEntries(menu), QStringList());
}

QTEST_MAIN(ExportMenuTest)
#include "tst_exportmenu.moc"
