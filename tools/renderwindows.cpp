// Renders every page and dialog of the program to PNG files, headless, for the manual
// and for review: renderwindows OUTPUT_FOLDER. The sample catalogue is loaded first,
// and each window is filled as a user would fill it, so the pictures show content.
// Meant for a throw-away register (scripts/render-windows.sh makes one); a register
// that holds rows already is shown as it is.

#include "app/startup.h"
#include "backupwindow/backupcommands.h"
#include "backupwindow/restorewindow.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "copies/copieswindow.h"
#include "copies/copylist.h"
#include "copies/inventorywindow.h"
#include "copies/withdrawdialog.h"
#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "labels/labelwindow.h"
#include "loans/loanhistory.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "recordwindow/recordwindow.h"
#include "rules/copies.h"
#include "rules/withdrawals.h"
#include "settingswindow/settingswindow.h"
#include "statistics/statisticswindow.h"
#include "stock/stockcheckwindow.h"
#include "stock/withdrawalswindow.h"
#include "tools/samplecatalogue.h"
#include "ui/application.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include "books/bookpage.h"
#include "loans/loanspage.h"
#include "members/memberpage.h"
#include "modalscript.h"
#include "useractions.h"

#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

#include <array>
#include <utility>
#include <vector>

namespace {

// The program's boxes are not pictured: each one is reported, and makes the run fail,
// since a box means a window could not be filled.
class ReportingAnswerer : public ui::Answerer {
public:
    bool question(const QString& message) override { return report(QStringLiteral("question"), message); }
    void notice(const QString& message) override { report(QStringLiteral("notice"), message); }
    void error(const QString& message) override { report(QStringLiteral("error"), message); }

    bool failed() const { return m_failed; }

private:
    bool report(const QString& kind, const QString& message)
    {
        QTextStream(stderr) << "unexpected " << kind << ": " << message << Qt::endl;
        m_failed = true;
        return false;
    }

    bool m_failed = false;
};

class Renderer {
public:
    explicit Renderer(QDir folder)
        : m_folder(std::move(folder))
    {
    }

    void save(QWidget& widget, const QString& name)
    {
        user::settle();
        const QString path = m_folder.filePath(name + QStringLiteral(".png"));
        const bool saved = widget.grab().save(path);
        QTextStream(saved ? stdout : stderr) << (saved ? "wrote " : "could not write ") << path << Qt::endl;
        m_failed = m_failed || !saved;
    }

    void fail(const QString& why)
    {
        QTextStream(stderr) << why << Qt::endl;
        m_failed = true;
    }

    bool failed() const { return m_failed; }

private:
    QDir m_folder;
    bool m_failed = false;
};

constexpr int everyBook = 5; // "Minden kilistázása"

int rowOfTitle(const ui::StringGrid& grid, const QString& title)
{
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (grid.cell(0, row) == title)
            return row;
    }
    return -1;
}

// Every book listed, and one with two authors chosen into the editor.
void showBookPage(TForm1& main, Renderer& renderer)
{
    user::chooseItem(*main.books->keresesalapja, everyBook);
    user::click(*main.books->KeresButton1);
    const QString title = QStringLiteral("Ha én felnőtt volnék");
    const int row = rowOfTitle(*main.books->tablazat, title);
    if (row < 0)
        renderer.fail(QStringLiteral("the book list lacks '%1'").arg(title));
    else
        user::clickCell(*main.books->tablazat, 0, row);
    renderer.save(main, QStringLiteral("Form1-konyvpage"));
}

void showMemberPage(TForm1& main, Renderer& renderer)
{
    user::clickTab(*main.Lapkezelo, 1);
    user::settle();
    user::clickListEntry(*main.members->listtag, 1);
    renderer.save(main, QStringLiteral("Form1-tagpage"));
}

void showLoansPage(TForm1& main, Renderer& renderer)
{
    user::clickTab(*main.Lapkezelo, 2);
    user::settle();
    user::clickCell(*main.loans->kolcsonzes, 0, 3);
    renderer.save(main, QStringLiteral("Form1-kolcspage"));
}

// The overdue loans, opened from the loans grid's context menu; left with "Bezárás".
void showOverdueList(TForm1& main, Renderer& renderer)
{
    const ModalScript script([&renderer](QWidget& modal) {
        auto& window = dynamic_cast<OverdueLoansWindow&>(modal);
        renderer.save(window, QStringLiteral("LejartForm"));
        user::click(*window.bezarButton);
    });
    user::chooseMenuEntry(user::rightClickCell(*main.loans->kolcsonzes, 0, 1), QStringLiteral("Lejárt kölcsönzések…"));
}

