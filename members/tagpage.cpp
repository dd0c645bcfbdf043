#include "app/recordchange.h"
#include "app/tform1.h"
#include "app/ufo.h"

#include "ui/listbox.h"
#include "ui/widgets.h"

void TForm1::tagpageShow()
{
    listtag->setItemIndex(0);
    Ufo::tagbetolt();
}

void TForm1::btnfelvClick()
{
    altalanosq.clear();
    altalanosq.add(QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam)"));
    altalanosq.add(QStringLiteral(" VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)"));
    Ufo::ujtag = true;
    Ufo::taglathatosag(false);
}

void TForm1::btnmodClick()
{
    if (!Ufo::memberInEditor.require())
        return;
    Ufo::ujtag = false;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Update tagok set nev=:nev,"));
    altalanosq.add(QStringLiteral("anyjanev=:anyjanev, cim=:cim,"));
    altalanosq.add(QStringLiteral("telszam=:telszam,szemigszam=:szemigszam "));
    altalanosq.add(QStringLiteral("where tagazon=:tagazon"));
    Ufo::taglathatosag(false);
}

void TForm1::btntorolClick()
{
    if (!Ufo::memberInEditor.require())
        return;
    Ufo::ujtag = false;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Delete from tagok where tagazon=:tagazon"));
    Ufo::tagment(true);
}

void TForm1::listtagClick()
{
    Ufo::tagadat(listtag->itemId(listtag->itemIndex()));
}

void TForm1::btnmentClick()
{
    Ufo::tagment(false);
    Ufo::taglathatosag(true);
}

void TForm1::btnmegsemClick()
{
    Ufo::taglathatosag(true);
}

namespace Ufo {

void taglathatosag(bool browse)
{
    Form1->editnev->setReadOnly(browse);
    Form1->editanyja->setReadOnly(browse);
    Form1->editcim->setReadOnly(browse);
    Form1->edittel->setReadOnly(browse);
    Form1->editszemig->setReadOnly(browse);
    Form1->btnfelv->setEnabled(browse);
    Form1->btnmod->setEnabled(browse);
    Form1->btntorol->setEnabled(browse);
    Form1->btnment->setEnabled(!browse);
    Form1->btnmegsem->setEnabled(!browse);
}

void tagbetolt()
{
    db::Query& query = Form1->altalanosq;
    Form1->listtag->clearItems();
    query.clear();
    query.add(QStringLiteral("Select nev,tagazon from tagok"));
    ttag tag;
    query.open();
    while (!query.eof()) {
        tag.nev = query.fieldText(QStringLiteral("nev"));
        tag.tagazon = query.fieldInteger(QStringLiteral("tagazon"));
        Form1->listtag->addItem(tag.nev, tag.tagazon);
        query.next();
    }
    query.close();
    taglathatosag(true);
    Form1->listtag->setItemIndex(0);
}

void tagadat(std::int32_t tagazon)
{
    db::Query& query = Form1->altalanosq;
    query.clear();
    query.add(QStringLiteral("Select * from tagok where tagazon=:tagazon"));
    query.bindInteger(QStringLiteral("tagazon"), tagazon);
    query.open();
    if (query.eof()) {
        // Another program deleted the member since the list was filled.
        query.close();
        tellRecordGone();
        return;
    }
    const QString nev = query.fieldText(QStringLiteral("nev"));
    // From here a failed read leaves the fields mixing two members.
    memberInEditor.forget();
    Form1->editnev->setText(nev);
    Form1->editanyja->setText(query.fieldText(QStringLiteral("anyjanev")));
    Form1->editcim->setText(query.fieldText(QStringLiteral("cim")));
    Form1->edittel->setText(query.fieldText(QStringLiteral("telszam")));
    Form1->editszemig->setText(query.fieldText(QStringLiteral("szemigszam")));
    akttagazon = query.fieldInteger(QStringLiteral("tagazon"));
    query.close();
    memberInEditor.shown();
}

void tagment(bool torles)
{
    db::Query& query = Form1->altalanosq;
    if (!ujtag)
        query.bindInteger(QStringLiteral("tagazon"), akttagazon);
    if (!torles) {
        query.bindText(QStringLiteral("nev"), Form1->editnev->text());
        query.bindText(QStringLiteral("anyjanev"), Form1->editanyja->text());
        query.bindText(QStringLiteral("cim"), Form1->editcim->text());
        query.bindText(QStringLiteral("telszam"), Form1->edittel->text());
        query.bindText(QStringLiteral("szemigszam"), Form1->editszemig->text());
        saveRecord(query, ujtag, memberInEditor);
        // Saved: were the fill below to fail, a second "Ment" must not save it twice.
        taglathatosag(true);
    } else if (deleteRecord(query, memberInEditor)) {
        Form1->listtag->setItemIndex(0);
    }
    tagbetolt();
}

} // namespace Ufo
