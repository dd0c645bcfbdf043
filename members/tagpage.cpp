#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "members/memberrecords.h"

#include "ui/listbox.h"

void TForm1::tagpageShow()
{
    listtag->setItemIndex(0);
    Ufo::tagbetolt();
}

void TForm1::btnfelvClick()
{
    memberEditor->prepareInsert();
}

void TForm1::btnmodClick()
{
    memberEditor->prepareChange();
}

void TForm1::btntorolClick()
{
    Ufo::tagment(true);
}

void TForm1::listtagClick()
{
    Ufo::tagadat(listtag->itemId(listtag->itemIndex()));
}

void TForm1::btnmentClick()
{
    Ufo::tagment(false);
}

void TForm1::btnmegsemClick()
{
    Ufo::taglathatosag(true);
}

const records::Table& tagtabla()
{
    static const records::Table table{
        QStringLiteral("tagazon"),
        QStringLiteral("nev"),
        {QStringLiteral("Select nev,tagazon from tagok")},
        {QStringLiteral("Select * from tagok where tagazon=:tagazon")},
        {QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam)"),
         QStringLiteral(" VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)")},
        {QStringLiteral("Update tagok set nev=:nev,"), QStringLiteral("anyjanev=:anyjanev, cim=:cim,"),
         QStringLiteral("telszam=:telszam,szemigszam=:szemigszam "), QStringLiteral("where tagazon=:tagazon")},
        {QStringLiteral("Delete from tagok where tagazon=:tagazon")},
    };
    return table;
}

namespace Ufo {

void taglathatosag(bool browse)
{
    Form1->memberEditor->setMode(browse ? records::RecordEditor::Mode::Browse : records::RecordEditor::Mode::Edit);
}

void tagbetolt()
{
    Form1->memberEditor->fillList();
}

void tagadat(std::int32_t tagazon)
{
    Form1->memberEditor->load(tagazon);
}

void tagment(bool torles)
{
    if (torles)
        Form1->memberEditor->deleteShown();
    else
        Form1->memberEditor->save();
}

} // namespace Ufo
