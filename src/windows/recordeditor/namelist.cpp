/*
 * Fills a list box with a query's names and ids, then translates between an entry's position, its
 * text and its id.
 */
#include "recordeditor/namelist.h"

#include "db/query.h"
#include "ui/listbox.h"

namespace records {

void fillNameList(ui::ListBox& list, db::Query& query, const QString& nameColumn, const QString& idColumn)
{
    list.clearItems();
    query.open();
    // One buffer for every name: a long list makes no string per entry.
    QByteArray name;
    for (; !query.eof(); query.next()) {
        // The field's text is appended, so without this an entry would also carry the names before
        // it; resize(0) keeps the room.
        name.resize(0);
        query.appendFieldUtf8(nameColumn, name);
        list.addItem(QUtf8StringView(name), query.fieldInteger(idColumn));
    }
    query.close();
}

int selectName(ui::ListBox& list, const QString& text, int from)
{
    int index = from;
    // The count is tested first, so no text is read past the end; a start beyond the last entry
    // comes back unchanged.
    while (index < list.count() && list.itemText(index) != text)
        ++index;
    if (index < list.count())
        list.setItemIndex(index);
    return index;
}

std::optional<std::int32_t> selectedId(const ui::ListBox& list)
{
    const int selected = list.itemIndex();
    if (selected < 0)
        return std::nullopt;
    return list.itemId(selected);
}

int indexOfId(const ui::ListBox& list, std::int32_t id)
{
    for (int index = 0; index < list.count(); ++index) {
        if (list.itemId(index) == id)
            return index;
    }
    return -1;
}

} // namespace records
