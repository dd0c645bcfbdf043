#pragma once

#include <QHash>
#include <QString>

namespace db {

// One entry of the data engine's alias file: which driver serves the alias and its
// settings (keys in lower case), as written there.
struct Alias {
    QString name;
    QString driver;
    QHash<QString, QString> settings;
    // The alias file that defines it; empty for the embedded database of "_vendira"
    // without any alias file.
    QString aliasFile;

    QString setting(const QString& key) const { return settings.value(key); }
};

// Where the alias file is looked for: $VENDIRA_ALIASES, else the user's configuration
// directory.
QString aliasFilePath();

// Reads the alias file afresh, so that a corrected file takes effect at the next
// connect. Without any alias file, "_vendira" is the embedded SQLite database in the
// user's data directory, which is kept readable by that user alone; a file an alias
// names keeps the permissions its administrator gave it. Fails with a message naming
// the file and the fault.
Alias findAlias(const QString& name);

// What findAlias finds, making nothing: for a caller that must see where the alias
// leads before anything is made there.
Alias lookUpAlias(const QString& name);

// The alias as the alias file at the path defines it; fails as findAlias does, and when
// there is no such file.
Alias aliasFromFile(const QString& name, const QString& path);

} // namespace db
