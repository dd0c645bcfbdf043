/*
 * Reserves a book either for the member and book chosen in the grids, or for the member whose card
 * was scanned and the title of a scanned copy. The first uses kolcstag and reports through
 * tellReserveOutcome; the second uses scannedMember and reports in the scan line.
 */
#include "loans/loanspage.h"

#include "reservations/reserveoutcome.h"
#include "rules/reservations.h"
#include "ui/dialogs.h"

void LoansPage::reserveChosenBook()
{
    if (kolcstag == 0 || kolcskonyv == 0) {
        ui::showNotice(QStringLiteral("Válasszon tagot és könyvet!"));
        return;
    }
    tellReserveOutcome(rules::reserve(m_database, kolcstag, kolcskonyv));
}

void LoansPage::reserveAtDesk(std::int32_t number)
{
    if (scannedMember == 0) {
        tellScan(QStringLiteral("Előjegyzéshez előbb olvassa be az olvasójegyet."), true);
        return;
    }
    const std::optional<rules::ReserveOutcome> outcome = rules::reserveTitleOfCopy(m_database, scannedMember, number);
    if (!outcome) {
        tellScan(QStringLiteral("Ismeretlen leltári szám: %1").arg(number), true);
        return;
    }
    // An outcome without a text of its own falls back to the message that the reader or book was
    // deleted. Anything but Reserved counts as a refusal and beeps.
    tellScan(reserveOutcomeText(*outcome).value_or(QStringLiteral("Az olvasót vagy a könyvet időközben törölték.")),
             !std::holds_alternative<rules::reservation::Reserved>(*outcome));
}
