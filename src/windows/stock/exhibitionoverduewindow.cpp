/*
 * Queries the overdue copies once, in the constructor, and shows them in a sortable grid that
 * stays as it was loaded until the dialog closes. The day passed in serves both the query and the
 * count of days late, so the two agree.
 */
#include "stock/exhibitionoverduewindow.h"

#include "copies/copylist.h"
#include "rules/exhibitionloans.h"
#include "rules/loandates.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QVBoxLayout>

#include <array>

namespace stock {

namespace {

// The seven captions follow the order of the cells appended in the constructor, and the grid's
// column count and widths must change with them.
const QStringList overdueCaptions{QStringLiteral("Intézmény"),        QStringLiteral("Kiállítás"),
                                  QStringLiteral("Határidő"),         QStringLiteral("Késés (nap)"),
                                  QStringLiteral("Leltári szám"),     QStringLiteral("Cím"),
                                  QStringLiteral("Biztosítási érték")};

} // namespace

ExhibitionOverdueWindow::ExhibitionOverdueWindow(db::Database& database, QDate today)
    : ui::Form(QStringLiteral("KiallitasiKesesekForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("Lejárt kiállítási kölcsönzések"));
    setOuterBounds({120, 100, 760, 360});
    setSizeable(true);
    kesesek = new ui::StringGrid(this, QStringLiteral("kesesek"), {0, 0, 740, 280}, 7, 2);
    kesesek->setColumnWidths(std::array{160, 150, 80, 70, 80, 200, 100});
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(kesesek, 1);
    layout->addWidget(bezarButton, 0, Qt::AlignRight);

    QList<QStringList> rows;
    // The delay counts from the due day to today: due on 2026-03-01 and seen on 2026-03-11, a copy
    // is 10 days late.
    for (const rules::OverdueExhibitionCopy& copy : rules::overdueExhibitionCopies(database, today))
        rows.append({copy.institution, copy.exhibition, loanDateText(copy.due), QString::number(copy.due.daysTo(today)),
                     QString::number(copy.number), copy.title, copies::priceText(copy.insuranceValue)});
    // The sorter works on the grid, so it is created after it.
    m_sorted = std::make_unique<ui::GridSorter>(*kesesek);
    m_sorted->show(overdueCaptions, rows);
    ui::setTabOrder({kesesek, bezarButton});
}

} // namespace stock
