#include "tableprint.h"

#include "printing.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

namespace ui {

namespace {

constexpr int wrappedText = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// Texts' widths in one font, each text measured once: a long list's authors,
// publishers, years and words come again and again, and each cell is measured both
// for the columns' widths and for its height. Shaping a text takes most of a print's
// layout.
class TextWidthMemo {
public:
    explicit TextWidthMemo(const QFontMetricsF& font)
        : m_font(font)
    {
    }

    qreal width(const QString& text) const
    {
        const auto known = m_widths.constFind(text);
        if (known != m_widths.cend())
            return *known;
        const qreal measured = m_font.horizontalAdvance(text);
        m_widths.insert(text, measured);
        return measured;
    }

    const QFontMetricsF& font() const { return m_font; }

private:
    const QFontMetricsF& m_font;
    mutable QHash<QString, qreal> m_widths;
};

// The widest word of the text and the whole text's width; words are split at white
// space, as the wrapping breaks them.
struct TextWidths {
    qreal word = 0;
    qreal whole = 0;
};

TextWidths textWidths(const TextWidthMemo& font, const QString& text)
{
    TextWidths widths;
    qsizetype start = -1;
    bool spaced = false;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const bool space = at == text.size() || text.at(at).isSpace();
        if (!space && start < 0)
            start = at;
        if (space && start >= 0) {
            widths.word = std::max(widths.word, font.width(text.mid(start, at - start)));
            start = -1;
        }
        spaced = spaced || (space && at < text.size());
    }
    // A text of one word is as wide as that word: measured once.
    widths.whole = spaced ? font.width(text) : widths.word;
    return widths;
}

// A list's print has no header: its rows tell its columns.
std::size_t columnCount(const TableText& table)
{
    qsizetype count = table.header.size();
    if (count == 0) {
        for (const QStringList& row : table.rows)
            count = std::max(count, row.size());
    }
    return std::size_t(count);
}

// The columns' widths, one for the whole print, so that no page lays its columns out
// otherwise. Each column is at least as wide as its longest word; the room left is
// shared out evenly among the columns still short of their whole texts, a column that
// needs less than its share taking what it needs and the rest shared again, so that
// the short columns (days, prices, years) read whole and the long texts wrap.
std::vector<qreal> columnWidths(const TextWidthMemo& metrics, const TextWidthMemo& bold, const TableText& table,
                                const PrintedTableLook& look, qreal width, qreal padding)
{
    const std::size_t count = columnCount(table);
    std::vector<qreal> least(count, 0);
    std::vector<qreal> whole(count, 0);
    const auto measure = [&](const TextWidthMemo& font, std::size_t column, const QString& text) {
        const TextWidths widths = textWidths(font, text);
        least[column] = std::max(least[column], widths.word);
        whole[column] = std::max(whole[column], widths.whole);
    };
    for (std::size_t column = 0; column < std::size_t(table.header.size()); ++column)
        measure(bold, column, table.header[qsizetype(column)]);
    for (const QStringList& row : table.rows) {
        if (look.spansPage && look.spansPage(row))
            continue;
        for (std::size_t column = 0; column < count && column < std::size_t(row.size()); ++column)
            measure(metrics, column, row[qsizetype(column)]);
    }
    std::vector<qreal> widths(count);
    qreal needed = 0;
    for (std::size_t column = 0; column < count; ++column) {
        least[column] += 2 * padding + 1;
        whole[column] = std::max(whole[column] + 2 * padding + 1, least[column]);
        needed += least[column];
        widths[column] = least[column];
    }
    qreal room = std::max<qreal>(0, width - needed);
    std::vector<std::size_t> unsatisfied;
    for (std::size_t column = 0; column < count; ++column) {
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
    if (used > 0 && used < width) {
        for (qreal& column : widths)
            column *= width / used;
    }
    return widths;
}

// Measures cells for the layout. A text that fits its column on one line is one line
// high, found without laying it out: most cells of a long list are such.
class CellMeasure {
public:
    CellMeasure(const TextWidthMemo& font, qreal padding)
        : m_font(font)
        , m_padding(padding)
        , m_lineHeight(font.font().boundingRect(QRectF(0, 0, 1e9, 1e9), wrappedText, QStringLiteral("Áy")).height())
    {
    }

    qreal height(qreal width, const QString& text) const
    {
        const qreal room = std::max<qreal>(1, width - 2 * m_padding);
        if (!text.contains(u'\n') && m_font.width(text) <= room)
            return m_lineHeight + 2 * m_padding;
        return m_font.font().boundingRect(QRectF(0, 0, room, 1e9), wrappedText, text).height() + 2 * m_padding;
    }

    qreal rowHeight(const std::vector<qreal>& widths, const QStringList& row) const
    {
        qreal tallest = 0;
        for (std::size_t column = 0; column < widths.size(); ++column)
            tallest = std::max(tallest, height(widths[column], row.value(qsizetype(column))));
        return tallest;
    }

private:
    const TextWidthMemo& m_font;
    qreal m_padding;
    qreal m_lineHeight;
};

// The table laid out page by page before anything is drawn: every row whole on one
// page, under the header repeated on each.
struct TableLayout {
    std::vector<qreal> widths;
    qreal headerHeight = 0;
    std::vector<qreal> heights; // one a row
    std::vector<int> pageOf; // one a row
    int pages = 1;
};

// A row higher than a page's room, its cells' texts cut between their lines into
// parts of at most that height each, the first part of every cell in the first, so
// that no line runs off a page's foot. The lines break as the painter wraps them.
std::deque<QStringList> partsOfTallRow(const QFont& font, QPaintDevice* device, const std::vector<qreal>& widths,
                                       qreal padding, qreal room, const QStringList& row)
{
    std::deque<QStringList> parts;
    const auto put = [&](std::size_t part, std::size_t column, QString text) {
        while (parts.size() <= part)
            parts.emplace_back(qsizetype(widths.size()));
        if (text.endsWith(u'\n'))
            text.chop(1);
        parts[part][qsizetype(column)] = text;
    };
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const QString text = row.value(qsizetype(column));
        QString laidOut = text;
        laidOut.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(laidOut, font, device);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        std::size_t part = 0;
        int partStart = 0;
        qreal used = 2 * padding;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max<qreal>(1, widths[column] - 2 * padding));
            if (used + line.height() > room && line.textStart() > partStart) {
                put(part++, column, text.mid(partStart, line.textStart() - partStart));
                partStart = line.textStart();
                used = 2 * padding;
            }
            used += line.height();
        }
        layout.endLayout();
        put(part, column, text.mid(partStart));
    }
    return parts;
}

