/*
 * Turns a year's figures into text tables with footnotes, and prints them with charts and lists as
 * an A4 report. figuresTable, typesTable and footnotes are plain conversions that the window uses
 * for its grids and its CSV file too. printYearReport joins the tables as HTML and hands them to
 * Pages, which keeps one painter and one page count for the whole job: first the figures, then a
 * page of charts drawn straight with that painter, then the lists.
 */
#include "statistics/yearreport.h"

#include "figures/yearfigures.h"
#include "rules/copystatus.h"
#include "statistics/yearcharts.h"
#include "ui/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace statistics {

namespace {

constexpr int printPointSize = 9;
// The width the charts are laid out at before they are scaled onto the page: their
// letters come out about as large as the report's.
constexpr qreal chartWidth = 760;
constexpr qreal printMarginMillimetres = 15;

const QString stockArea = QStringLiteral("Állomány december 31-én");
const QString addedArea = QStringLiteral("Gyarapodás");
const QString withdrawnArea = QStringLiteral("Törlés");
const QString membersArea = QStringLiteral("Tagok");
const QString loansArea = QStringLiteral("Kölcsönzés");
const QString total = QStringLiteral("összesen");

// One row for each group, then the total, which is read from the CopyFigures and not added up
// here. The mark goes after the total's word and points to a footnote.
void addCopies(ui::TableText& table, const QString& area, const CopyFigures& copies, const QString& totalMark = {})
{
    for (const CopyCount& count : copies.groups)
        table.rows.append({area, count.group, QString::number(count.copies), QString::number(count.value)});
    table.rows.append({area, total + totalMark, QString::number(copies.copies), QString::number(copies.value)});
}

void addCount(ui::TableText& table, const QString& area, const QString& figure, int count)
{
    table.rows.append({area, figure, QString::number(count), QString()});
}

// Null when the group does not occur in these figures. The pointer leads into the figures and
// lives no longer than they do.
const CopyCount* countOf(const CopyFigures& figures, const QString& group)
{
    const auto place = std::find_if(figures.groups.begin(), figures.groups.end(),
                                    [&group](const CopyCount& count) { return count.group == group; });
    return place == figures.groups.end() ? nullptr : &*place;
}

// The groups of all four, each once, in the order they first come.
QStringList typeGroups(const TypeFigures& types)
{
    // Groups A and B in the stock and B and C among the additions give A, B, C.
    QStringList groups;
    for (const CopyFigures* figures : {&types.stock, &types.added, &types.withdrawn, &types.loans})
        for (const CopyCount& count : figures->groups)
            if (!groups.contains(count.group))
                groups.append(count.group);
    return groups;
}

// The four counts must come in the order stock, additions, withdrawals, loans. The loans' value is
// left out, which makes eight cells with the caption, as many as typesTable has headers.
QStringList typeRow(const QString& caption, const std::array<CopyCount, 4>& counts)
{
    return {caption,
            QString::number(counts[0].copies),
            QString::number(counts[0].value),
            QString::number(counts[1].copies),
            QString::number(counts[1].value),
            QString::number(counts[2].copies),
            QString::number(counts[2].value),
            QString::number(counts[3].copies)};
}

QString htmlRow(const QStringList& cells, const QString& tag)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>");
}

// The header stands in a thead, which QTextDocument repeats at the top when a table runs over to
// another page.
QString htmlTable(const ui::TableText& table)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead>")
        + htmlRow(table.header, QStringLiteral("th")) + QStringLiteral("</thead><tbody>");
    for (const QStringList& row : table.rows)
        html += htmlRow(row, QStringLiteral("td"));
    return html + QStringLiteral("</tbody></table>");
}

// The report's pages, one after another, each headed by the library's name and footed
// by its number ("2. oldal").
class Pages {
public:
    // The page and the line are measured once, in the printer's own pixels, so the page size and
    // the margins must be set before this and not changed afterwards.
    Pages(QPrinter& printer, const QString& libraryName, const QFont& font)
        : m_printer(printer)
        , m_libraryName(libraryName)
        , m_font(font)
        , m_page(printer.pageRect(QPrinter::DevicePixel).size())
        , m_lineHeight(QFontMetricsF(font, &printer).height())
    {
        ui::beginPrinting(m_painter, printer);
        m_painter.setFont(font);
    }

    // Head and foot are drawn with the painter's current font, so whoever changes it must set it
    // back before the next page.
    QPainter& painter() { return m_painter; }

