/*
 * Turns a year's figures into a table with footnotes, and prints a finished report on A4 pages.
 * The report is put together as HTML in a text document: title, figures, notes, charts and lists
 * in turn. The document is laid out in pages somewhat shorter than the paper, and each is drawn
 * between a line with the library's name and a line with the page number. The page setup must come
 * first, as all sizes are measured from it.
 */
#include "statistics/yearreport.h"

#include "core/failure.h"
#include "statistics/yearfigures.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace statistics {

namespace {

// Used for the document and for the header and footer lines alike, whose height sets the bands
// kept free on each page.
constexpr int printPointSize = 9;
// The charts' height to their width, on paper and on screen.
constexpr qreal chartShape = 0.55;
constexpr qreal printMarginMillimetres = 15;

const QString stockArea = QStringLiteral("Állomány december 31-én");
const QString addedArea = QStringLiteral("Gyarapodás");
const QString withdrawnArea = QStringLiteral("Törlés");
const QString membersArea = QStringLiteral("Tagok");
const QString loansArea = QStringLiteral("Kölcsönzés");
const QString total = QStringLiteral("összesen");

// Adds a row for each group and then the total, which comes from the figures and is not summed
// here. Only the total row carries the mark that points to a footnote.
void addCopies(ui::TableText& table, const QString& area, const CopyFigures& copies, const QString& totalMark = {})
{
    for (const CopyCount& count : copies.groups)
        table.rows.append({area, count.group, QString::number(count.copies), QString::number(count.value)});
    table.rows.append({area, total + totalMark, QString::number(copies.copies), QString::number(copies.value)});
}

// A plain count has no value in money; the empty fourth cell keeps the row as wide as the header.
void addCount(ui::TableText& table, const QString& area, const QString& figure, int count)
{
    table.rows.append({area, figure, QString::number(count), QString()});
}

// Cells are escaped, so that "<" or "&" in a title prints as written. Tag and cell are filled in
// by one call of arg, so a "%1" inside a cell is not taken for a place to fill.
QString htmlRow(const QStringList& cells, const QString& tag)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>");
}

// The header goes into thead, which the text document repeats at the top of each page that a long
// table runs on to.
QString htmlTable(const ui::TableText& table)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead>")
        + htmlRow(table.header, QStringLiteral("th")) + QStringLiteral("</thead><tbody>");
    for (const QStringList& row : table.rows)
        html += htmlRow(row, QStringLiteral("td"));
    return html + QStringLiteral("</tbody></table>");
}

QString image(const QString& name, QSizeF size)
{
    return QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(name)
        .arg(int(size.width()))
        .arg(int(size.height()));
}

// Names the target in the error message: the file's path for a PDF, otherwise the printer.
QString printTarget(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QDir::toNativeSeparators(printer.outputFileName());
    return printer.printerName();
}

} // namespace

// Sets the figures out in four columns: area, figure, number and value. The marks * and ** appear
// under the same conditions as their notes in footnotes, so the two methods must be changed
// together.
ui::TableText figuresTable(const YearFigures& figures)
{
    ui::TableText table{{QStringLiteral("Terület"), QStringLiteral("Adat"), QStringLiteral("Szám"),
                         QStringLiteral("Érték (Ft)")},
                        {}};
    addCopies(table, stockArea, figures.stock, figures.undatedCopies > 0 ? QStringLiteral("*") : QString());
    addCopies(table, addedArea, figures.added);
    addCopies(table, withdrawnArea, figures.withdrawn);
    addCount(table, membersArea,
             QStringLiteral("beiratkozott tag december 31-én") + (figures.undatedMembers > 0 ? QStringLiteral("**") : QString()),
             figures.members);
    addCount(table, membersArea, QStringLiteral("új tag az évben"), figures.newMembers);
    addCount(table, membersArea, QStringLiteral("aktív tag (kölcsönzött az évben)"), figures.activeMembers);
    addCount(table, loansArea, QStringLiteral("kölcsönzés az évben"), figures.loans);
    addCount(table, loansArea, QStringLiteral("ebből hosszabbított"), figures.extendedLoans);
    addCount(table, loansArea, QStringLiteral("ebből késve visszahozott"), figures.lateReturns);
    addCount(table, loansArea, QStringLiteral("ebből még kint"), figures.stillOut);
    // The Hungarian locale writes a decimal comma, so 12.34 days shows as 12,3. Without an average
    // a dash stands in its place, not a zero.
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    table.rows.append({loansArea, QStringLiteral("átlagos kölcsönzési idő (nap)"),
                       figures.averageDays ? hungarian.toString(*figures.averageDays, 'f', 1) : QStringLiteral("–"),
                       QString()});
    return table;
}