void drawRow(QPainter& painter, const std::vector<qreal>& widths, qreal padding, qreal top, qreal height,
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

void printTable(QPrinter& printer, const TableText& table, const PrintedTableLook& look,
                const std::function<void(int printed, int pages)>& pagePrinted)
{
    const QFont font = printFont();
    QFont boldFont = font;
    boldFont.setBold(true);
    QFont titleFont = boldFont;
    titleFont.setPointSizeF(font.pointSizeF() * 1.3);
    QPainter painter;
    beginPrinting(painter, printer);
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF bold(boldFont, &printer);
    const qreal lineHeight = metrics.height();
    const qreal padding = lineHeight / 5;
    const qreal band = 2 * lineHeight;
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const qreal bodyTop = look.pageHeading.isEmpty() ? 0 : band;
    const qreal bodyBottom = page.height() - band;
    const qreal titleHeight = look.title.isEmpty() ? 0 : 2 * QFontMetricsF(titleFont, &printer).height();

    const TextWidthMemo widths(metrics);
    const TextWidthMemo boldWidths(bold);
    const CellMeasure cells(widths, padding);
    const CellMeasure boldCells(boldWidths, padding);
    TableLayout layout;
    layout.widths = columnWidths(widths, boldWidths, table, look, page.width(), padding);
    layout.headerHeight = table.header.isEmpty() ? 0 : boldCells.rowHeight(layout.widths, table.header);
    // The rows as printed: a row higher than a page is printed in parts.
    std::vector<const QStringList*> printedRows;
    std::deque<QStringList> tallRowsParts;
    printedRows.reserve(std::size_t(table.rows.size()));
    layout.heights.reserve(std::size_t(table.rows.size()));
    layout.pageOf.reserve(std::size_t(table.rows.size()));
    const qreal room = bodyBottom - bodyTop - layout.headerHeight;
    qreal top = bodyTop + titleHeight + layout.headerHeight;
    int pageIndex = 0;
    const auto place = [&](const QStringList& row, qreal height) {
        const qreal firstRowTop = bodyTop + layout.headerHeight + (pageIndex == 0 ? titleHeight : 0);
        if (top + height > bodyBottom && top > firstRowTop) {
            ++pageIndex;
            top = bodyTop + layout.headerHeight;
        }
        printedRows.push_back(&row);
        layout.heights.push_back(height);
        layout.pageOf.push_back(pageIndex);
        top += height;
    };
    for (const QStringList& row : table.rows) {
        if (look.spansPage && look.spansPage(row)) {
            place(row, boldCells.height(page.width(), row.value(0)) + padding);
            continue;
        }
        const qreal height = cells.rowHeight(layout.widths, row);
        if (height <= room) {
            place(row, height);
            continue;
        }
        for (QStringList& part : partsOfTallRow(font, &printer, layout.widths, padding, room, row)) {
            tallRowsParts.push_back(std::move(part));
            place(tallRowsParts.back(), cells.rowHeight(layout.widths, tallRowsParts.back()));
        }
    }
    layout.pages = pageIndex + 1;

    painter.setPen(QPen(Qt::black, 0));
    const auto startPage = [&](int number) {
        painter.setFont(font);
        if (!look.pageHeading.isEmpty())
            painter.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft, look.pageHeading);
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignRight,
                         QStringLiteral("%1. oldal").arg(number + 1));
        top = bodyTop;
        if (number == 0 && !look.title.isEmpty()) {
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, top, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, look.title);
            top += titleHeight;
        }
        if (!table.header.isEmpty()) {
            painter.setFont(boldFont);
            drawRow(painter, layout.widths, padding, top, layout.headerHeight, table.header);
            top += layout.headerHeight;
            painter.setFont(font);
        }
    };
    const auto pageDone = [&](int number) {
        if (pagePrinted)
            pagePrinted(number + 1, layout.pages);
    };
    int printed = 0;
    startPage(0);
    for (std::size_t index = 0; index < printedRows.size(); ++index) {
        const int rowPage = layout.pageOf[index];
        if (rowPage != printed) {
            pageDone(printed);
            printer.newPage();
            printed = rowPage;
            startPage(printed);
        }
        const QStringList& row = *printedRows[index];
        const qreal height = layout.heights[index];
        if (look.spansPage && look.spansPage(row)) {
            painter.setFont(boldFont);
            painter.drawText(QRectF(0, top + padding, page.width(), height - padding), wrappedText, row.value(0));
            painter.setFont(font);
        } else {
            drawRow(painter, layout.widths, padding, top, height, row);
        }
        top += height;
    }
    pageDone(printed);
}

void printTable(QPrinter& printer, const QString& title, const TableText& table)
{
    printTable(printer, table, {title, QString(), {}});
}

} // namespace ui