// The history of the first book of the loans page, opened from its book grid's context
// menu; left with "Bezárás".
void showLoanHistory(TForm1& main, Renderer& renderer)
{
    user::clickCell(*main.loans->konyvek, 0, 1);
    const ModalScript script([&renderer](QWidget& modal) {
        auto& window = dynamic_cast<LoanHistoryWindow&>(modal);
        renderer.save(window, QStringLiteral("ElozmenyForm"));
        user::click(*window.bezarButton);
    });
    user::chooseMenuEntry(user::rightClickCell(*main.loans->konyvek, 0, 1), QStringLiteral("Kölcsönzési előzmények…"));
}

// The settings window, opened from the menu bar with Alt+B, the library's name and
// address typed in; left with "Mégsem".
void showSettingsWindow(TForm1& main, Renderer& renderer)
{
    const ModalScript script([&renderer](QWidget& modal) {
        auto& window = dynamic_cast<SettingsWindow&>(modal);
        user::type(*window.konyvtarnev, QStringLiteral("Zorvanda múzeum könyvtára"));
        user::type(*window.konyvtarcim, QStringLiteral("Zorvanda, Múzeum tér 1."));
        renderer.save(window, QStringLiteral("BeallitasokForm"));
        user::click(*window.megsemButton);
    });
    user::pressShortcut(main, Qt::Key_B, Qt::AltModifier);
}

// An author looked up by name through the dialog's search, as the book editor's
// first "..." button opens it; left with "Mégsem".
void showAuthorDialog(TForm1& main, Renderer& renderer)
{
    const ModalScript script([&renderer](QWidget&) {
        TForm2& dialog = *Uszerzokeres::Form2;
        user::pressKey(*dialog.nevedit, Qt::Key_A, Qt::ControlModifier);
        user::type(*dialog.nevedit, QStringLiteral("Szabó Magda"));
        user::click(*dialog.KeresButton1);
        renderer.save(dialog, QStringLiteral("Form2"));
        user::click(*dialog.Button3);
    });
    user::clickTab(*main.Lapkezelo, 0);
    user::click(*main.books->Button1);
}

void showPublisherDialog(TForm1& main, Renderer& renderer)
{
    const ModalScript script([&renderer](QWidget&) {
        TForm3& dialog = *UKiadKeres::Form3;
        user::clickListEntry(*dialog.listkiad, 2);
        renderer.save(dialog, QStringLiteral("Form3"));
        user::click(*dialog.buttoncancel);
    });
    user::click(*main.books->Button3);
}

// Three days' automatic backups of the sample, listed in the restore window.
void showRestoreWindow(TForm1& main, Renderer& renderer)
{
    const QDate today = QDate::currentDate();
    for (int daysAgo = 2; daysAgo >= 0; --daysAgo) {
        // A day's work: a member comes, and the next day another.
        db::Query work(QStringLiteral("work"));
        work.add(QStringLiteral("insert into tagok (nev) values (:nev)"));
        work.bindText(QStringLiteral("nev"), QStringLiteral("Új olvasó %1").arg(3 - daysAgo));
        work.execute();
        backupwindow::backUpAtClose(today.addDays(-daysAgo));
    }
    const ModalScript script([&renderer](QWidget& modal) {
        auto& window = dynamic_cast<backupwindow::RestoreWindow&>(modal);
        renderer.save(window, QStringLiteral("VisszaallitasForm"));
        user::click(*window.megsemButton);
    });
    backupwindow::restoreBackup(&main);
    if (!script.ran())
        renderer.fail(QStringLiteral("the restore window did not open"));
}

// The first book's copies, two more come in this year, and one of them about to go
// onto a withdrawal list.
void showCopiesWindow(TForm1& main, Renderer& renderer)
{
    db::Database& database = main.Adatbazis_vendira;
    const QDate today = QDate::currentDate();
    rules::NewCopies more{
        1,
        2,
        std::nullopt,
        {QStringLiteral("J 12"), QDate(today.year(), 3, 2), QStringLiteral("vétel"), 3200, QString()}};
    if (!std::holds_alternative<rules::copies::Added>(rules::addCopies(database, more)))
        renderer.fail(QStringLiteral("the copies were not added"));
    db::Query title(QStringLiteral("peldanykonyv"), database.name());
    copies::CopiesWindow window(database, 1, copies::bookCaption(title, 1).value_or(QString()));
    window.show();
    user::clickCell(*window.peldanyok, 0, 1);
    renderer.save(window, QStringLiteral("PeldanyokForm"));

    const auto created = rules::newWithdrawalList(database, today, QString());
    if (!std::holds_alternative<rules::withdrawal::Created>(created))
        renderer.fail(QStringLiteral("no withdrawal list was made"));
    copies::WithdrawDialog withdraw(window.peldanyok->cell(0, 1).toInt(), rules::withdrawalLists(database),
                                    [](std::int32_t, const QString&) {});
    withdraw.show();
    renderer.save(withdraw, QStringLiteral("TorlesreForm"));
}

