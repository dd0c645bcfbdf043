/*
 * Describes the kiado table to the records code: its key and name columns and its select, insert,
 * update and delete statements, built once and shared by reference.
 */
#include "rules/publishers.h"

namespace rules {

const records::Table& kiadotabla()
{
    static const records::Table table{
        QStringLiteral("kiadazon"),
        QStringLiteral("kiadnev"),
        {QStringLiteral("Select * from kiado")},
        {},
        {QStringLiteral("INSERT INTO kiado (kiadnev) VALUES (:kiadnev)")},
        {QStringLiteral("Update kiado set kiadnev=:kiadnev"), QStringLiteral("where kiadazon=:kiadazon")},
        {QStringLiteral("Delete from kiado where kiadazon=:kiadazon")},
    };
    return table;
}

} // namespace rules
