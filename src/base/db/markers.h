#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

// A statement text with its ":name" markers replaced by positional "?" so that the
// engine never sees a name: Qt's own named binding is case-sensitive, ASCII-only
// and binds a misspelt name as NULL without a word.
struct MarkedStatement {
    QString sql;
    // Distinct names in order of first use, spelt as first written.
    QStringList parameters;
    // For each "?" in sql, in order, the index of its name in parameters.
    std::vector<int> markers;

    // Index in parameters of the name, compared without regard to case; -1 if absent.
    int parameterIndex(const QString& name) const;
};

// A colon directly followed by letters, digits or underscores is a marker, except
// inside quotes or comments; "::" (a PostgreSQL cast) passes through unchanged.
// Comments are left out of the engine's text.
MarkedStatement markParameters(const QString& text);

} // namespace db
