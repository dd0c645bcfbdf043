#pragma once

#include <QString>
#include <QStringList>

namespace bookimport {

// The names an author cell gives: one, or each name of a cell that lists several.
// The names are separated by ";" (in a semicolon file, a quoted cell's), by " – " or
// " - ", or by ", " where every name has at least two words; "Kovács-Nagy Éva" stays
// one name, and so does any cell with an empty part. A name written surname first,
// "Jókai, Mór", is read in the Hungarian order, "Jókai Mór".
QStringList authorNames(const QString& cell);

// One author's cell (the second author's) in the Hungarian order.
QString authorName(const QString& cell);

// The further authors' cell: the names parted by ";", each in the Hungarian order and
// once, in their order; empty parts are none.
QStringList furtherAuthorNames(const QString& cell);

} // namespace bookimport
