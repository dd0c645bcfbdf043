#include "import/columns.h"

#include "core/failure.h"

#include <utility>

namespace bookimport {

namespace {

// Names in the form header texts are compared in.
const std::array<std::pair<const char16_t*, Column>, 17> knownNames{{
    {u"cim", Column::Title},
    {u"szerzo", Column::Author},
    {u"szerzo2", Column::SecondAuthor},
    {u"kiado", Column::Publisher},
    {u"kiadaseve", Column::Year},
    {u"ev", Column::Year},
    {u"kiadva", Column::Year},
    {u"leiras", Column::Description},
    {u"leltariszam", Column::InventoryNumber},
    {u"jelzet", Column::ShelfMark},
    {u"beszerzes", Column::Accession},
    {u"forras", Column::Source},
    {u"ar", Column::Price},
    {u"peldanyszam", Column::CopyCount},
    {u"megjegyzes", Column::Note},
    {u"megj.", Column::Note},
    {u"megj", Column::Note},
}};

QString comparable(const QString& name)
{
    QString plain;
    for (const QChar character : name.normalized(QString::NormalizationForm_D)) {
        if (character.category() != QChar::Mark_NonSpacing && !character.isSpace())
            plain += character.toLower();
    }
    return plain;
}

int knownColumn(const QString& name)
{
    const QString plain = comparable(name);
    for (const auto& [known, column] : knownNames) {
        if (plain == QStringView(known))
            return int(column);
    }
    return -1;
}

QString expectedColumns()
{
    return QStringLiteral("Az első sorban az oszlopok nevei állnak: cím, szerző, szerző 2, kiadó, kiadás éve, leírás, "
                          "leltári szám, jelzet, beszerzés, forrás, ár, példányszám, megjegyzés "
                          "(a cím kötelező, a többi elhagyható, a sorrend tetszőleges).");
}

} // namespace

QString columnName(Column column)
{
    switch (column) {
    case Column::Title:
        return QStringLiteral("cím");
    case Column::Author:
        return QStringLiteral("szerző");
    case Column::SecondAuthor:
        return QStringLiteral("szerző 2");
    case Column::Publisher:
        return QStringLiteral("kiadó");
    case Column::Year:
        return QStringLiteral("kiadás éve");
    case Column::Description:
        return QStringLiteral("leírás");
    case Column::InventoryNumber:
        return QStringLiteral("leltári szám");
    case Column::ShelfMark:
        return QStringLiteral("jelzet");
    case Column::Accession:
        return QStringLiteral("beszerzés");
    case Column::Source:
        return QStringLiteral("forrás");
    case Column::Price:
        return QStringLiteral("ár");
    case Column::CopyCount:
        return QStringLiteral("példányszám");
    case Column::Note:
        return QStringLiteral("megjegyzés");
    }
    return {};
}

ColumnMap mapColumns(const QStringList& header)
{
    ColumnMap map;
    map.positions.fill(-1);
    for (int position = 0; position < header.size(); ++position) {
        const QString& name = header.at(position);
        const int kind = knownColumn(name);
        if (kind < 0) {
            map.unknown.append(name.trimmed().isEmpty() ? QStringLiteral("(névtelen, %1. oszlop)").arg(position + 1)
                                                        : name.trimmed());
            continue;
        }
        if (map.positions[kind] >= 0)
            throw Failure(QStringLiteral("A(z) „%1” oszlop kétszer szerepel a fejlécben (%2. és %3. oszlop).")
                              .arg(columnName(Column(kind)))
                              .arg(map.positions[kind] + 1)
                              .arg(position + 1));
        map.positions[kind] = position;
    }
    if (map.position(Column::Title) < 0)
        throw Failure(QStringLiteral("A fájl első sorában nincs „cím” oszlop, így nem könyvek listája. ")
                      + expectedColumns());
    return map;
}

} // namespace bookimport
