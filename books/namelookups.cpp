#include "app/lookup.h"
#include "app/tform1.h"
#include "app/ufo.h"

namespace Ufo {

QString szerzonev(const QString& szerzoazon)
{
    return lookUpText(Form1->altalanosq2, QStringLiteral("Select nev from tszerzo where szerzoazon=:szerzoazon"),
                      QStringLiteral("szerzoazon"), szerzoazon, QStringLiteral("nev"));
}

QString kiadonev(const QString& kiadoazon)
{
    return lookUpText(Form1->altalanosq2, QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadoazon"),
                      QStringLiteral("kiadoazon"), kiadoazon, QStringLiteral("kiadnev"));
}

} // namespace Ufo
