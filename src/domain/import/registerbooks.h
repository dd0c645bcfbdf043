#pragma once

#include "import/titlekey.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

class QSqlDatabase;

namespace bookimport {

struct Catalogue;

// What an import compares a file with, read from the register once for all the rows.
struct RegisterBooks {
    // The register's books by their import/titlekey.h key's digest, those whose titles
    // the file has (and perhaps a few more); of several books with one key, the first.
    QHash<TitleDigest, std::int32_t> titles;
    // The copies' numbers within the file's numbers, each with its book's key's
    // digest: none for a book of a title the file lacks.
    QHash<std::int32_t, std::optional<TitleDigest>> numberOwners;
    // The numbers within the file's that the register gave once to a copy deleted or
    // renumbered since: never given again.
    QSet<std::int32_t> numbersGivenBefore;
    // The authors' and publishers' ids by their trimmed names.
    QHash<QString, std::int32_t> authors;
    QHash<QString, std::int32_t> publishers;
};

// Reads them in a few statements, whatever the number of rows.
RegisterBooks readRegisterBooks(QSqlDatabase& connection, const Catalogue& catalogue);

} // namespace bookimport
