/*
 * Shows the automatic backups of an embedded register in a sortable list and keeps the path of the
 * one picked. The constructor builds the controls and then calls fill(), which makes a row for
 * each backup and inspects its file for the row counts. Each row carries its path and its sorting
 * numbers as item data beside the visible texts. Either way of choosing sets m_chosen and then
 * closes the window; "Mégsem" closes it with m_chosen still empty, which is how the caller knows
 * that nothing was picked.
 */
#include "backupwindow/restorewindow.h"

#include "backup/automaticbackup.h"
#include "backup/backupfile.h"
#include "backup/registercontents.h"
#include "backup/sqliteinspection.h"
#include "core/failure.h"
#include "ui/control.h"
#include "ui/exportdialogs.h"
#include "ui/widgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>

namespace backupwindow {

namespace {

// The count columns follow the size in the order of backup::countedTables(): the table at index 2
// stands in column 2 + 2 = 4.
enum Column { DayColumn, SizeColumn, FirstCountColumn };

// Sorts the size and the counts by their numbers, the day by its text (year first).
class BackupItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Called by the tree as it sorts. As text "1000" would come before "999", hence the stored
    // numbers. A cell without a number, as in a damaged backup's row, reads as 0 and sorts with
    // the smallest.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : DayColumn;
        if (column == DayColumn)
            return QTreeWidgetItem::operator<(other);
        return data(column, Qt::UserRole).toLongLong() < other.data(column, Qt::UserRole).toLongLong();
    }
};

// Stores the number under Qt::UserRole, where BackupItem's comparison looks for it; a numeric
// column filled with setText alone would sort as 0.
void setNumber(QTreeWidgetItem& item, int column, qint64 number, const QString& text)
{
    item.setText(column, text);
    item.setData(column, Qt::UserRole, number);
    item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

RestoreWindow::RestoreWindow(const QString& registerFile)
    : ui::Form(QStringLiteral("VisszaallitasForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("Visszaállítás"));
    setOuterBounds({160, 120, 620, 360});
    setSizeable(true);

    mentesek = new QTreeWidget(this);
    ui::place(*mentesek, QStringLiteral("mentesek"), {8, 8, 596, 270});
    mentesek->setRootIsDecorated(false);
    mentesek->setSortingEnabled(true);
    visszaallitButton =
        new ui::Button(this, QStringLiteral("visszaallitButton"), {8, 290, 110, 25}, QStringLiteral("Visszaállítás"));
    visszaallitButton->onClick([this] { visszaallitButtonClick(); });
    fajlButton = new ui::Button(this, QStringLiteral("fajlButton"), {126, 290, 110, 25}, QStringLiteral("Másik fájl…"));
    fajlButton->onClick([this] { fajlButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {494, 290, 110, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The list grows with the window; the buttons stay below it.
    auto* const layout = new QGridLayout(this);
    layout->addWidget(mentesek, 0, 0);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(visszaallitButton);
    buttons->addWidget(fajlButton);
    buttons->addStretch();
    buttons->addWidget(megsemButton);
    layout->addLayout(buttons, 1, 0);

    ui::setTabOrder({mentesek, visszaallitButton, fajlButton, megsemButton});
    // Last, because it fills the list and enables or disables the restore button, so both must
    // exist.
    fill(registerFile);
}

void RestoreWindow::fill(const QString& registerFile)
{
    QStringList captions{QStringLiteral("Nap"), QStringLiteral("Méret")};
    for (const backup::CountedTable& table : backup::countedTables())
        captions.append(table.heading);
    // Sets the number of columns too, on which the hiding loop below relies.
    mentesek->setHeaderLabels(captions);

    for (const backup::DatedBackup& dated : backup::automaticBackups(registerFile)) {
        // Sorting is already on, so a row may move while it is being filled; it is reached by its
        // pointer, never by its index.
        auto* const item = new BackupItem(mentesek);
        item->setText(DayColumn, dated.day.toString(QStringLiteral("yyyy. MM. dd.")));
        // Under a role of its own, as Qt::UserRole holds sorting numbers. visszaallitButtonClick
        // reads the path back from this same column and role.
        item->setData(DayColumn, Qt::UserRole + 1, dated.path);
        const qint64 size = QFileInfo(dated.path).size();
        setNumber(*item, SizeColumn, size, backup::sizeText(size));
        try {
            for (const backup::TableCount& count : backup::inspectSqliteBackup(dated.path, backup::Check::CountsOnly)) {
                const auto& tables = backup::countedTables();
                // Matched by the table's name rather than by position, so a table the backup lacks
                // leaves its own cell empty and shifts no other count.
                const auto at = std::find_if(tables.begin(), tables.end(),
                                             [&](const backup::CountedTable& t) { return t.table == count.table; });
                const int column = FirstCountColumn + int(at - tables.begin());
                setNumber(*item, column, count.rows, QString::number(count.rows));
            }
        } catch (const Failure&) {
            // Listed all the same: choosing it says why it cannot be restored.
            item->setText(FirstCountColumn, QStringLiteral("sérült"));
        }
    }
    // A count no backup keeps (the copies of a register without them) takes no room.
    for (int column = FirstCountColumn; column < mentesek->columnCount(); ++column) {
        // A count of zero is written as "0", which is not empty, so a column of zeros stays
        // visible.
        bool kept = false;
        for (int row = 0; row < mentesek->topLevelItemCount() && !kept; ++row)
            kept = !mentesek->topLevelItem(row)->text(column).isEmpty();
        mentesek->setColumnHidden(column, !kept);
    }
    mentesek->sortItems(DayColumn, Qt::DescendingOrder);
    // After the sorting, so that the newest backup is the one preselected. In an empty list
    // topLevelItem(0) is null and no row becomes current.
    mentesek->setCurrentItem(mentesek->topLevelItem(0));
    mentesek->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With no automatic backup only "Másik fájl…" can still choose one.
    visszaallitButton->setEnabled(mentesek->topLevelItemCount() > 0);
}

void RestoreWindow::visszaallitButtonClick()
{
    const QTreeWidgetItem* const item = mentesek->currentItem();
    if (!item)
        return;
    // A row marked "sérült" is accepted as well; restoreBackup checks the file before it asks
    // anything.
    m_chosen = item->data(DayColumn, Qt::UserRole + 1).toString();
    closeModal(ui::ModalResult::Ok);
}

void RestoreWindow::fajlButtonClick()
{
    const QString file = ui::chooseOpenFile(
        this, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        {QStringLiteral("Visszaállítás fájlból"), QStringLiteral("Mentések (*.sqlite *.db);;Minden fájl (*)"), {}});
    // Cancelling the file dialog leads back to the list, with the window open and nothing chosen.
    if (file.isEmpty())
        return;
    m_chosen = file;
    closeModal(ui::ModalResult::Ok);
}

} // namespace backupwindow
