/*
 * Holds the statements for the tszerzo table in one shared, constant records::Table, built at the
 * first call. The load statement is left empty, so a record is read through the list's select.
 */
#include "rules/authors.h"

namespace rules {

const records::Table& szerzotabla()
{
    static const records::Table table{
        QStringLiteral("szerzoazon"),
        QStringLiteral("nev"),
        {QStringLiteral("Select * from"), QStringLiteral("tszerzo")},
        {},
        {QStringLiteral("INSERT INTO tszerzo (nev,szul,nemzetisege) VALUES (:nev,:szul,:nemzetisege)")},
        {QStringLiteral("Update tszerzo set nev=:nev,"), QStringLiteral("szul=:szul, nemzetisege=:nemzetisege"),
         QStringLiteral("where szerzoazon=:szerzoazon")},
        {QStringLiteral("Delete from tszerzo where szerzoazon=:szerzoazon")},
    };
    return table;
}

} // namespace rules
