#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace bookimport {

struct RowProblem;

// The rows of a file an import leaves out, as a table to mend and import again: the
// file's header and each such row's fields as the file gave them, in file order,
// with a last column, "hiba", naming every reason of the row.
struct RejectedRows {
    QStringList header;
    QList<QStringList> rows;
};

// Read again from the file's bytes, so that the import keeps no row's fields for the
// rows it takes.
RejectedRows rejectedRows(const QByteArray& bytes, const QList<RowProblem>& problems);

} // namespace bookimport
