/*
 * Checks the inventory book on the screen and on paper. Most tests fill a register, drive
 * InventoryWindow by clicks and typed years, send the print to a PDF in a temporary folder, and
 * compare the grid or the text taken from the PDF with what the copies should give. The last one
 * skips register and window and hands a table built by hand to printInventoryBook. Inventory
 * numbers are never given when copies are added, so the expected numbers follow from the order of
 * the addCopies calls.
 */
#include "copies/inventoryprint.h"
#include "copies/inventorywindow.h"
#include "modalscript.h"
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/withdrawals.h"
#include "settings/usersettings.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>
#include <vector>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Adds copies through the rules and leaves the first number open, so a fresh register numbers them
// from 1 in the order of the calls. A missing price stays empty. If the rules refuse, QVERIFY
// returns from this helper only: the failure is recorded, but the calling test runs on.
void addCopies(TestRegister& reg, std::int32_t book, int count, const QString& accession, const QString& source,
               std::optional<std::int32_t> price)
{
    rules::NewCopies copies{
        book, count, std::nullopt, {QString(), rules::accessionDate(accession), source, price, QString()}};
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), copies)));
}

// Selects the whole text with Ctrl+A before typing, since the digits would otherwise be put into
// the year already shown.
void typeYear(ui::SpinBox& box, int year)
{
    user::clickInto(box);
    user::pressKey(box, Qt::Key_A, Qt::ControlModifier);
    user::type(box, QString::number(year));
}

} // namespace

class InventoryBookTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        // QSettings::setPath does not affect QSettings objects that already exist, so the paths
        // are set before the first test. The folder is a member and lasts as long as the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Copies of known prices in 2024, 2025 and 2026, and one of no known date; the
    // book of 2025–2026 closes each year with its count and sum, and lists the copy of
    // no date after them, which no range drops.
    void yearsCloseWithTheirSums_data() { dbtest::addEngineRows(); }

    void yearsCloseWithTheirSums()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // These calls give numbers 1 to 5. The book goes by date instead, so 3 comes before 2,
        // number 4 of 2024 falls outside the range, and 5 has no date.
        addCopies(reg, 1, 1, QStringLiteral("2025-03-01"), QStringLiteral("vétel"), 1000);
        addCopies(reg, 2, 1, QStringLiteral("2026-01-10"), QStringLiteral("ajándék"), std::nullopt);
        addCopies(reg, 3, 1, QStringLiteral("2025-12-31"), QStringLiteral("csere"), 500);
        addCopies(reg, 1, 1, QStringLiteral("2024-06-01"), QStringLiteral("vétel"), 700);
        addCopies(reg, 2, 1, QString(), QStringLiteral("egyéb"), 300);
        // A withdrawn copy stays in the book, marked with its list.
        const auto list = std::get<rules::withdrawal::Created>(
            rules::newWithdrawalList(reg.database(), QDate(2027, 1, 5), QString()));
        // Number 3 is the copy of 31 December 2025. Its 500 Ft still counts in that year's sum.
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(reg.database(), list.list, 3, QStringLiteral("elavult"))));
        // The place of publication goes before the publisher where the record has it.
        reg.execute({QStringLiteral("update tkonyvek set kiadashelye=:hely where konyvazon=1")},
                    {{"hely", QStringLiteral("Budapest")}});
        // Its log is compared with an empty list at the end, so the whole run has to pass without
        // anything being logged.
        ScriptedAnswerer boxes;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("leltar.pdf"));
        ScriptedExport files;
        // Set before the window opens, because the print button is pressed while showInventoryBook
        // is still running.
        files.printToPdf(pdf);

        QStringList rows;
        // The script is handed over before showInventoryBook, which does not return until the
        // window is closed. It copies the grid into rows while the window still exists, and its
        // last click closes it. A failed QVERIFY leaves only the script, so the check after the
        // call makes sure no window was left open.
        ModalScript window([&rows](QWidget& modal) {
            auto* book = dynamic_cast<copies::InventoryWindow*>(&modal);
            QVERIFY(book);
            QCOMPARE(book->windowTitle(), QStringLiteral("Leltárkönyv"));
            typeYear(*book->tol, 2025);
            typeYear(*book->ig, 2026);
            user::click(*book->listazButton);
            rows = gridRows(*book->leltar);
            user::click(*book->nyomtatasButton);
            user::click(*book->bezarButton);
        });
        copies::showInventoryBook(nullptr, reg.database());
        QVERIFY(!window.leftOpen());

        // Cells are joined with bars, nine to a row; a closing line fills only the first. For 2025
        // the sum is 1000 + 500 = 1500, the withdrawn copy included, while the unpriced copy of
        // 2026 is counted but adds 0. The copy with no date gets its own heading and closing line.
        QCOMPARE(rows,
                 (QStringList{
                     "1|2025-03-01|Jókai Mór, Mikszáth Kálmán|Az arany ember|Budapest : Móra|1872|vétel|1000 Ft|",
                     "3|2025-12-31|Čapek Karel, Jókai Mór|R.U.R.|Európa|1920|csere|500 Ft|törölve: 2027/1",
                     "2025. év: 2 példány, összesen 1500 Ft||||||||",
                     "2|2026-01-10|Mikszáth Kálmán|A fekete város|Európa|1911|ajándék||",
                     "2026. év: 1 példány, összesen 0 Ft||||||||",
                     "beszerzés dátuma ismeretlen||||||||",
                     "5|ismeretlen|Mikszáth Kálmán|A fekete város|Európa|1911|egyéb|300 Ft|",
                     "Ismeretlen beszerzési dátummal: 1 példány, összesen 300 Ft||||||||",
                 }));
        QCOMPARE(boxes.log(), QStringList());
        const QString printed = pdfText(pdf);
        // The row of copy 5 must come somewhere after the heading for unknown dates. [\s\S]*
        // crosses line ends, which a plain dot would not, and the multiline option lets ^ match at
        // the start of any line.
        QVERIFY2(printed.contains(QRegularExpression(
                     QStringLiteral("beszerzés dátuma ismeretlen[\\s\\S]*^\\s*5\\s+ismeretlen\\s+Mikszáth"),
                     QRegularExpression::MultilineOption)),
                 qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Ismeretlen beszerzési dátummal: 1 példány, összesen 300 Ft")),
                 qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Budapest : Móra")), qPrintable(printed));
    }

    // Every page of the printed book carries the library's name and its number.
    void printedPagesCarryTheLibraryAndTheirNumbers()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        // The accession falls in the current year because this test types no years and so relies
        // on the range the window opens with.
        addCopies(reg, 1, 150, QStringLiteral("%1-02-02").arg(QDate::currentDate().year()), QStringLiteral("vétel"),
                  100);
        setLibraryName(QStringLiteral("Helytörténeti Múzeum Könyvtára"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("leltar.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);

        copies::InventoryWindow book(reg.database());
        book.show();
        user::settle();
        // The list button is not pressed first: printing has to work from a window just opened.
        user::click(*book.nyomtatasButton);

        const QStringList pages = pdfPages(pdf);
        // With at least three pages there is a middle one too, so the page checks below cover more
        // than the first and the last.
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        // The progress bar went page by page to the last one.
        QCOMPARE(book.nyomtatasProgress->maximum(), pages.size());
        QCOMPARE(book.nyomtatasProgress->value(), pages.size());
        QVERIFY(!book.nyomtatasProgress->isVisible());
        for (int page = 0; page < pages.size(); ++page) {
            QVERIFY2(pages[page].trimmed().startsWith(QStringLiteral("Helytörténeti Múzeum Könyvtára")),
                     qPrintable(pages[page].left(200)));
            QVERIFY(pages[page].contains(QStringLiteral("%1. oldal").arg(page + 1)));
        }
        QVERIFY2(pages.first().contains(QStringLiteral("Leltárkönyv %1").arg(QDate::currentDate().year())),
                 qPrintable(pages.first().left(600)));
        QVERIFY(pages.first().contains(QStringLiteral("Beszerzés")));
        // The closing line stands on the last page: 150 copies at 100 Ft make 15000.
        QVERIFY(pages.last().contains(
            QStringLiteral("%1. év: 150 példány, összesen 15000 Ft").arg(QDate::currentDate().year())));
    }

    // The printed book, from its PDF: landscape A4; a year holding a withdrawn copy
    // keeps every accession day on one line, and a long title's words whole; every row
    // whole on its page, each page going on with a copy's row under the captions.
    void printedRowsKeepTheirColumnsAndPages()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        // The long title becomes book 4, the number used in the next call. Its long words would
        // show any column too narrow to keep them whole.
        reg.execute({QStringLiteral("insert into tkonyvek (szerzo, szerzo2, cim, kiado, kiadev) values (1, 2, "
                                    "'A magyarországi vasúttörténeti gyűjtemények leíró katalógusa mutatóval és "
                                    "függelékkel', 2, 1986)")});
        addCopies(reg, 4, 90, QStringLiteral("2025-03-27"), QStringLiteral("vétel"), 12500);
        // After the 90 copies of the long title this one gets number 91, the number withdrawn
        // below.
        addCopies(reg, 3, 1, QStringLiteral("2025-11-30"), QStringLiteral("ajándék"), 300);
        const auto list = std::get<rules::withdrawal::Created>(
            rules::newWithdrawalList(reg.database(), QDate(2027, 1, 5), QString()));
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(reg.database(), list.list, 91, QStringLiteral("elavult"))));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("leltar.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);

        copies::InventoryWindow book(reg.database());
        book.show();
        user::settle();
        typeYear(*book.tol, 2025);
        typeYear(*book.ig, 2025);
        user::click(*book.listazButton);
        user::click(*book.nyomtatasButton);

        QProcess info;
        // Needs the pdfinfo program to be found on the path; if it cannot start, waitForFinished
        // returns false and the test fails here.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString size = QString::fromUtf8(info.readAllStandardOutput());
        // A4 is 297 by 210 mm, about 841.9 by 595.3 points. The larger number has to come first,
        // which makes the page landscape, and 841 or 842 allows for rounding.
        QVERIFY2(size.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(size));

        const QStringList pages = pdfPages(pdf);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        static const QRegularExpression copyRow(QStringLiteral("^\\s*(\\d+)\\s+(2025-\\d\\d-\\d\\d)\\s"),
                                                QRegularExpression::MultilineOption);
        // Finds a day cut after its first digit: "2025-03-2" at a line's end matches, while in
        // "2025-03-27" the 7 that follows rules it out. A cut before the day is not found here,
        // but such a row would not match copyRow and would be short in the count.
        static const QRegularExpression brokenDay(QStringLiteral("\\b2025-\\d\\d-\\d(?!\\d)"));
        int rows = 0;
        for (const QString& text : pages) {
            QVERIFY2(!brokenDay.match(text).hasMatch(), qPrintable(text.left(2000)));
            for (auto match = copyRow.globalMatch(text); match.hasNext(); match.next())
                ++rows;
            // The first line under the captions is a copy's own, never the rest of one.
            const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
            // The captions are found by a word that stands in them. The check that they were found
            // must come before std::next, which may not be applied to the end of the list.
            const auto captions = std::find_if(lines.begin(), lines.end(),
                                               [](const QString& line) { return line.contains(u"Beszerzés"); });
            QVERIFY(captions != lines.end());
            // Captions can wrap, so lines may follow that are still part of them. The test is
            // turned round: the fixed text has to contain the line, so a leftover such as "szám"
            // is passed over, while a copy's row is not.
            const auto first = std::find_if(std::next(captions), lines.end(), [](const QString& line) {
                return !line.simplified().isEmpty()
                    && !QStringLiteral("Leltári szám Kiadás éve").contains(line.simplified());
            });
            QVERIFY(first != lines.end());
            QVERIFY2(copyRow.match(*first).hasMatch(), qPrintable(*first));
        }
        // 90 copies of the long title and one of the other. A row lost, or printed twice at a
        // page's end, would change the number.
        QCOMPARE(rows, 91);
        const QString text = pages.join(QString());
        // Once for each copy of the long title. A word broken over two lines would not be found,
        // so the full count shows that every one stayed whole.
        QCOMPARE(text.count(QStringLiteral("vasúttörténeti")), 90);
        QCOMPARE(text.count(QStringLiteral("függelékkel")), 90);
        QVERIFY(text.contains(QStringLiteral("törölve: 2027/1")));
        QVERIFY(text.contains(QStringLiteral("2025. év: 91 példány")));
    }

    // A book too long to lay out whole is printed part after part: every copy's row
    // once, the years' closing lines, the pages numbered on across the parts, and the
    // progress ending on the true count of pages.
    void longBookPrintsEveryRowOnce()
    {
        ui::TableText book{{QStringLiteral("Leltári szám"), QStringLiteral("Beszerzés"), QStringLiteral("Szerző"),
                            QStringLiteral("Cím"), QStringLiteral("Kiadó"), QStringLiteral("Kiadás éve"),
                            QStringLiteral("Forrás"), QStringLiteral("Ár"), QStringLiteral("Jelzet")},
                           {}};
        int number = 0;
        // Numbers run on across the years, 4100 + 10 + 100 = 4210 in all, so that order and gaps
        // can be checked over the whole print. The closing lines are added by hand in the shape
        // the window's table has: text in the first cell, the other eight empty.
        for (const auto& [year, copies] : {std::pair{2024, 4100}, std::pair{2025, 10}, std::pair{2026, 100}}) {
            for (int copy = 0; copy < copies; ++copy)
                book.rows.append({QString::number(++number), QStringLiteral("%1-05-05").arg(year),
                                  QStringLiteral("Szerző"), QStringLiteral("Cím"), QString(), QString(),
                                  QStringLiteral("vétel"), QString(), QString()});
            book.rows.append({QStringLiteral("%1. év: %2 példány").arg(year).arg(copies), QString(), QString(),
                              QString(), QString(), QString(), QString(), QString(), QString()});
        }
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("leltar.pdf"));
        std::vector<std::pair<int, int>> progress;
        {
            // The block ends the printer's life before the PDF is read, so the file is complete by
            // then.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // The callback is handed the pages printed so far and the total; each call is kept for
            // comparison with the finished PDF.
            copies::printInventoryBook(printer, QStringLiteral("Könyvtár"), QStringLiteral("Leltárkönyv"), book,
                                       [&progress](int printed, int pages) { progress.emplace_back(printed, pages); });
        }
        const QStringList pages = pdfPages(pdf);
        // There must be one report for each page. This comes before the loop, which uses the page
        // number as an index into progress. Only the last report's total is compared, so earlier
        // ones may differ from the final count.
        QCOMPARE(int(progress.size()), int(pages.size()));
        QCOMPARE(progress.back(), std::pair(int(pages.size()), int(pages.size())));
        QList<int> numbers;
        static const QRegularExpression copyRow(QStringLiteral("^\\s*(\\d+)\\s+\\d{4}-05-05\\b"),
                                                QRegularExpression::MultilineOption);
        for (int page = 0; page < pages.size(); ++page) {
            QCOMPARE(progress[std::size_t(page)].first, page + 1);
            QVERIFY(pages[page].contains(QStringLiteral("%1. oldal").arg(page + 1)));
            // Here next() is called in the body, because the number captured from the row is
            // needed. Numbers are gathered in the order of the pages.
            for (auto match = copyRow.globalMatch(pages[page]); match.hasNext();)
                numbers.append(match.next().captured(1).toInt());
        }
        // The right count, together with each number being one more than its index, means that no
        // row was lost, repeated or moved where one part meets the next.
        QCOMPARE(numbers.size(), number);
        for (int index = 0; index < numbers.size(); ++index)
            QCOMPARE(numbers[index], index + 1);
        const QString text = pages.join(QString());
        for (const QString& closing : {QStringLiteral("2024. év: 4100 példány"), QStringLiteral("2025. év: 10 példány"),
                                       QStringLiteral("2026. év: 100 példány")})
            QVERIFY2(text.contains(closing), qPrintable(closing));
        // The heading is printed once for the whole book and not again at the start of each part.
        QCOMPARE(text.count(QStringLiteral("Leltárkönyv")), 1);
    }
};

// The windows under test are widgets, so this runs with a full QApplication.
QTEST_MAIN(InventoryBookTest)
#include "tst_inventorybook.moc"