    // The next page, headed and numbered; gives the room between its head and foot.
    QRectF next()
    {
        // The printer begins on its first page by itself; a newPage() there would leave a blank
        // sheet in front.
        if (m_printed > 0)
            m_printer.newPage();
        ++m_printed;
        m_painter.drawText(QRectF(0, 0, m_page.width(), m_lineHeight), Qt::AlignLeft, m_libraryName);
        m_painter.drawText(QRectF(0, m_page.height() - m_lineHeight, m_page.width(), m_lineHeight), Qt::AlignRight,
                           QStringLiteral("%1. oldal").arg(m_printed));
        return {0, band(), m_page.width(), m_page.height() - 2 * band()};
    }

    // The HTML on as many pages as it takes, from the next one.
    void print(const QString& html)
    {
        QTextDocument document;
        // Laid out for the printer's resolution, so that the letters keep their size on paper.
        document.documentLayout()->setPaintDevice(&m_printer);
        // The printer has its margins already; the document's own would come on top of them.
        document.setDocumentMargin(0);
        document.setDefaultFont(m_font);
        document.setHtml(QStringLiteral("<html><body>%1</body></html>").arg(html));
        const QSizeF body(m_page.width(), m_page.height() - 2 * band());
        // The page size makes the document break into pages, each as high as the room next()
        // gives.
        document.setPageSize(body);
        for (int index = 0; index < document.pageCount(); ++index) {
            next();
            // The slice of the document for this page. With a body of 2800 and a band of 100, the
            // third one starts at 5600, and moving the painter by 100 - 5600 = -5500 puts it right
            // under the head.
            const QRectF shown(QPointF(0, index * body.height()), body);
            // Undone after each page, or the next head and foot would be drawn moved too.
            m_painter.save();
            m_painter.translate(0, band() - shown.top());
            document.drawContents(&m_painter, shown);
            m_painter.restore();
        }
    }

private:
    // One line for the head or the foot and one of empty space beside it.
    qreal band() const { return 2 * m_lineHeight; }

    QPrinter& m_printer;
    const QString m_libraryName;
    const QFont m_font;
    const QSizeF m_page;
    const qreal m_lineHeight;
    // Its destruction together with the object ends the painting, so the printer must outlive
    // Pages.
    QPainter m_painter;
    int m_printed = 0;
};

} // namespace

ui::TableText figuresTable(const YearFigures& figures)
{
    ui::TableText table{
        {QStringLiteral("Terület"), QStringLiteral("Adat"), QStringLiteral("Szám"), QStringLiteral("Érték (Ft)")}, {}};
    // The star appears under the same condition as its note in footnotes(), so the two must change
    // together; the members' two stars below follow the same rule.
    addCopies(table, stockArea, figures.stock, figures.undatedCopies > 0 ? QStringLiteral("*") : QString());
    for (const InstitutionCopies& out : figures.onExhibition)
        addCount(table, stockArea, rules::copyStatusText(rules::CopyStatus::OnExhibition, out.institution), out.copies);
    addCopies(table, addedArea, figures.added);
    addCopies(table, withdrawnArea, figures.withdrawn);
    addCount(table, membersArea,
             QStringLiteral("beiratkozott tag december 31-én")
                 + (figures.undatedMembers > 0 ? QStringLiteral("**") : QString()),
             figures.members);
    addCount(table, membersArea, QStringLiteral("új tag az évben"), figures.newMembers);
    addCount(table, membersArea, QStringLiteral("aktív tag (kölcsönzött az évben)"), figures.activeMembers);
    addCount(table, loansArea, QStringLiteral("kölcsönzés az évben"), figures.loans);
    addCount(table, loansArea, QStringLiteral("ebből hosszabbított"), figures.extendedLoans);
    addCount(table, loansArea, QStringLiteral("ebből késve visszahozott"), figures.lateReturns);
    addCount(table, loansArea, QStringLiteral("ebből még kint"), figures.stillOut);
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // The average may be missing, and then a dash stands for it; 12.34 is written the Hungarian
    // way as 12,3.
    table.rows.append({loansArea, QStringLiteral("átlagos kölcsönzési idő (nap)"),
                       figures.averageDays ? hungarian.toString(*figures.averageDays, 'f', 1) : QStringLiteral("–"),
                       QString()});
    addCount(table, loansArea, QStringLiteral("helyben használat az évben"), figures.readingRoomUses);
    addCount(table, loansArea, QStringLiteral("előjegyzés az évben"), figures.reservationsMade);
    addCount(table, loansArea, QStringLiteral("teljesült előjegyzés az évben"), figures.reservationsFulfilled);
    return table;
}

QString typesCaption()
{
    return QStringLiteral("Dokumentumtípusok szerint");
}

