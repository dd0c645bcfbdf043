#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace rules {

// A book's identifiers as a librarian types or scans them, checked as the standards
// give their check digits. Nothing here reads the register.

namespace identifier {
// The identifier in the register's one form: an ISBN as its 13 digits alone, an ISSN
// as "NNNN-NNNC"; empty where the box was empty.
struct Read {
    QString value;
};
// Why it is not one, a sentence for the librarian.
struct Refused {
    QString message;
};
} // namespace identifier

using IdentifierReading = std::variant<identifier::Read, identifier::Refused>;

// An ISBN-10 or ISBN-13, with or without hyphens and spaces, its check digit checked;
// an ISBN-10 (its last digit may be X) is given as the ISBN-13 it is.
IdentifierReading readIsbn(const QString& typed);

// An ISSN, "NNNN-NNNC" or its eight characters, the last of which may be X.
IdentifierReading readIssn(const QString& typed);

// What a barcode reader sent, read from a back cover: an EAN-13 that begins 978 or 979
// is that book's ISBN (a price's add-on of 2 or 5 digits after it is dropped). None
// for anything else, such as a copy's inventory number.
std::optional<QString> isbnFromScan(const QString& scanned);

} // namespace rules