// The first two notes appear only when there are undated copies or members; the last one is always
// there, as it explains how the loans are counted.
QStringList footnotes(const YearFigures& figures)
{
    QStringList notes;
    if (figures.undatedCopies > 0)
        notes.append(QStringLiteral("* %1 példány beszerzésének napja nem ismert: a kezdettől az állomány részének számít.")
                         .arg(figures.undatedCopies));
    if (figures.undatedMembers > 0)
        notes.append(QStringLiteral("** %1 tag belépésének napja nem ismert (a program korábban nem rögzítette): "
                                    "a kezdettől tagnak számít.")
                         .arg(figures.undatedMembers));
    notes.append(QStringLiteral("A kölcsönzések az évben kölcsönzöttek; az átlagos kölcsönzési idő a már "
                                "visszahozottakból számít, a késés a lejárat (hosszabbítás) napjához mérve."));
    return notes;
}

void printYearReport(QPrinter& printer, const YearReport& report)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(printMarginMillimetres, printMarginMillimetres, printMarginMillimetres,
                                     printMarginMillimetres),
                           QPageLayout::Millimeter);
    QFont font;
    font.setPointSize(printPointSize);
    QTextDocument document;
    // Laid out for the printer's resolution, so that the letters keep their size on
    // paper; the charts take the page's width.
    document.documentLayout()->setPaintDevice(&printer);
    // Without a margin of its own the document uses the full width of the page, which the charts
    // are sized to fill.
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    // Measured in the printer's own dots after size and margins are set. A page 4000 dots wide
    // gives charts of 4000 by 2200.
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QSizeF chart(page.width(), page.width() * chartShape);
    QString html = QStringLiteral("<html><body><h2>%1</h2>").arg(report.title.toHtmlEscaped()) + htmlTable(report.figures);
    for (const QString& note : report.footnotes)
        html += QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
    // Each chart is stored in the document under a name made unique by its index, and the img tag
    // finds it by that same name.
    for (int index = 0; index < report.charts.size(); ++index) {
        const QString name = QStringLiteral("statisztika:%1").arg(index);
        document.addResource(QTextDocument::ImageResource, QUrl(name), report.charts[index].second);
        html += QStringLiteral("<h3>%1</h3>").arg(report.charts[index].first.toHtmlEscaped()) + image(name, chart);
    }
    for (const auto& [caption, list] : report.lists) {
        html += QStringLiteral("<h3>%1</h3>").arg(caption.toHtmlEscaped());
        // An empty list prints a sentence instead of a table with nothing under its header.
        html += list.rows.isEmpty() ? QStringLiteral("<p>Nincs ilyen.</p>") : htmlTable(list);
    }
    document.setHtml(html + QStringLiteral("</body></html>"));

    QPainter painter;
    // Painting may fail to start, for instance when the PDF file cannot be written; the failure
    // then names the target.
    if (!painter.begin(&printer))
        throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(printTarget(printer)));
    painter.setFont(font);
    const qreal lineHeight = QFontMetricsF(font, &printer).height();
    // Two lines are kept free at the top and at the bottom: one for the text and one as a gap
    // before the body.
    const qreal band = 2 * lineHeight;
    const QSizeF body(page.width(), page.height() - 2 * band);
    // The document is divided into pages of exactly the height drawn below, so each slice begins
    // where a page of the layout begins.
    document.setPageSize(body);
    for (int index = 0; index < document.pageCount(); ++index) {
        // Starting the painter has already opened the first sheet, so a new one is asked for only
        // from the second page on.
        if (index > 0)
            printer.newPage();
        painter.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft, report.libraryName);
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignRight,
                         QStringLiteral("%1. oldal").arg(index + 1));
        // Shifts the page's slice of the document to just under the top band. With a body of 5600
        // and a band of 200, index 2 shows 11200 to 16800, moved by 200 - 11200 = -11000, so it
        // starts at 200.
        const QRectF shown(QPointF(0, index * body.height()), body);
        // The shift must be undone before the next page, or its header and footer would be drawn
        // off their places.
        painter.save();
        painter.translate(0, band - shown.top());
        document.drawContents(&painter, shown);
        painter.restore();
    }
}

} // namespace statistics
