#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

class QSqlDatabase;

namespace bookimport {

struct Catalogue;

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

// The authors and the publishers a catalogue names that the register lacks, each once,
// in the order the file first names them.
struct NewNames {
    QStringList authors;
    QStringList publishers;
};

NewNames newNames(const Catalogue& catalogue, const QHash<QString, std::int32_t>& authors,
                  const QHash<QString, std::int32_t>& publishers);
NewNames newNames(const Catalogue& catalogue, QSqlDatabase& connection);

} // namespace bookimport
