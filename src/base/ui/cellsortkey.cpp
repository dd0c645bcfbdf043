/*
 * Ranks cells by kind first, then by value for numbers and by Hungarian collation for texts. A
 * stored key and a direct comparison of two cells both classify a cell through the same function
 * and share one collator, so the two orders agree.
 */
#include "cellsortkey.h"

#include <QCollator>
#include <QLocale>

namespace ui {

namespace {

// A Hungarian library's lists read in Hungarian order, whatever the computer's own
// language.
const QCollator& hungarianCollator()
{
    static const QCollator hungarian(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return hungarian;
}

// The cell's kind, and its number where it begins with one.
CellSortKey kindOf(QStringView cell)
{
    if (cell.isEmpty())
        return {};
    const qsizetype space = cell.indexOf(u' ');
    bool isNumber = false;
    // Only the part before the first space is read: "12 db" gives 12 and "1 500" gives 1, while
    // "12a" or a number too large for 64 bits counts as text.
    const qlonglong number = (space < 0 ? cell : cell.left(space)).toLongLong(&isNumber);
    return isNumber ? CellSortKey{CellSortKey::Number, number, std::nullopt}
                    : CellSortKey{CellSortKey::Text, 0, std::nullopt};
}

} // namespace

CellSortKey sortKeyOf(QStringView cell)
{
    CellSortKey key = kindOf(cell);
    if (key.kind == CellSortKey::Text)
        key.text = hungarianCollator().sortKey(cell.toString());
    return key;
}

bool operator<(const CellSortKey& left, const CellSortKey& right)
{
    if (left.kind != right.kind)
        return left.kind < right.kind;
    if (left.kind == CellSortKey::Number)
        return left.number < right.number;
    // Two empty cells are equal. A Text key must hold its collation key, as sortKeyOf ensures,
    // since it is read unchecked here.
    return left.kind == CellSortKey::Text && left.text->compare(*right.text) < 0;
}

int compareCells(QStringView left, QStringView right)
{
    const CellSortKey a = kindOf(left);
    const CellSortKey b = kindOf(right);
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == CellSortKey::Number)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return a.kind == CellSortKey::Text ? hungarianCollator().compare(left, right) : 0;
}

} // namespace ui