// The first book's catalogue record, its areas typed as a cataloguer would.
void showRecordWindow(TForm1& main, Renderer& renderer)
{
    recordwindow::RecordWindow window(main.Adatbazis_vendira, 1);
    window.show();
    const std::array<std::pair<ui::Edit*, QString>, 8> typed{{
        {window.szerzosegikozlesEdit, QStringLiteral("Gárdonyi Géza ; [az utószót írta Nagy Miklós]")},
        {window.kiadasjelzesEdit, QStringLiteral("5. kiad.")},
        {window.kiadashelyeEdit, QStringLiteral("Budapest")},
        {window.terjedelemEdit, QStringLiteral("486 p.")},
        {window.meretEdit, QStringLiteral("19 cm")},
        {window.isbnEdit, QStringLiteral("963-07-5432-0")},
        {window.nyelvEdit, QStringLiteral("magyar")},
        {window.etoEdit, QStringLiteral("894.511-31")},
    }};
    for (const auto& [edit, text] : typed) {
        edit->setText(text);
        edit->editingFinished();
    }
    for (const QString& heading : {QStringLiteral("magyar irodalom"), QStringLiteral("regény")}) {
        window.targyszoEdit->setText(heading);
        user::click(*window.targyszoHozzaButton);
    }
    renderer.save(window, QStringLiteral("KatalogusrekordForm"));
}

// This year's copies in the inventory book.
void showInventoryBook(TForm1& main, Renderer& renderer)
{
    copies::InventoryWindow window(main.Adatbazis_vendira);
    window.show();
    renderer.save(window, QStringLiteral("LeltarkonyvForm"));
}

// A check started along the first shelf: two copies seen, one number unknown.
void showStockCheck(TForm1& main, Renderer& renderer)
{
    stock::StockCheckWindow window(main.Adatbazis_vendira, QDate::currentDate());
    window.show();
    user::type(*window.nev, QStringLiteral("Első polc"));
    user::click(*window.inditButton);
    for (const QString& number : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9999")}) {
        user::type(*window.szam, number);
        user::pressKey(*window.szam, Qt::Key_Return);
    }
    renderer.save(window, QStringLiteral("AllomanyellenorzesForm"));
}

// The withdrawal list made above, with the first copy on it, lost by its reader.
void showWithdrawals(TForm1& main, Renderer& renderer)
{
    db::Database& database = main.Adatbazis_vendira;
    const std::vector<rules::WithdrawalList> lists = rules::withdrawalLists(database);
    if (lists.empty()
        || !std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(database, lists.front().id, 1, rules::lostByReaderReason())))
        renderer.fail(QStringLiteral("no copy went onto the withdrawal list"));
    stock::WithdrawalsWindow window(database, QDate::currentDate());
    window.show();
    renderer.save(window, QStringLiteral("TorlesijegyzekekForm"));
}

// The labels of a range of inventory numbers, opened from the menu bar with Alt+Á, C,
// to begin on a sheet whose first three labels are used; left with "Bezárás".
void showLabelWindow(TForm1& main, Renderer& renderer)
{
    const ModalScript script([&renderer](QWidget& modal) {
        auto& window = dynamic_cast<labels::LabelWindow&>(modal);
        user::click(*window.tartomanyRadio);
        for (const auto& [box, number] :
             {std::pair{window.elsoSzam, QStringLiteral("1")}, std::pair{window.utolsoSzam, QStringLiteral("24")},
              std::pair{window.kezdes, QStringLiteral("4")}}) {
            user::pressKey(*box, Qt::Key_A, Qt::ControlModifier);
            user::type(*box, number);
        }
        renderer.save(window, QStringLiteral("CimkekForm"));
        user::click(*window.bezarButton);
    });
    user::pressEntryKey(user::pressMenuBarKey(main, Qt::Key_Aacute), Qt::Key_C);
    if (!script.ran())
        renderer.fail(QStringLiteral("the label window did not open"));
}

// A small reproducible sequence, so that the pictures come out the same at every run.
class Dice {
public:
    int roll(int sides)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 16) % 32768u) % sides;
    }

    // Low faces come up more often, as some titles are asked for more than others.
    int rollFavouringLow(int sides)
    {
        const double chance = roll(32768) / 32768.0;
        return int(sides * chance * chance);
    }

