#include "loans/loanextension.h"

#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "core/clock.h"
#include "loans/loanmarks.h"
#include "records/recordchange.h"
#include "rules/lending.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"

void extendChosenLoan(TForm1& form)
{
    using namespace rules::extension;
    const std::optional<std::int32_t> chosen =
        Ufo::valasztottkolcs == 0 ? std::nullopt : std::optional(Ufo::valasztottkolcs);
    const rules::ExtendOutcome outcome =
        rules::extend(form.Adatbazis_vendira, chosen, wallclock::today(), loanPeriod());
    if (std::holds_alternative<NotKept>(outcome)) {
        ui::showNotice(QStringLiteral("Az adatbázis nem tárolja a kölcsönzések határidejét."));
    } else if (std::holds_alternative<NoLoanChosen>(outcome)) {
        ui::showNotice(QStringLiteral("Válasszon kölcsönzést!"));
    } else if (std::holds_alternative<LoanGone>(outcome)) {
        records::tellRecordGone();
        form.kolcsbetolt();
    } else if (std::holds_alternative<Undated>(outcome)) {
        ui::showNotice(QStringLiteral("A kölcsönzés dátuma ismeretlen, így határideje sincs, amit "
                                      "meg lehetne hosszabbítani."));
    } else {
        markLoanDates(form);
        ui::showNotice(QStringLiteral("Új határidő: %1").arg(loanDateText(std::get<Extended>(outcome).due)));
    }
}
