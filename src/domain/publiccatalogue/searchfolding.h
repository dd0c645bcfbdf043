#pragma once

#include <QString>

// Text compared without case and without the accents of Hungarian letters, so that a
// reader who types "kosziv" finds "kőszívű" and "ŐSZ" finds "ősz". The register's text
// is folded by the statement, the reader's by the program, the same way.
namespace publiccatalogue {

// The typed text folded: lower case, the accented letters as their plain ones, a
// typographic apostrophe as the plain one.
QString folded(const QString& text);

// The SQL expression that folds the column the same way on either engine.
QString foldedColumn(const QString& column);

} // namespace publiccatalogue