private:
    std::uint32_t m_state = 1;
};

constexpr int sampleBooks = 43;
constexpr int sampleMembers = 6;
constexpr int titlesLent = 36;

// The sample's books on the shelves, come in over the years before and in the year,
// bought, given or exchanged, and three of them on a withdrawal list of the year.
void putCopiesOnTheShelves(db::Database& database, Renderer& renderer, int year)
{
    const QStringList sources{QStringLiteral("vétel"), QStringLiteral("vétel"), QStringLiteral("ajándék"),
                              QStringLiteral("vétel"), QStringLiteral("csere"), QStringLiteral("ajándék"),
                              QStringLiteral("egyéb")};
    std::vector<std::int32_t> secondCopies;
    for (int book = 2; book <= sampleBooks; ++book) {
        const rules::NewCopies copies{book,
                                      book % 3 == 0 ? 2 : 1,
                                      std::nullopt,
                                      {QString(), QDate(year - book % 6, 1 + book * 5 % 12, 1 + book * 11 % 28),
                                       sources.at(book % sources.size()), 800 + book * 370 % 3600, QString()}};
        const auto added = rules::addCopies(database, copies);
        if (const auto* numbers = std::get_if<rules::copies::Added>(&added); !numbers)
            renderer.fail(QStringLiteral("the copies of book %1 were not added").arg(book));
        else if (numbers->lastNumber > numbers->firstNumber)
            secondCopies.push_back(numbers->lastNumber);
    }
    const auto made = rules::newWithdrawalList(database, QDate(year, 11, 20), QString());
    const auto* list = std::get_if<rules::withdrawal::Created>(&made);
    const QStringList reasons{QStringLiteral("elhasználódott"), QStringLiteral("elavult"), rules::lostByReaderReason()};
    for (qsizetype index = 0; index < reasons.size(); ++index) {
        if (!list || std::size_t(index) >= secondCopies.size()
            || !std::holds_alternative<rules::withdrawal::Withdrawn>(
                rules::withdrawCopy(database, list->list, secondCopies[std::size_t(index)], reasons.at(index))))
            renderer.fail(QStringLiteral("no copy went onto the year's withdrawal list"));
    }
}

// Who borrows, and from when: the sample's members all the time, and two who join in
// the year from the day they join.
std::vector<std::pair<std::int32_t, QDate>> borrowersOf(db::Query& query, int year)
{
    std::vector<std::pair<std::int32_t, QDate>> borrowers;
    for (std::int32_t member = 1; member <= sampleMembers; ++member)
        borrowers.emplace_back(member, QDate(year - 1, 1, 1));
    for (const auto& [name, joined] : {std::pair{QStringLiteral("Bodnár Réka"), QDate(year, 3, 14)},
                                       std::pair{QStringLiteral("Szilágyi Márton"), QDate(year, 9, 2)}}) {
        query.clear();
        query.add(QStringLiteral("Insert into tagok (nev,cim,telszam,belepes) values (:nev,:cim,:telszam,:belepes)"));
        query.add(QStringLiteral("returning tagazon"));
        query.bindText(QStringLiteral("nev"), name);
        query.bindText(QStringLiteral("cim"), QStringLiteral("Zorvanda, Kert utca 4."));
        query.bindText(QStringLiteral("telszam"), QStringLiteral("06 30 555 0142"));
        query.bindText(QStringLiteral("belepes"), joined.toString(Qt::ISODate));
        query.open();
        borrowers.emplace_back(query.fieldInteger(QStringLiteral("tagazon")), joined);
        query.close();
    }
    return borrowers;
}

