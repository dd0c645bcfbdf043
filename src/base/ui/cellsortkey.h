#pragma once

#include <QCollatorSortKey>
#include <QStringView>

#include <optional>

namespace ui {

// What a cell sorts as when a list is sorted by its column: the empty cell first, then
// one that begins with a number by that number ("1500 Ft"), the rest in Hungarian
// order ("cs" after "c"), whatever the computer's own language. Worked out once a
// cell, where a long list compares each cell many times.
struct CellSortKey {
    enum Kind { Empty, Number, Text } kind = Empty;
    qlonglong number = 0;
    std::optional<QCollatorSortKey> text;
};

CellSortKey sortKeyOf(QStringView cell);

bool operator<(const CellSortKey& left, const CellSortKey& right);

// Negative, zero or positive as the left cell sorts before, with or after the right
// one, in the same order: for the one comparison, where working out keys would cost more.
int compareCells(QStringView left, QStringView right);

} // namespace ui
