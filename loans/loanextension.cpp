#include "loans/loanextension.h"

#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "core/clock.h"
#include "loans/loandates.h"
#include "loans/loanmarks.h"
#include "settings/usersettings.h"
#include "records/recordchange.h"
#include "ui/dialogs.h"

void extendChosenLoan(TForm1& form)
{
    if (!loanDateColumnsKept(form.Adatbazis_vendira).dueDates) {
        ui::showNotice(QStringLiteral("Az adatbázis nem tárolja a kölcsönzések határidejét."));
        return;
    }
    if (Ufo::valasztottkolcs == 0) {
        ui::showNotice(QStringLiteral("Válasszon kölcsönzést!"));
        return;
    }

    db::Query& query = form.altalanosq;
    query.clear();
    query.add(QStringLiteral("Select kolcsdatum,hatarido from tkolcsonzes where kolcsazon=:kolcsazon"));
    query.bindInteger(QStringLiteral("kolcsazon"), Ufo::valasztottkolcs);
    query.open();
    const bool found = !query.eof();
    const QDate lent = found ? lentOn(query, QStringLiteral("kolcsdatum")) : QDate();
    const QDate extended = found ? lentOn(query, QStringLiteral("hatarido")) : QDate();
    query.close();
    if (!found) {
        records::tellRecordGone();
        form.kolcsbetolt();
        return;
    }
    const int period = loanPeriod();
    const QDate due = dueDate(lent, extended, period);
    if (!due.isValid()) {
        ui::showNotice(QStringLiteral("A kölcsönzés dátuma ismeretlen, így határideje sincs, amit "
                                      "meg lehetne hosszabbítani."));
        return;
    }

    const QDate newDue = extendedDue(due, wallclock::today(), period);
    query.clear();
    query.add(QStringLiteral("Update tkolcsonzes set hatarido=:hatarido where kolcsazon=:kolcsazon"));
    query.bindText(QStringLiteral("hatarido"), loanDateValue(newDue));
    query.bindInteger(QStringLiteral("kolcsazon"), Ufo::valasztottkolcs);
    if (!records::executeOnRecord(query)) {
        form.kolcsbetolt();
        return;
    }
    markLoanDates(form);
    ui::showNotice(QStringLiteral("Új határidő: %1").arg(loanDateText(newDue)));
}
