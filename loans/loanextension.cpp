/*
 * Asks rules::extend for a later due date for the loan chosen in the grid, and turns the outcome
 * into a notice, a refill or fresh marks.
 */
#include "loans/loanspage.h"

#include "core/clock.h"
#include "records/recordchange.h"
#include "rules/lending.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"

void LoansPage::extendChosenLoan()
{
    using namespace rules::extension;
    // Id 0 means no loan is chosen; the rule takes that as an empty optional.
    const std::optional<std::int32_t> chosen =
        valasztottkolcs == 0 ? std::nullopt : std::optional(valasztottkolcs);
    const rules::ExtendOutcome outcome =
        rules::extend(m_database, chosen, wallclock::today(), loanPeriod());
    if (std::holds_alternative<NoLoanChosen>(outcome)) {
        ui::showNotice(QStringLiteral("Válasszon kölcsönzést!"));
    } else if (std::holds_alternative<LoanGone>(outcome)) {
        records::tellRecordGone();
        kolcsbetolt();
    } else if (std::holds_alternative<Undated>(outcome)) {
        ui::showNotice(QStringLiteral("A kölcsönzés dátuma ismeretlen, így határideje sincs, amit "
                                      "meg lehetne hosszabbítani."));
    } else {
        markLoanDates();
        // std::get throws on an outcome other than Extended, so a new one needs its own branch
        // above.
        ui::showNotice(QStringLiteral("Új határidő: %1").arg(loanDateText(std::get<Extended>(outcome).due)));
    }
}