// The loans given back in the year and in the year before, month by month as a small
// library lends: fewer in the summer, more in the dark months, a sixth of them
// extended, the ones of the last days back yesterday.
void lendOverTwoYears(db::Query& query, const std::vector<std::pair<std::int32_t, QDate>>& borrowers, int year)
{
    constexpr std::array<int, 12> monthly{14, 16, 18, 15, 12, 9, 7, 8, 13, 17, 19, 16};
    const QDate yesterday = QDate::currentDate().addDays(-1);
    Dice dice;
    for (const int lentIn : {year - 1, year}) {
        for (int month = 1; month <= 12; ++month) {
            const int loans = monthly[std::size_t(month - 1)] * (lentIn == year ? 5 : 4) / 5;
            for (int loan = 0; loan < loans; ++loan) {
                const QDate lent(lentIn, month, 1 + dice.roll(28));
                const auto& [member, joined] = borrowers[std::size_t(dice.roll(int(borrowers.size())))];
                const QDate extended = dice.roll(6) == 0 ? lent.addDays(60) : QDate();
                const QDate back = std::min(lent.addDays(5 + dice.roll(45)), yesterday);
                const int book = 1 + dice.rollFavouringLow(titlesLent);
                if (lent < joined || back <= lent)
                    continue;
                query.clear();
                query.add(
                    QStringLiteral("Insert into tkolcsonzes_elozmeny (tag,konyv,kolcsdatum,hatarido,visszahozva)"));
                query.add(QStringLiteral("values (:tag,:konyv,:kolcsdatum,nullif(:hatarido,''),:visszahozva)"));
                query.bindInteger(QStringLiteral("tag"), member);
                query.bindInteger(QStringLiteral("konyv"), book);
                query.bindText(QStringLiteral("kolcsdatum"), lent.toString(Qt::ISODate));
                query.bindText(QStringLiteral("hatarido"),
                               extended.isValid() ? extended.toString(Qt::ISODate) : QString());
                query.bindText(QStringLiteral("visszahozva"), back.toString(Qt::ISODate));
                query.execute();
            }
        }
    }
}

// What the statistics window reads of the year: copies, members, loans and withdrawals.
void fillTheYear(TForm1& main, Renderer& renderer, int year)
{
    db::Database& database = main.Adatbazis_vendira;
    putCopiesOnTheShelves(database, renderer, year);
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("mintaev"), database.name());
    lendOverTwoYears(query, borrowersOf(query, year), year);
    transaction.commit();
}

// Last year's statistics, opened from the menu bar with Alt+Á, S, the year stepped
// back by one and counted: its figures, by document type too, its two charts and a list; left with "Bezárás".
void showStatistics(TForm1& main, Renderer& renderer)
{
    const int year = QDate::currentDate().year() - 1;
    fillTheYear(main, renderer, year);
    const ModalScript script([&renderer, year](QWidget& modal) {
        auto& window = dynamic_cast<statistics::StatisticsWindow&>(modal);
        user::pressKey(*window.ev, Qt::Key_Down);
        user::click(*window.szamolButton);
        if (window.ev->value() != year)
            renderer.fail(QStringLiteral("the statistics were not of %1").arg(year));
        // The figures, the document types, the two charts, and the titles no one borrowed.
        for (const auto& [tab, name] :
             {std::pair{0, QStringLiteral("StatisztikaForm")}, std::pair{1, QStringLiteral("StatisztikaForm-tipusok")},
              std::pair{2, QStringLiteral("StatisztikaForm-havi")},
              std::pair{3, QStringLiteral("StatisztikaForm-legtobb")},
              std::pair{5, QStringLiteral("StatisztikaForm-nemkolcsonzott")}}) {
            user::clickTab(*window.lapok, tab);
            user::settle();
            renderer.save(window, name);
        }
        user::click(*window.bezarButton);
    });
    user::pressEntryKey(user::pressMenuBarKey(main, Qt::Key_Aacute), Qt::Key_S);
    if (!script.ran())
        renderer.fail(QStringLiteral("the statistics window did not open"));
}

bool loadSample()
{
    try {
        const sample::LoadResult result = sample::loadCatalogue(sample::builtInCatalogue());
        QTextStream(stdout) << (result.loaded ? "loaded the sample catalogue: " : "the register already holds ")
                            << result.contents.describe() << Qt::endl;
        return true;
    } catch (const Failure& failure) {
        QTextStream(stderr) << "could not load the sample catalogue: " << failure.message() << Qt::endl;
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: renderwindows OUTPUT_FOLDER" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")) || !loadSample())
        return 1;

    ReportingAnswerer answerer;
    const ui::AnswererScope answers(answerer);
    Renderer renderer(folder);
    Program program;
    program.showMainWindow();
    TForm1& main = program.mainWindow();
    if (!QTest::qWaitForWindowActive(&main))
        return 1;

    showBookPage(main, renderer);
    showMemberPage(main, renderer);
    showLoansPage(main, renderer);
    showOverdueList(main, renderer);
    showLoanHistory(main, renderer);
    showSettingsWindow(main, renderer);
    showAuthorDialog(main, renderer);
    showPublisherDialog(main, renderer);
    showRestoreWindow(main, renderer);
    showCopiesWindow(main, renderer);
    showRecordWindow(main, renderer);
    showInventoryBook(main, renderer);
    showStockCheck(main, renderer);
    showWithdrawals(main, renderer);
    showLabelWindow(main, renderer);
    showStatistics(main, renderer);
    return renderer.failed() || answerer.failed() ? 1 : 0;
}
