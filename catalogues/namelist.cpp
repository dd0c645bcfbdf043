/*
 * Fills a list box from a query, finds an entry's row again by the id kept with it, and selects
 * entries by their text.
 */
#include "catalogues/namelist.h"

#include "app/recordchange.h"
#include "db/query.h"
#include "ui/listbox.h"

void fillNameList(ui::ListBox& list, db::Query& query, const QString& nameColumn, const QString& idColumn)
{
    list.clearItems();
    // A fill that failed earlier may have left the query open mid-way.
    query.close();
    query.open();
    for (; !query.eof(); query.next())
        list.addItem(query.fieldText(nameColumn), query.fieldInteger(idColumn));
    query.close();
}

bool locateEntry(const ui::ListBox& list, int position, db::Query& query, const QString& idColumn)
{
    const int entry = list.nearestIndex(position);
    if (entry < 0)
        return false;
    // On success the query stays open on the row for the caller to read; the branch below closes
    // it before the user is told.
    if (query.locate(idColumn, list.itemId(entry)))
        return true;
    query.close();
    tellRecordGone();
    return false;
}

int selectName(ui::ListBox& list, const QString& text, int from)
{
    int index = from;
    while (index < list.count() && list.itemText(index) != text)
        ++index;
    if (index < list.count())
        list.setItemIndex(index);
    return index;
}
