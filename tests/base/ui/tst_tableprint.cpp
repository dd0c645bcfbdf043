// A table painted onto the printer, read back from its PDF: the texts as typed, the
// header on top of every page, every row once and in order, the pages numbered, and
// a list with no header printed by its rows.

#include "pdftext.h"

#include "ui/tableprint.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Prints the table into a PDF in a temporary folder and returns the text of its pages, one string
// each. The file has to be read before the function ends, because the folder is deleted along with
// its object.
QStringList printedPages(const QString& title, const ui::TableText& table, const QString& pageHeading = {})
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tábla.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ui::printTable(printer, table, {title, pageHeading, {}});
    return pdfPages(path, PdfLines::Flowing);
}

} // namespace

class TablePrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsPrintAsTyped()
    {
        // Cells and title hold tags and entities on purpose: they must come out letter for letter,
        // neither taken as markup nor unescaped.
        const ui::TableText table{{"cím", "<b>szerző</b>"},
                                  {{"Tom & Jerry <i>", "első\nmásodik"}, {"&amp;", "\"idézet\""}}};
        const QStringList pages = printedPages(QStringLiteral("Kiadók <listája> & társai"), table);

        QCOMPARE(pages.size(), 1);
        // The two lines of the broken cell are looked for separately, since how the page text
        // joins them does not matter here.
        const QStringList printed{"Kiadók <listája> & társai",
                                  "<b>szerző</b>",
                                  "Tom & Jerry <i>",
                                  "első",
                                  "második",
                                  "&amp;",
                                  "\"idézet\"",
                                  "1. oldal"};
        for (const QString& text : printed)
            QVERIFY2(pages.first().contains(text), qPrintable(text + u'\n' + pages.first()));
        QVERIFY(pages.first().indexOf(u"Tom & Jerry") < pages.first().indexOf(u"&amp;"));
    }

    // A list box has no header: its rows alone are printed, each in full.
    void rowsWithoutHeaderPrint()
    {
        const ui::TableText list{{}, {{"Magvető"}, {"Európa, Budapest"}}};
        // value(0) gives an empty string if no page came out, so the checks below fail with a
        // message instead of reading past the list.
        const QString page = printedPages(QString(), list).value(0);

        QVERIFY2(page.contains(u"Magvető"), qPrintable(page));
        QVERIFY2(page.contains(u"Európa, Budapest"), qPrintable(page));
    }

    void longTableHasHeaderAndNumberOnEveryPage()
    {
        constexpr int rows = 500;
        ui::TableText table{{"Sorszám", "Megjegyzés"}, {}};
        // Every seventh row has a note long enough to wrap, so rows of unequal height meet the
        // page ends.
        for (int row = 1; row <= rows; ++row)
            table.rows.append({QStringLiteral("%1. sor").arg(row),
                               row % 7 == 0 ? QStringLiteral("hosszú megjegyzés, ").repeated(30) : QString()});
        const QStringList pages = printedPages(QStringLiteral("Próba"), table, QStringLiteral("Múzeum"));

        QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
        QList<int> numbers;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            // The page heading comes first on every page, while the title is expected once, on the
            // first page only.
            QVERIFY2(pages[page].trimmed().startsWith(u"Múzeum"), qPrintable(pages[page].left(200)));
            QVERIFY2(pages[page].contains(u"Sorszám"), qPrintable(pages[page].left(200)));
            QVERIFY(pages[page].contains(QStringLiteral("%1. oldal").arg(page + 1)));
            QCOMPARE(pages[page].count(u"Próba"), page == 0 ? 1 : 0);
            // Collects the row numbers in reading order. The page number, as in "1. oldal", does
            // not match, because the pattern wants "sor" after the digits.
            for (auto found = QRegularExpression(QStringLiteral("(\\d+)\\. sor")).globalMatch(pages[page]);
                 found.hasNext();)
                numbers.append(found.next().captured(1).toInt());
        }
        // The count catches rows lost or printed twice at a page end, and the loop below catches
        // rows out of order.
        QCOMPARE(numbers.size(), rows);
        for (int row = 1; row <= rows; ++row)
            QCOMPARE(numbers[row - 1], row);
    }

    // A cell too long for one page goes on over the next ones, between its lines:
    // nothing runs off a page's foot.
    void rowHigherThanPageGoesOnOverPages()
    {
        constexpr int words = 2500;
        QStringList note;
        // The letters fence the digits in, so s12z cannot be taken for 1 or 2 even where words run
        // together.
        for (int word = 1; word <= words; ++word)
            note.append(QStringLiteral("s%1z").arg(word));
        const ui::TableText table{{"Sorszám", "Megjegyzés"}, {{"első sor", note.join(u' ')}, {"utolsó sor", "rövid"}}};
        const QStringList pages = printedPages(QString(), table);

        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        QList<int> numbers;
        for (const QString& page : pages) {
            // The header must also top the pages that only carry on the long cell.
            QVERIFY2(page.contains(u"Sorszám"), qPrintable(page.left(200)));
            for (auto found = QRegularExpression(QStringLiteral("s(\\d+)z")).globalMatch(page); found.hasNext();)
                numbers.append(found.next().captured(1).toInt());
        }
        // All 2500 words, once each and in order, show that no line was cut off or repeated where
        // the cell passes from page to page.
        QCOMPARE(numbers.size(), words);
        for (int word = 1; word <= words; ++word)
            QCOMPARE(numbers[word - 1], word);
        const QString text = pages.join(QString());
        // The short cell beside the long one is printed once and not repeated on the pages that
        // follow.
        QCOMPARE(text.count(u"első sor"), 1);
        // The next row must still come after the long one has ended.
        QVERIFY(pages.last().contains(u"utolsó sor"));
    }
};

QTEST_MAIN(TablePrintTest)
#include "tst_tableprint.moc"
