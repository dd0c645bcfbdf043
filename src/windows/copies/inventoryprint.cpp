#include "copies/inventoryprint.h"

#include "ui/printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <vector>

namespace copies {

namespace {

constexpr int wrappedText = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

bool closesYear(const QStringList& row)
{
    return row.value(1).isEmpty();
}

// The book's columns, one width each for the whole book, so that no page and no year
// lays its columns out otherwise. A column is at least as wide as its longest word, so
// that no word (an accession day, a long title's word) ever breaks inside itself; the
// room left goes to the columns whose texts are longer than that, by how much longer.
std::vector<qreal> printedColumnWidths(const QFontMetricsF& metrics, const QFontMetricsF& bold,
                                       const ui::TableText& book, qreal width, qreal padding)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const qsizetype count = book.header.size();
    std::vector<qreal> least(std::size_t(count), 0);
    std::vector<qreal> whole(std::size_t(count), 0);
    const auto measure = [&](const QFontMetricsF& font, qsizetype column, const QString& text) {
        for (const QString& word : text.split(spaces, Qt::SkipEmptyParts))
            least[std::size_t(column)] = std::max(least[std::size_t(column)], font.horizontalAdvance(word));
        whole[std::size_t(column)] = std::max(whole[std::size_t(column)], font.horizontalAdvance(text));
    };
    for (qsizetype column = 0; column < count; ++column)
        measure(bold, column, book.header[column]);
    for (const QStringList& row : book.rows) {
        if (closesYear(row))
            continue;
        for (qsizetype column = 0; column < count && column < row.size(); ++column)
            measure(metrics, column, row[column]);
    }
    std::vector<qreal> widths(least.size());
    qreal needed = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        least[column] += 2 * padding + 1;
        whole[column] = std::max(whole[column] + 2 * padding + 1, least[column]);
        needed += least[column];
    }
    // The room is shared out evenly among the columns still short of their whole
    // texts; a column that needs less than its share takes what it needs, and the
    // rest is shared again. The short columns (days, prices, years) read whole, the
    // long texts wrap between their words.
    for (std::size_t column = 0; column < widths.size(); ++column)
        widths[column] = least[column];
    qreal room = std::max<qreal>(0, width - needed);
    std::vector<std::size_t> unsatisfied;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (whole[column] > least[column])
            unsatisfied.push_back(column);
    }
    while (!unsatisfied.empty() && room > 0) {
        const qreal share = room / qreal(unsatisfied.size());
        std::vector<std::size_t> still;
        for (const std::size_t column : unsatisfied) {
            const qreal lacking = whole[column] - widths[column];
            if (lacking <= share) {
                widths[column] = whole[column];
                room -= lacking;
            } else {
                still.push_back(column);
            }
        }
        if (still.size() == unsatisfied.size()) {
            for (const std::size_t column : still)
                widths[column] += share;
            room = 0;
        }
        unsatisfied = std::move(still);
    }
    // Where the texts are all shorter than the page, the columns take it in proportion.
    const qreal used = std::accumulate(widths.begin(), widths.end(), qreal(0));
    if (used < width) {
        for (qreal& column : widths)
            column *= width / used;
    }
    return widths;
}

// The book laid out page by page before anything is drawn: every row whole on one
// page, under the columns' captions repeated on each, so that the count of pages is
// known at the first.
struct BookLayout {
    std::vector<qreal> widths;
    qreal headerHeight = 0;
    std::vector<qreal> heights; // one a row
    std::vector<int> pageOf; // one a row
    int pages = 1;
};

qreal bookCellHeight(const QFontMetricsF& font, qreal width, qreal padding, const QString& text)
{
    return font.boundingRect(QRectF(0, 0, std::max<qreal>(1, width - 2 * padding), 1e9), wrappedText, text).height()
        + 2 * padding;
}

