/*
 * Extends the loan chosen in the loans grid and tells the user the result. The decision is left to
 * rules::extend, and each branch turns one type of its outcome into a message. The lists are
 * filled again only when the loan is gone; a success just redoes the dates in the rows already
 * there.
 */
#include "loans/loanspage.h"

#include "core/clock.h"
#include "recordeditor/recordchange.h"
#include "rules/lending.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"

void LoansPage::extendChosenLoan()
{
    using namespace rules::extension;
    // The page marks no choice with 0, while the rule expects an empty optional, so 0 is not
    // passed on as an id.
    const std::optional<std::int32_t> chosen = valasztottkolcs == 0 ? std::nullopt : std::optional(valasztottkolcs);
    const rules::ExtendOutcome outcome = rules::extend(m_database, chosen, wallclock::today(), loanPeriod(),
                                                       {extensionLimit(), extensionOverdueLimit()});
    if (std::holds_alternative<NoLoanChosen>(outcome)) {
        ui::showNotice(QStringLiteral("Válasszon kölcsönzést!"));
    } else if (std::holds_alternative<LoanGone>(outcome)) {
        records::tellRecordGone();
        kolcsbetolt();
    } else if (std::holds_alternative<Undated>(outcome)) {
        ui::showNotice(QStringLiteral("A kölcsönzés dátuma ismeretlen, így határideje sincs, amit "
                                      "meg lehetne hosszabbítani."));
    } else if (const auto* many = std::get_if<TooManyExtensions>(&outcome)) {
        ui::showNotice(QStringLiteral("A kölcsönzést már %1 alkalommal hosszabbították meg; többször nem lehet.")
                           .arg(many->extensions));
    } else if (const auto* late = std::get_if<TooLongOverdue>(&outcome)) {
        ui::showNotice(
            QStringLiteral("A kölcsönzés %1 napja lejárt; legfeljebb %2 nap késéssel lehet meghosszabbítani.")
                .arg(late->daysOverdue)
                .arg(late->mostDays));
    } else {
        // Comes before the notice, so the grid already holds the new due day while the message is
        // open.
        markLoanDates();
        // This last branch takes the outcome to be Extended: a further outcome type without a
        // branch of its own would make std::get throw.
        ui::showNotice(QStringLiteral("Új határidő: %1").arg(loanDateText(std::get<Extended>(outcome).due)));
    }
}
