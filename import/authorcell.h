#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace bookimport {

// The names an author cell gives: one, or each name of a cell that lists several.
// The names are separated by ";" (where the file's fields are not), by " – " or " - ",
// or by ", " where every name has at least two words; "Jókai, Mór" and
// "Kovács-Nagy Éva" stay one name, and so does any cell with an empty part.
QStringList authorNames(const QString& cell, QChar fileSeparator);

} // namespace bookimport
