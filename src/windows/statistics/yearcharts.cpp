/*
 * Builds the two charts of the yearly statistics and paints a chart into a rectangle. Both
 * builders start from plainChart, fill bar sets from YearFigures and scale the bars by countAxis;
 * the caller owns the finished chart. In each, the series and the axis are added to the chart
 * before they are attached to each other, since Qt attaches only what belongs to the same chart.
 * drawChart uses its chart up, so a chart can be painted by it once.
 */
#include "statistics/yearcharts.h"

#include "figures/yearfigures.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace statistics {

namespace {

constexpr int titleLength = 40;
constexpr qreal smallRange = 10;

QStringList monthNames()
{
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(hungarian.monthName(month, QLocale::ShortFormat));
    return names;
}

// The theme is set first because it overwrites the brushes; without animation a chart is complete
// the moment it is rendered.
std::unique_ptr<QChart> plainChart(const QString& title)
{
    auto chart = std::make_unique<QChart>();
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundBrush(Qt::white);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(title);
    return chart;
}

QBarSet* barSet(const QString& label, const std::array<int, 12>& counts, Qt::GlobalColor fill)
{
    auto* set = new QBarSet(label);
    for (const int count : counts)
        set->append(count);
    set->setBrush(fill);
    set->setPen(QPen(Qt::black, 1));
    set->setLabelColor(Qt::black);
    return set;
}

QValueAxis* countAxis(qreal largest)
{
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    // With no loans the range would be 0 to 0, so the axis reaches at least 1. If the rounding
    // then ends the range at 8, nine ticks draw a line at each number from 0 to 8.
    axis->setRange(0, std::max<qreal>(largest, 1));
    axis->applyNiceNumbers();
    // Loans are counted whole: a small range gets a line for each number, no halves.
    if (axis->max() <= smallRange)
        axis->setTickCount(int(axis->max()) + 1);
    return axis;
}

QString shortTitle(const TitleLoans& title)
{
    // A book without a title goes by its id in brackets. A text of 45 letters keeps 39 and the
    // ellipsis, 40 in all.
    const QString text = title.title.isEmpty() ? QStringLiteral("(%1)").arg(title.book) : title.title;
    return text.size() > titleLength ? text.left(titleLength - 1) + QStringLiteral("…") : text;
}

} // namespace

std::unique_ptr<QChart> monthlyLoansChart(const YearFigures& figures)
{
    auto chart = plainChart(QStringLiteral("Kölcsönzések havonta, %1 és %2").arg(figures.year - 1).arg(figures.year));
    auto* series = new QBarSeries;
    series->append(barSet(QString::number(figures.year - 1), figures.loansByMonthBefore, Qt::white));
    series->append(barSet(QString::number(figures.year), figures.loansByMonth, Qt::black));
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(monthNames());
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    // One axis serves both years, so it must reach the larger of the two peaks. The arrays hold
    // twelve months, so max_element always finds an element.
    const int largest =
        std::max(*std::max_element(figures.loansByMonth.begin(), figures.loansByMonth.end()),
                 *std::max_element(figures.loansByMonthBefore.begin(), figures.loansByMonthBefore.end()));
    QValueAxis* counts = countAxis(largest);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

std::unique_ptr<QChart> mostLentChart(const YearFigures& figures)
{
    auto chart = plainChart(QStringLiteral("A %1 legtöbbet kölcsönzött cím, %2").arg(titlesCharted).arg(figures.year));
    // The end of the range shown: 20 titles at most, or all 7 when there are only 7. The loop and
    // the axis of counts below rely on the list running from the most lent down.
    const auto shown = figures.mostLent.begin() + std::min<std::ptrdiff_t>(titlesCharted, std::ssize(figures.mostLent));
    auto* set = new QBarSet(QStringLiteral("Kölcsönzés"));
    set->setBrush(Qt::darkGray);
    set->setPen(QPen(Qt::black, 1));
    QStringList titles;
    // From the bottom up: the most lent stands on top.
    for (auto title = std::make_reverse_iterator(shown); title != figures.mostLent.rend(); ++title) {
        set->append(title->loans);
        // The axis drops a category it has already, and the bars below would take the
        // next title's name: two books of one title (two editions) are told by their id.
        const QString text = shortTitle(*title);
        titles.append(titles.contains(text) ? QStringLiteral("%1 (%2)").arg(text).arg(title->book) : text);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis;
    axis->append(titles);
    // Twenty rows leave each title less height than its letters take, and the axis
    // would cut every one down to "…": the titles are short enough to stand whole.
    axis->setTruncateLabels(false);
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
    QValueAxis* counts = countAxis(figures.mostLent.empty() ? 0 : figures.mostLent.front().loans);
    chart->addAxis(counts, Qt::AlignBottom);
    series->attachAxis(counts);
    chart->legend()->hide();
    return chart;
}

void drawChart(QPainter& painter, std::unique_ptr<QChart> chart, QSizeF size, const QRectF& target)
{
    QGraphicsScene scene;
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // The scene takes the chart over and deletes it at the end of the function.
    scene.addItem(chart.release());
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // render() keeps the proportions, so the target is filled whole only when its sides have the
    // same ratio as size; printYearReport chooses size that way.
    scene.render(&painter, target, scene.sceneRect());
}

} // namespace statistics
