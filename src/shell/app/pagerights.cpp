/*
 * Puts a check of the read rights in front of the filling of the member and loans pages. The
 * handler set here looks at the rights each time its page is shown: with the right it fills the
 * page, without it it disables the controls, adds the reason and does nothing on later showings.
 */
#include "app/pagerights.h"

#include "db/database.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

#include <QList>

#include <functional>
#include <memory>

namespace {

void closePage(ui::Page& page, const QString& reason)
{
    // Listed before the label is made, so the label stays enabled; disabling a direct child
    // disables what lies within it as well.
    const QList<QWidget*> controls = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        control->setEnabled(false);
    // Made on the page already shown: it shows itself.
    (new ui::Label(&page, QStringLiteral("jogosultsagLabel"), {8, 476, 681, 13}, reason))->show();
}

void follow(TForm1& form, ui::Page& page, bool db::ReadRights::*readable, const QString& reason,
            std::function<void()> fill)
{
    // Shared by the handler's copies, so the page is closed and given its label only once.
    auto closed = std::make_shared<bool>(false);
    page.onShow([&form, &page, readable, reason, fill = std::move(fill), closed] {
        if (*closed)
            return;
        // Read with the connect, so the page's first showing costs no statement more.
        if (form.Adatbazis_vendira.readRights().*readable) {
            fill();
            return;
        }
        *closed = true;
        closePage(page, reason);
    });
}

} // namespace

void followReadRights(TForm1& form)
{
    follow(form, *form.tagpage, &db::ReadRights::members,
           QStringLiteral("Ezzel a bejelentkezéssel a tagok adatai nem olvashatók, ezért ez a lap nem használható."),
           [&form] { form.members->tagpageShow(); });
    follow(form, *form.kolcspage, &db::ReadRights::loans,
           QStringLiteral("Ezzel a bejelentkezéssel a kölcsönzések nem olvashatók, ezért ez a lap nem használható."),
           [&form] { form.loans->kolcspageShow(); });
}
