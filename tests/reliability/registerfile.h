#pragma once

#include <QString>
#include <QStringList>

// An SQLite register read the way another program reads it, on a connection of its
// own that is closed again at once.
namespace registerfile {

// What SQLite's own check of the file says: "ok" for a sound file.
QString integrity(const QString& file);

// The values of one column of a table, in the order of a plain select.
QStringList column(const QString& file, const QString& table, const QString& column);

} // namespace registerfile
