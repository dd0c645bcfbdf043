#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "records/names.h"

namespace Ufo {

// The book search walks its books on the first query object, so its names come from
// the second one; it hands the ids on as the text it read.
QString szerzonev(const QString& szerzoazon)
{
    return lookUpText(Form1->altalanosq2, names::author, szerzoazon);
}

QString kiadonev(const QString& kiadoazon)
{
    return lookUpText(Form1->altalanosq2, names::publisher, kiadoazon);
}

// The loans page walks books and loans on the second query object.
QString kolcsszerzo(std::int32_t szerzoazon)
{
    return lookUpText(Form1->altalanosq, names::author, szerzoazon);
}

QString kolcskiado(std::int32_t kiadazon)
{
    return lookUpText(Form1->altalanosq, names::publisher, kiadazon);
}

QString kolcstagnev(std::int32_t tagazon)
{
    return lookUpText(Form1->altalanosq, names::member, tagazon);
}

QString kolcskonyvcim(std::int32_t konyvazon)
{
    return lookUpText(Form1->altalanosq, names::bookTitle, konyvazon);
}

void rememberMember(std::int32_t tagazon, const QString& nev)
{
    rememberName(names::member, tagazon, nev);
}

void rememberBook(std::int32_t konyvazon, const QString& cim)
{
    rememberName(names::bookTitle, konyvazon, cim);
}

} // namespace Ufo
