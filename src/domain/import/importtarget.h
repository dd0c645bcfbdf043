#pragma once

#include "db/aliases.h"

#include <QString>

#include <optional>

namespace bookimport {

// The register a command-line import writes, and how it was named: the program's own
// (the alias "_vendira" as the program finds it), an alias file's, or a file named.
struct ImportTarget {
    enum class NamedBy { Program, AliasFile, RegisterFile };
    db::Alias alias;
    NamedBy namedBy = NamedBy::Program;
};

// Where the options lead, making nothing: the register file named, else the alias
// "_vendira" of the alias file named, else the program's own. Fails with the alias
// file's fault.
ImportTarget importTarget(const QString& registerFile, const QString& aliasFile);

// The line that names the register: its file, or its server and database.
QString registerLine(const db::Alias& alias);

// When the target is an embedded register whose file does not exist yet: a sentence
// saying whose register it would be and how to name the right one. The import never
// makes a register, since a new one would be one the librarian never sees.
std::optional<QString> missingRegister(const ImportTarget& target);

} // namespace bookimport
