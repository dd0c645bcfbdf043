/*
 * Shows the change log in a grid under a row of filter fields. Showing the window, pressing the
 * filter button or Enter in the id and day fields all lead to fill, which reads the fields into a
 * filter, queries the entries and writes them to the grid. A field that cannot be read throws
 * before the grid is touched. One query member serves both the user names and the entries, one
 * after the other.
 */
#include "changelog/changelogwindow.h"

#include "core/failure.h"
#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QResizeEvent>

#include <algorithm>
#include <array>

namespace changelog {

namespace {

// The order here is the grid's column order: the widths, the captions and the loop in showEntries
// all rely on it, so a new column has to be added in each. Changes stays last because the last
// section is the one that stretches.
enum Column { When, User, Table, Record, Action, Changes };
constexpr std::array columnWidths{120, 90, 80, 70, 75, 330};
constexpr int gridTop = 40;
constexpr int margin = 8;
constexpr int buttonRoom = 41;

const QString everyTable = QStringLiteral("(mind)");

// An empty field gives an invalid date, which the filter takes as no bound. A day that does not
// exist, such as 2026-02-30, throws just like text that is no date.
QDate dayOf(const ui::Edit& edit)
{
    const QString text = edit.text().trimmed();
    if (text.isEmpty())
        return {};
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        throw Failure(QStringLiteral("Hibás dátum: „%1”. Így írja: 2026-12-31.").arg(text));
    return day;
}

QString cellText(const Entry& entry, int column)
{
    switch (column) {
    case When:
        return entry.when;
    case User:
        return entry.user;
    case Table:
        return tableCaption(entry.table);
    case Record:
        return entry.record ? QString::number(*entry.record) : QString();
    case Action:
        return entry.action;
    default:
        return entry.changes;
    }
}

} // namespace

ChangeLogWindow::ChangeLogWindow(const QString& table, std::optional<std::int32_t> record)
    : ui::Form(QStringLiteral("NaploForm"), ui::FormKind::Dialog)
    , m_query(QStringLiteral("naploq"))
{
    setCaption(QStringLiteral("Változásnapló"));
    setOuterBounds({120, 100, 800, 500});
    setSizeable(true);
    // The first listing waits until the window is shown, when the fields below exist and hold the
    // starting filter.
    onShow([this] { fill(); });

    QStringList tables{everyTable};
    for (const LoggedTable& logged : loggedTables())
        tables.append(logged.caption);
    tablaLabel = new ui::Label(this, QStringLiteral("tablaLabel"), {8, 12, 34, 13}, QStringLiteral("Tábla:"));
    tabla = new ui::ComboBox(this, QStringLiteral("tabla"), {44, 8, 96, 21}, QString(), tables);
    tabla->setEditable(false);
    tabla->setItemIndex(0);
    // Item 0 is "(mind)", so a table's item is its index plus one: "tagok", at index 3, selects
    // item 4. An empty or unknown table leaves "(mind)" selected.
    for (std::size_t i = 0; i < loggedTables().size(); ++i) {
        if (loggedTables()[i].table == table)
            tabla->setItemIndex(int(i) + 1);
    }
    azonLabel = new ui::Label(this, QStringLiteral("azonLabel"), {148, 12, 62, 13}, QStringLiteral("Azonosító:"));
    azon = new ui::Edit(this, QStringLiteral("azon"), {212, 8, 56, 21}, record ? QString::number(*record) : QString());
    felhasznaloLabel =
        new ui::Label(this, QStringLiteral("felhasznaloLabel"), {276, 12, 68, 13}, QStringLiteral("Felhasználó:"));
    felhasznalo = new ui::ComboBox(this, QStringLiteral("felhasznalo"), {346, 8, 110, 21}, QString(), {});
    tolLabel = new ui::Label(this, QStringLiteral("tolLabel"), {464, 12, 36, 13}, QStringLiteral("Ettől:"));
    tol = new ui::Edit(this, QStringLiteral("tol"), {500, 8, 76, 21}, QString());
    tol->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    igLabel = new ui::Label(this, QStringLiteral("igLabel"), {584, 12, 34, 13}, QStringLiteral("Eddig:"));
    ig = new ui::Edit(this, QStringLiteral("ig"), {620, 8, 76, 21}, QString());
    ig->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    szuresButton = new ui::Button(this, QStringLiteral("szuresButton"), {704, 6, 75, 25}, QStringLiteral("Szűrés"));
    szuresButton->onClick([this] { fill(); });
    for (ui::Edit* edit : {azon, tol, ig})
        edit->onReturn([this] { fill(); });

    naplo = new ui::StringGrid(this, QStringLiteral("naplo"), {margin, gridTop, 770, 380}, int(columnWidths.size()), 2);
    naplo->setColumnWidths(columnWidths);
    naplo->setCaptions({QStringLiteral("Időpont"), QStringLiteral("Felhasználó"), QStringLiteral("Tábla"),
                        QStringLiteral("Azonosító"), QStringLiteral("Művelet"), QStringLiteral("Változások")});
    // The changes take whatever room the window gives.
    naplo->horizontalHeader()->setStretchLastSection(true);
    // Made only here because it works on the grid created just above.
    m_sorter = std::make_unique<ui::GridSorter>(*naplo);

    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {704, 428, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({tabla, azon, felhasznalo, tol, ig, szuresButton, naplo, bezarButton});
}

// Throws at the first field that cannot be read, so a caller gets either a complete filter or
// none.
Filter ChangeLogWindow::typedFilter() const
{
    Filter filter;
    // Undoes the shift made by "(mind)": item 1 is loggedTables()[0]. Item 0 or no selection sets
    // no table.
    if (tabla->itemIndex() > 0)
        filter.table = loggedTables()[std::size_t(tabla->itemIndex() - 1)].table;
    const QString id = azon->text().trimmed();
    if (!id.isEmpty()) {
        bool isNumber = false;
        // toInt gives 0 on failure, so only the flag tells a typed 0 from bad text. A number
        // beyond the int range, such as 2147483648, fails too.
        filter.record = id.toInt(&isNumber);
        if (!isNumber)
            throw Failure(QStringLiteral("Hibás azonosító: „%1”. Egész számot írjon.").arg(id));
    }
    filter.user = felhasznalo->text().trimmed();
    filter.from = dayOf(*tol);
    filter.to = dayOf(*ig);
    return filter;
}

void ChangeLogWindow::fill()
{
    // Comes first so that a bad field throws while the user list and the grid are still as they
    // were.
    const Filter filter = typedFilter();
    // The names are read once per window, on the first fill whose filter is valid; users who first
    // appear in the log later are not added.
    if (!m_usersListed) {
        // Refilling the list can disturb the text in the box, so what was typed is put back
        // afterwards.
        const QString typed = felhasznalo->text();
        felhasznalo->clear();
        felhasznalo->addItems(readUsers(m_query));
        felhasznalo->setText(typed);
        m_usersListed = true;
    }
    showEntries(readEntries(m_query, filter));
    // The new rows stand in the statement's order, newest first, so a column sort chosen earlier
    // no longer describes them.
    m_sorter->forget();
}

void ChangeLogWindow::showEntries(const std::vector<Entry>& entries)
{
    // Row 0 holds the captions, so an empty result still needs two rows, the second for the
    // notice. With entries the count is one more than their number: three entries make four rows.
    if (entries.empty()) {
        naplo->setRowCount(2);
        naplo->showNoRows(naplo->columnCount());
        return;
    }
    naplo->setRowCount(int(entries.size()) + 1);
    int row = 1;
    for (const Entry& entry : entries) {
        for (int column = When; column <= Changes; ++column)
            naplo->setCell(column, row, cellText(entry, column));
        ++row;
    }
}

void ChangeLogWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    const QSize size = event->size();
    // In an area 800 by 500 the grid becomes 784 by 419 and ends at 459, and the button starts at
    // 467, leaving a margin between them. The lower limits keep a very small window from giving
    // the grid a negative size.
    naplo->setGeometry(margin, gridTop, std::max(100, size.width() - 2 * margin),
                       std::max(60, size.height() - gridTop - buttonRoom));
    bezarButton->move(size.width() - margin - bezarButton->width(), size.height() - buttonRoom + margin);
}

void showChangeLog(QWidget* parent, const QString& table, std::optional<std::int32_t> record)
{
    ChangeLogWindow window(table, record);
    // Qt's setParent without flags would turn the window into a child widget drawn inside the
    // parent; passing its own flags keeps it a separate window.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace changelog
