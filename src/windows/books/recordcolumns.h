#pragma once

#include <QList>
#include <QStringList>

namespace db {
class Database;
}

// The catalogue record's columns a saved book list carries after the grid's own, under
// the names the CSV import reads them by, so that a saved list comes back whole.
namespace bookrecord {

QStringList recordCaptions();

// Each title's record cells, in the order of the ids (a book's id as text) and of the
// captions; an id no title has gives empty cells. The further authors are one cell,
// and so are the subject headings, each parted by "; ".
QList<QStringList> recordCells(db::Database& database, const QStringList& ids);

} // namespace bookrecord
