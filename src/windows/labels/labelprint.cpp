/*
 * Lays copy labels and members' cards out on A4 pages and paints them through QPainter. Both print
 * functions work alike: they set up the printer, take its scale, then give each item a rectangle
 * in millimetres, converted to device units before drawing. Within that rectangle the text lines
 * are drawn from the top, each taking its height off the area, and the barcode with its digits
 * fills what remains. The order of the drawing calls is therefore the layout itself.
 */
#include "labels/labelprint.h"

#include "labels/barcode.h"
#include "rules/scanning.h"
#include "ui/printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace labels {

namespace {

// These are millimetres, apart from the two counts. Two columns of 85.6 make 171.2 and five rows
// of 54 make 270, which fit an A4 sheet of 210 by 297.
constexpr qreal labelPadding = 2;
constexpr qreal cardWidth = 85.6;
constexpr qreal cardHeight = 54;
constexpr int cardColumns = 2;
constexpr int cardRows = 5;
constexpr qreal cardPadding = 4;

// The sheet is measured from its corner: a label sheet has no margins of the printer's.
void beginSheets(QPainter& painter, QPrinter& printer)
{
    // This replaces whatever paper size and orientation the printer held before, and comes before
    // the painter begins, since QPrinter wants its page set up by then.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    ui::beginPrinting(painter, printer);
}

class Millimetres {
public:
    explicit Millimetres(const QPrinter& printer)
        : m_perMillimetre(printer.resolution() / 25.4)
    {
    }
    // At 600 dots per inch a millimetre is 600 / 25.4, about 23.6 device units, so a padding of 2
    // becomes about 47.
    qreal operator()(qreal millimetres) const { return millimetres * m_perMillimetre; }
    QRectF operator()(const QRectF& millimetres) const
    {
        return {(*this)(millimetres.x()), (*this)(millimetres.y()), (*this)(millimetres.width()),
                (*this)(millimetres.height())};
    }

private:
    qreal m_perMillimetre;
};

QFont fontOf(qreal points, bool bold = false)
{
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// One line of text from the top of the area down, cut to its width; the area's top
// moves under it.
void drawLine(QPainter& painter, QRectF& area, const QFont& font, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    // Measured against the painter's device, because the same point size takes far more units on a
    // printer than on the screen.
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()), alignment | Qt::AlignTop,
                     metrics.elidedText(text, Qt::ElideRight, area.width()));
    area.setTop(area.top() + metrics.height());
}

// The barcode over the rest of the area, its text in digits under it.
void drawCodeWithDigits(QPainter& painter, QRectF area, const QFont& font, const QString& code)
{
    const QFontMetricsF metrics(font, painter.device());
    const QRectF digits(area.left(), area.bottom() - metrics.height(), area.width(), metrics.height());
    // The digits' strip is cut from the bottom first, so the bars end where the digits begin. The
    // area is a copy, and the caller's rectangle stays as it was.
    area.setBottom(digits.top());
    drawCode128(painter, area, code);
    painter.setFont(font);
    painter.drawText(digits, Qt::AlignHCenter | Qt::AlignTop, code);
}

QString authorAndTitle(const CopyLabel& label)
{
    return label.author.isEmpty() ? label.title : QStringLiteral("%1: %2").arg(label.author, label.title);
}

QString shelfLine(const CopyLabel& label, bool withUdc)
{
    // With both parts present they are joined by three spaces; with one missing the other stands
    // alone, and with neither the line is empty.
    if (!withUdc || label.udc.isEmpty())
        return label.shelfMark;
    return label.shelfMark.isEmpty() ? label.udc : QStringLiteral("%1   %2").arg(label.shelfMark, label.udc);
}

} // namespace

QRectF labelBounds(const LabelSheet& sheet, int position)
{
    // Positions count from 1, the index from 0. On a sheet of 3 columns and 8 rows, position 26
    // gives 25 % 24 = 1: second column, first row.
    const int index = (position - 1) % (sheet.columns * sheet.rows);
    const int column = index % sheet.columns;
    const int row = index / sheet.columns;
    return {qreal(sheet.leftMargin + column * (sheet.labelWidth + sheet.columnGap)),
            qreal(sheet.topMargin + row * (sheet.labelHeight + sheet.rowGap)), qreal(sheet.labelWidth),
            qreal(sheet.labelHeight)};
}

void printCopyLabels(QPrinter& printer, const LabelSheet& sheet, int firstPosition,
                     const std::vector<CopyLabel>& labels, const QString& libraryName, bool withUdc)
{
    QPainter painter;
    beginSheets(painter, printer);
    const Millimetres mm(printer);
    const int perSheet = sheet.columns * sheet.rows;
    const QFont small = fontOf(6);
    const QFont text = fontOf(7);
    const QFont shelf = fontOf(7, true);
    const QFont digits = fontOf(8);
    int position = firstPosition;
    for (const CopyLabel& label : labels) {
        // The first label never turns the page, even at position 1, where the remainder is 0 too.
        // With 24 to a sheet and a start at 23, the third label has position 25 and opens the
        // second sheet.
        if (position > firstPosition && (position - 1) % perSheet == 0)
            printer.newPage();
        QRectF area =
            mm(labelBounds(sheet, position).adjusted(labelPadding, labelPadding, -labelPadding, -labelPadding));
        drawLine(painter, area, small, libraryName);
        // A label without provenance gives this line's height to its barcode, whereas the shelf
        // line below takes its height even when empty.
        if (!label.provenance.isEmpty())
            drawLine(painter, area, small, label.provenance);
        drawLine(painter, area, text, authorAndTitle(label));
        drawLine(painter, area, shelf, shelfLine(label, withUdc));
        drawCodeWithDigits(painter, area, digits, QString::number(label.number));
        ++position;
    }
}

void printMemberCards(QPrinter& printer, const std::vector<MemberCard>& cards, const QString& libraryName)
{
    QPainter painter;
    beginSheets(painter, printer);
    const Millimetres mm(printer);
    // Half of what the cards leave free goes to each side, so the block of cards sits in the
    // middle of the sheet.
    const QPointF corner((sheetWidth - cardColumns * cardWidth) / 2, (sheetHeight - cardRows * cardHeight) / 2);
    const QFont library = fontOf(10, true);
    const QFont name = fontOf(12);
    const QFont code = fontOf(9);
    int index = 0;
    for (const MemberCard& card : cards) {
        if (index > 0 && index % (cardColumns * cardRows) == 0)
            printer.newPage();
        // Card index 13 is the fourth on its sheet: 13 % 10 = 3, so column 3 % 2 = 1 and row 3 / 2
        // = 1.
        const int onSheet = index % (cardColumns * cardRows);
        const QRectF bounds(corner.x() + (onSheet % cardColumns) * cardWidth,
                            corner.y() + (onSheet / cardColumns) * cardHeight, cardWidth, cardHeight);
        // A pen of width 0 draws a line one device pixel wide at any resolution. The pen goes back
        // to black afterwards, or the names and digits would print grey.
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mm(bounds));
        painter.setPen(Qt::black);
        QRectF area = mm(bounds.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding));
        drawLine(painter, area, library, libraryName, Qt::AlignHCenter);
        drawLine(painter, area, name, card.name, Qt::AlignHCenter);
        area.setTop(area.top() + mm(2));
        drawCodeWithDigits(painter, area, code, rules::memberCode(card.member));
        ++index;
    }
}

} // namespace labels
