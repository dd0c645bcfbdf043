#pragma once

#include <QString>

// Text compared without case and without the accents of Hungarian letters, so that a
// reader who types "kosziv" finds "kőszívű" and "ŐSZ" finds "ősz". The register's texts
// are kept folded the same way in the catalogue's search table (its schema step).
namespace publiccatalogue {

// The typed text folded: lower case, the accented letters as their plain ones, a
// typographic apostrophe as the plain one.
QString folded(const QString& text);

} // namespace publiccatalogue
