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
