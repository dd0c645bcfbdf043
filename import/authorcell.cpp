/*
 * Splits a cell of authors into single names, trying semicolons, then spaced dashes, then commas,
 * and keeps the first split that gives several names with none empty. A cell that no separator
 * splits comes back whole, as the only name.
 */
#include "import/authorcell.h"

#include <algorithm>

namespace bookimport {

namespace {

int wordCount(const QString& name)
{
    return int(name.split(u' ', Qt::SkipEmptyParts).size());
}

// The cell's parts at the separator, trimmed; none where a part is empty.
QStringList parts(const QString& cell, const QString& separator)
{
    QStringList names = cell.split(separator);
    for (QString& name : names)
        name = name.trimmed();
    if (std::any_of(names.cbegin(), names.cend(), [](const QString& name) { return name.isEmpty(); }))
        return {};
    return names;
}

} // namespace

QStringList authorNames(const QString& cell, QChar fileSeparator)
{
    if (fileSeparator != u';' && cell.contains(u';')) {
        if (const QStringList names = parts(cell, QStringLiteral(";")); names.size() > 1)
            return names;
    }
    for (const QString& dash : {QStringLiteral(" – "), QStringLiteral(" - ")}) {
        if (!cell.contains(dash))
            continue;
        if (const QStringList names = parts(cell, dash); names.size() > 1)
            return names;
    }
    // A comma may also stand inside one name, so each part needs two words: "Aa Bb, Cc Dd" gives
    // two names, while "Aa, Bb" stays whole.
    if (cell.contains(QStringLiteral(", "))) {
        const QStringList names = parts(cell, QStringLiteral(", "));
        if (names.size() > 1
            && std::all_of(names.cbegin(), names.cend(), [](const QString& name) { return wordCount(name) >= 2; }))
            return names;
    }
    return {cell};
}

} // namespace bookimport
