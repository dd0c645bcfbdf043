/*
 * Puts an entry into the context menu of a grid or a list box; the selected record's id is looked
 * up only when the entry is clicked, and then the change log opens for it, or the caller's notice
 * is shown.
 */
#include "changelog/recordlog.h"

#include "changelog/changelogwindow.h"
#include "recordeditor/namelist.h"
#include "recordeditor/rowchoice.h"
#include "ui/dialogs.h"
#include "ui/exportmenu.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"

#include <optional>

namespace changelog {

namespace {

const QString entryCaption = QStringLiteral("Változásnapló…");

void showRecordLog(QWidget* parent, const QString& table, std::optional<std::int32_t> record,
                   const QString& chooseFirst)
{
    if (!record) {
        ui::showNotice(chooseFirst);
        return;
    }
    showChangeLog(parent, table, record);
}

} // namespace

void addRecordLogEntry(ui::StringGrid& grid, int idColumn, const QString& table, const QString& chooseFirst)
{
    // The texts are captured by copy because the click comes after this call has returned; the
    // grid is captured by reference, so it has to outlive the entry.
    ui::addMenuEntry(grid, entryCaption, [&grid, idColumn, table, chooseFirst] {
        showRecordLog(grid.window(), table, records::selectedId(grid, idColumn), chooseFirst);
    });
}

void addRecordLogEntry(ui::ListBox& list, const QString& table, const QString& chooseFirst)
{
    ui::addMenuEntry(list, entryCaption, [&list, table, chooseFirst] {
        showRecordLog(list.window(), table, records::selectedId(list), chooseFirst);
    });
}

} // namespace changelog
