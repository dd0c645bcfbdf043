/*
 * Finds the name to show for an author or publisher id given as text: each function passes its own
 * constant lookup to lookUpText together with Form1's altalanosq2, so Form1 must be set before
 * either is called.
 */
#include "app/lookup.h"
#include "app/tform1.h"
#include "app/ufo.h"

namespace {

const NameLookup authorName{QStringLiteral("Select nev from tszerzo where szerzoazon=:szerzoazon"),
                            QStringLiteral("szerzoazon"), QStringLiteral("tszerzo"), QStringLiteral("szerzoazon"),
                            QStringLiteral("nev")};
// The marker is spelled kiadoazon, the column kiadazon.
const NameLookup publisherName{QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadoazon"),
                               QStringLiteral("kiadoazon"), QStringLiteral("kiado"), QStringLiteral("kiadazon"),
                               QStringLiteral("kiadnev")};

} // namespace

namespace Ufo {

QString szerzonev(const QString& szerzoazon)
{
    return lookUpText(Form1->altalanosq2, authorName, szerzoazon);
}

QString kiadonev(const QString& kiadoazon)
{
    return lookUpText(Form1->altalanosq2, publisherName, kiadoazon);
}

} // namespace Ufo
