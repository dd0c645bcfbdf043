/*
 * Builds the message refusing to delete a member or book that still has open loans, with the loans
 * joined by semicolons. A loan without a name is shown as unknown, and one without a valid date
 * goes without the "since" part.
 */
#include "loans/openloansnotice.h"

#include "rules/loandates.h"

#include <QStringList>

QString openLoansNotice(rules::LoansOf of, const std::vector<rules::OpenLoan>& loans)
{
    QStringList named;
    for (const rules::OpenLoan& loan : loans) {
        QString text = loan.name.isEmpty() ? QStringLiteral("(ismeretlen)") : loan.name;
        if (loan.since.isValid())
            text += QStringLiteral(" (%1 óta)").arg(loanDateText(loan.since));
        named.append(text);
    }
    // Reads properly only with at least one loan; an empty list leaves a gap after the colon.
    return of == rules::LoansOf::Member
        ? QStringLiteral("A tag nem törölhető, mert könyvek vannak nála: %1. Előbb vegye vissza a könyveket!")
              .arg(named.join(QStringLiteral("; ")))
        : QStringLiteral("A könyv nem törölhető, mert ki van kölcsönözve: %1. Előbb vegye vissza a könyvet!")
              .arg(named.join(QStringLiteral("; ")));
}
