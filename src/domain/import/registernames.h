#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

class QSqlDatabase;

namespace bookimport {

// A table of names the books refer to by id: the authors or the publishers.
struct NameTable {
    const char* table;
    const char* idColumn;
    const char* nameColumn;
};

extern const NameTable authorTable;
extern const NameTable publisherTable;

// The table's ids by name, the names trimmed; of two rows of one name, the first.
QHash<QString, std::int32_t> readNames(QSqlDatabase& connection, const NameTable& names);

// The authors and the publishers an import adds, each once, in the order the file
// first names them.
struct NewNames {
    QStringList authors;
    QStringList publishers;
};

} // namespace bookimport
