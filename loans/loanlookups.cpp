/*
 * Turns the ids held by book and loan rows into the texts the grids show. Each function pairs one
 * of the constant lookups with the query object altalanosq of Form1 and leaves the work to
 * lookUpText. Form1 is used without a check, so it has to exist before the first call.
 */
#include "app/lookup.h"
#include "app/tform1.h"
#include "app/ufo.h"

namespace {

// The select takes the id as a named parameter; the strings after it repeat the parameter, table
// and column names the select uses, so a renamed column has to be changed in both places.
const NameLookup authorName{QStringLiteral("select nev from tszerzo where szerzoazon=:szerzoazon"),
                            QStringLiteral("szerzoazon"), QStringLiteral("tszerzo"), QStringLiteral("szerzoazon"),
                            QStringLiteral("nev")};
const NameLookup publisherName{QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadazon"),
                               QStringLiteral("kiadazon"), QStringLiteral("kiado"), QStringLiteral("kiadazon"),
                               QStringLiteral("kiadnev")};
const NameLookup memberName{QStringLiteral("Select nev from tagok where tagazon=:tagazon"), QStringLiteral("tagazon"),
                            QStringLiteral("tagok"), QStringLiteral("tagazon"), QStringLiteral("nev")};
// In tkonyvek the column cim is the book's title; the overdue list reads a column of the same name
// in tagok as the member's address.
const NameLookup bookTitle{QStringLiteral("Select cim from tkonyvek where konyvazon=:konyvazon"),
                           QStringLiteral("konyvazon"), QStringLiteral("tkonyvek"), QStringLiteral("konyvazon"),
                           QStringLiteral("cim")};

} // namespace

// Run on the first query object while the fill walks the books or the loans on the
// second one.
namespace Ufo {

QString kolcsszerzo(std::int32_t szerzoazon)
{
    return lookUpText(Form1->altalanosq, authorName, szerzoazon);
}

QString kolcskiado(std::int32_t kiadazon)
{
    return lookUpText(Form1->altalanosq, publisherName, kiadazon);
}

QString kolcstagnev(std::int32_t tagazon)
{
    return lookUpText(Form1->altalanosq, memberName, tagazon);
}

QString kolcskonyvcim(std::int32_t konyvazon)
{
    return lookUpText(Form1->altalanosq, bookTitle, konyvazon);
}

} // namespace Ufo
