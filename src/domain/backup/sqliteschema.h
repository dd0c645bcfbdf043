#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace backup {

class SqliteFile;

// An SQLite register's schema as a restore compares it: every table, index, view and
// trigger by kind and name, with its definition. A table is defined by its columns
// (names and declared types, in order): its rows go into the program's own tables,
// whose constraints they must then meet. An index, a view and a trigger are defined
// by the statement that made them, spaces evened out; an index SQLite made for a
// UNIQUE constraint by the columns it keeps unique.
struct SchemaObject {
    QString kind;
    QString name;
    QString definition;
};
using Schema = std::map<std::pair<QString, QString>, SchemaObject>;

Schema schemaOf(const SqliteFile& file);

// The schema of a new register, made now through the program's own creation path:
// every step of the program's version.
Schema programSchema();

// What in the found schema is not the program's: objects it lacks, objects of its
// own, and objects defined otherwise; each named in Hungarian ("a(z) x trigger").
QStringList differencesFrom(const Schema& program, const Schema& found);

// Makes a new, empty register at the path as the program makes one on first connect.
void makeNewSqliteRegister(const QString& path);

} // namespace backup