qreal bookRowHeight(const QFontMetricsF& font, const std::vector<qreal>& widths, qreal padding, const QStringList& row)
{
    qreal height = 0;
    for (std::size_t column = 0; column < widths.size(); ++column)
        height = std::max(height, bookCellHeight(font, widths[column], padding, row.value(qsizetype(column))));
    return height;
}

BookLayout layOutBook(const QFontMetricsF& metrics, const QFontMetricsF& bold, const ui::TableText& book, QSizeF body,
                      qreal titleHeight, qreal padding)
{
    BookLayout layout;
    layout.widths = printedColumnWidths(metrics, bold, book, body.width(), padding);
    layout.headerHeight = bookRowHeight(bold, layout.widths, padding, book.header);
    qreal top = titleHeight + layout.headerHeight;
    int page = 0;
    for (const QStringList& row : book.rows) {
        const qreal height = closesYear(row) ? bookCellHeight(bold, body.width(), padding, row.value(0)) + padding
                                             : bookRowHeight(metrics, layout.widths, padding, row);
        if (top + height > body.height() && top > layout.headerHeight + (page == 0 ? titleHeight : 0)) {
            ++page;
            top = layout.headerHeight;
        }
        layout.heights.push_back(height);
        layout.pageOf.push_back(page);
        top += height;
    }
    layout.pages = page + 1;
    return layout;
}

void drawBookRow(QPainter& painter, const std::vector<qreal>& widths, qreal padding, qreal top, qreal height,
                 const QStringList& row)
{
    qreal left = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const QRectF cell(left, top, widths[column], height);
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(padding, padding, -padding, -padding), wrappedText,
                         row.value(qsizetype(column)));
        left += widths[column];
    }
}

} // namespace

void printInventoryBook(QPrinter& printer, const QString& libraryName, const QString& title, const ui::TableText& book,
                        const std::function<void(int printed, int pages)>& pagePrinted)
{
    const QFont font = ui::printFont();
    QFont boldFont = font;
    boldFont.setBold(true);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.3);
    QPainter painter;
    ui::beginPrinting(painter, printer);
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF bold(boldFont, &printer);
    const qreal lineHeight = metrics.height();
    const qreal padding = lineHeight / 5;
    const qreal band = 2 * lineHeight;
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QSizeF body(page.width(), page.height() - 2 * band);
    const qreal titleHeight = title.isEmpty() ? 0 : 2 * QFontMetricsF(titleFont, &printer).height();
    const BookLayout layout = layOutBook(metrics, bold, book, body, titleHeight, padding);

    painter.setPen(QPen(Qt::black, 0));
    int printed = -1;
    qreal top = 0;
    for (qsizetype index = 0; index < book.rows.size(); ++index) {
        const int rowPage = layout.pageOf[std::size_t(index)];
        if (rowPage != printed) {
            if (printed >= 0) {
                pagePrinted(printed + 1, layout.pages);
                printer.newPage();
            }
            printed = rowPage;
            painter.setFont(font);
            painter.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft, libraryName);
            painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignRight,
                             QStringLiteral("%1. oldal").arg(printed + 1));
            top = band;
            if (printed == 0 && !title.isEmpty()) {
                painter.setFont(titleFont);
                painter.drawText(QRectF(0, top, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
                top += titleHeight;
            }
            painter.setFont(boldFont);
            drawBookRow(painter, layout.widths, padding, top, layout.headerHeight, book.header);
            top += layout.headerHeight;
        }
        const QStringList& row = book.rows[index];
        const qreal height = layout.heights[std::size_t(index)];
        if (closesYear(row)) {
            painter.setFont(boldFont);
            painter.drawText(QRectF(0, top + padding, body.width(), height - padding), wrappedText, row.value(0));
        } else {
            painter.setFont(font);
            drawBookRow(painter, layout.widths, padding, top, height, row);
        }
        top += height;
    }
    pagePrinted(std::max(printed, 0) + 1, layout.pages);
}

} // namespace copies
