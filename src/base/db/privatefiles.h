#pragma once

#include <QString>

namespace db {

// The program's own data folder holds members' personal data, so it and the register
// in it are its user's alone (700 and 600), whatever the umask. What an older version
// left open is tightened, but only where the user owns it: anything else is the
// administrator's doing.

// Makes the folder, and any folder above it that is missing, with the folder itself
// private; or tightens it when it is there. Fails with a message naming the folder.
void keepFolderPrivate(const QString& folder);

// Makes the file empty and private when it is missing, before the engine creates it
// with its default mode; or tightens it when it is there. A file that cannot be made
// is left for the engine to report when it opens it.
void keepFilePrivate(const QString& file);

} // namespace db
