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

// "Jókai, Mór", as catalogues sorted by surname write it, is the Hungarian "Jókai
// Mór": the surname of one word (hyphens allowed) before the comma, the forenames
// after it.
QString inHungarianOrder(const QString& name)
{
    // Most names have no comma: not split for nothing, a row at a time of a long file.
    if (!name.contains(u','))
        return name;
    const QStringList halves = parts(name, QStringLiteral(","));
    if (halves.size() != 2 || wordCount(halves.front()) != 1)
        return name;
    return halves.front() + u' ' + halves.back();
}

QStringList inHungarianOrder(QStringList names)
{
    for (QString& name : names)
        name = inHungarianOrder(name);
    return names;
}

} // namespace

QStringList authorNames(const QString& cell)
{
    // A semicolon inside a field came quoted, and parts names as one outside would.
    if (cell.contains(u';')) {
        if (const QStringList names = parts(cell, QStringLiteral(";")); names.size() > 1)
            return inHungarianOrder(names);
    }
    for (const QString& dash : {QStringLiteral(" – "), QStringLiteral(" - ")}) {
        if (!cell.contains(dash))
            continue;
        if (const QStringList names = parts(cell, dash); names.size() > 1)
            return inHungarianOrder(names);
    }
    if (cell.contains(QStringLiteral(", "))) {
        const QStringList names = parts(cell, QStringLiteral(", "));
        if (names.size() > 1
            && std::all_of(names.cbegin(), names.cend(), [](const QString& name) { return wordCount(name) >= 2; }))
            return names;
    }
    return {inHungarianOrder(cell)};
}

QString authorName(const QString& cell)
{
    return inHungarianOrder(cell);
}

QStringList furtherAuthorNames(const QString& cell)
{
    QStringList names;
    if (cell.isEmpty())
        return names;
    for (const QString& part : cell.split(u';')) {
        const QString name = inHungarianOrder(part.trimmed());
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace bookimport