ui::TableText typesTable(const YearFigures& figures)
{
    ui::TableText table{{QStringLiteral("Dokumentumtípus"), QStringLiteral("Állomány (db)"),
                         QStringLiteral("Állomány (Ft)"), QStringLiteral("Gyarapodás (db)"),
                         QStringLiteral("Gyarapodás (Ft)"), QStringLiteral("Törlés (db)"),
                         QStringLiteral("Törlés (Ft)"), QStringLiteral("Kölcsönzés")},
                        {}};
    const TypeFigures& types = figures.byType;
    // The order typeRow expects; the totals below follow it as well.
    const std::array<const CopyFigures*, 4> areas{&types.stock, &types.added, &types.withdrawn, &types.loans};
    for (const QString& group : typeGroups(types)) {
        // An area in which the group does not occur keeps its default CopyCount.
        std::array<CopyCount, 4> counts;
        for (std::size_t area = 0; area < areas.size(); ++area)
            if (const CopyCount* count = countOf(*areas[area], group))
                counts[area] = *count;
        table.rows.append(typeRow(group, counts));
    }
    std::array<CopyCount, 4> totals;
    for (std::size_t area = 0; area < areas.size(); ++area)
        totals[area] = {total, areas[area]->copies, areas[area]->value};
    table.rows.append(typeRow(total, totals));
    return table;
}

// The first two notes come only when there are undated copies or members; the last one always
// does, so the list is never empty.
QStringList footnotes(const YearFigures& figures)
{
    QStringList notes;
    if (figures.undatedCopies > 0)
        notes.append(
            QStringLiteral("* %1 példány beszerzésének napja nem ismert: a kezdettől az állomány részének számít.")
                .arg(figures.undatedCopies));
    if (figures.undatedMembers > 0)
        notes.append(QStringLiteral("** %1 tag belépésének napja nem ismert (a program korábban nem rögzítette): "
                                    "a kezdettől tagnak számít.")
                         .arg(figures.undatedMembers));
    notes.append(QStringLiteral("A kölcsönzések az évben kölcsönzöttek; az átlagos kölcsönzési idő a már "
                                "visszahozottakból számít, a késés a lejárat (hosszabbítás) napjához mérve."));
    return notes;
}

// Uses up the charts of the report, so a caller has to move it in. The page size and the margins
// are set first, since Pages measures the page when it is made.
void printYearReport(QPrinter& printer, YearReport report)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(
        QMarginsF(printMarginMillimetres, printMarginMillimetres, printMarginMillimetres, printMarginMillimetres),
        QPageLayout::Millimeter);
    QFont font;
    font.setPointSize(printPointSize);
    QString figures = QStringLiteral("<h2>%1</h2>").arg(report.title.toHtmlEscaped()) + htmlTable(report.figures);
    for (const QString& note : report.footnotes)
        figures += QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
    if (!report.types.header.isEmpty())
        figures += QStringLiteral("<h3>%1</h3>").arg(typesCaption().toHtmlEscaped()) + htmlTable(report.types);
    QString lists;
    for (const auto& [caption, list] : report.lists) {
        lists += QStringLiteral("<h3>%1</h3>").arg(caption.toHtmlEscaped());
        lists += list.rows.isEmpty() ? QStringLiteral("<p>Nincs ilyen.</p>") : htmlTable(list);
    }

    Pages pages(printer, report.libraryName, font);
    pages.print(figures);
    const QRectF body = pages.next();
    // The charts share one page evenly, and the 1 avoids dividing by zero when there are none. A
    // body of 2800 with two charts gives each 1400, of which the caption takes two lines.
    const qreal share = body.height() / qreal(std::max<std::size_t>(1, report.charts.size()));
    QFont captionFont = font;
    captionFont.setBold(true);
    const qreal captionHeight = 2 * QFontMetricsF(captionFont, &printer).height();
    qreal top = body.top();
    for (auto& [caption, chart] : report.charts) {
        pages.painter().setFont(captionFont);
        pages.painter().drawText(QRectF(body.left(), top, body.width(), captionHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, caption);
        const QRectF target(body.left(), top + captionHeight, body.width(), share - captionHeight);
        // The layout has the target's proportions, so the picture fills it undistorted: for a
        // target of 2000 × 1300 it is 760 × 494.
        drawChart(pages.painter(), std::move(chart), QSizeF(chartWidth, chartWidth * target.height() / target.width()),
                  target);
        top += share;
    }
    // The lists' heads and feet would come out bold otherwise.
    pages.painter().setFont(font);
    pages.print(lists);
}

} // namespace statistics
