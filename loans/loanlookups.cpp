#include "app/lookup.h"
#include "app/tform1.h"
#include "app/ufo.h"

// Run on the first query object while the fill walks the books or the loans on the
// second one.
namespace Ufo {

QString kolcsszerzo(std::int32_t szerzoazon)
{
    return lookUpText(Form1->altalanosq, QStringLiteral("select nev from tszerzo where szerzoazon=:szerzoazon"),
                      QStringLiteral("szerzoazon"), szerzoazon, QStringLiteral("nev"));
}

QString kolcskiado(std::int32_t kiadazon)
{
    return lookUpText(Form1->altalanosq, QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadazon"),
                      QStringLiteral("kiadazon"), kiadazon, QStringLiteral("kiadnev"));
}

QString kolcstagnev(std::int32_t tagazon)
{
    return lookUpText(Form1->altalanosq, QStringLiteral("Select nev from tagok where tagazon=:tagazon"),
                      QStringLiteral("tagazon"), tagazon, QStringLiteral("nev"));
}

QString kolcskonyvcim(std::int32_t konyvazon)
{
    return lookUpText(Form1->altalanosq, QStringLiteral("Select cim from tkonyvek where konyvazon=:konyvazon"),
                      QStringLiteral("konyvazon"), konyvazon, QStringLiteral("cim"));
}

} // namespace Ufo
