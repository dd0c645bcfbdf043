/*
 * Builds the bare main window: it names the connection and both query objects, sets the frame and
 * adds three empty pages with the book page in front.
 */
#include "mainwindow/tform1.h"

#include "ui/pagecontrol.h"

TForm1::TForm1()
    : ui::Form(QStringLiteral("Form1"))
    , Adatbazis_vendira(QStringLiteral("vendira"), QStringLiteral("_vendira"), {QStringLiteral("USER NAME=ulmara")})
    , altalanosq(QStringLiteral("altalanosq"))
    , altalanosq2(QStringLiteral("altalanosq2"))
{
    setCaption(QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum"));
    setOuterBounds({135, 105, 782, 594});
    setSizeable(true);

    // The pages have to exist before the create methods run, as those fill them.
    Lapkezelo = new ui::PageControl(this, QStringLiteral("Lapkezelo"), {8, 16, 705, 520});
    konyvpage = Lapkezelo->addPage(QStringLiteral("konyvpage"), QStringLiteral("Könyv nyilvántartás"));
    tagpage = Lapkezelo->addPage(QStringLiteral("tagpage"), QStringLiteral("Tag nyilvántartás"));
    kolcspage = Lapkezelo->addPage(QStringLiteral("kolcspage"), QStringLiteral("Kölcsönzés"));
    Lapkezelo->setActivePage(konyvpage);
}
