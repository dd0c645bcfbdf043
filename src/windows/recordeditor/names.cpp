/*
 * Defines how each name or title is found by id, with table and columns given twice: inside the
 * one-row statement and as separate strings for reading many rows. The two must agree, or a name
 * would depend on how it was read.
 */
#include "recordeditor/names.h"

namespace names {

// The parameter is given without the colon it has in the statement: szerzoazon for :szerzoazon.
const NameLookup author{QStringLiteral("Select nev from tszerzo where szerzoazon=:szerzoazon"),
                        QStringLiteral("szerzoazon"), QStringLiteral("tszerzo"), QStringLiteral("szerzoazon"),
                        QStringLiteral("nev")};
const NameLookup publisher{QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadazon"),
                           QStringLiteral("kiadazon"), QStringLiteral("kiado"), QStringLiteral("kiadazon"),
                           QStringLiteral("kiadnev")};
const NameLookup member{QStringLiteral("Select nev from tagok where tagazon=:tagazon"), QStringLiteral("tagazon"),
                        QStringLiteral("tagok"), QStringLiteral("tagazon"), QStringLiteral("nev")};
const NameLookup bookTitle{QStringLiteral("Select cim from tkonyvek where konyvazon=:konyvazon"),
                           QStringLiteral("konyvazon"), QStringLiteral("tkonyvek"), QStringLiteral("konyvazon"),
                           QStringLiteral("cim")};

const std::vector<const NameLookup*> smallTables{&author, &publisher};

} // namespace names
