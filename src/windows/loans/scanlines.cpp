#include "loans/scanlines.h"

#include "loans/loanspage.h"
#include "loans/wholeline.h"
#include "ui/widgets.h"

#include <QApplication>

// What every scan at the desk ends in, whichever mode read it: the line under the
// field, and the member's turn closed.

QString scannedCopyText(const QString& title, std::int32_t number)
{
    return QStringLiteral("%1 (lsz. %2)").arg(title).arg(number);
}

void LoansPage::tellScan(const QString& text, bool refused)
{
    showWhole(*vonalkodEredmeny, text);
    vonalkodEredmeny->setStyleSheet(refused ? QStringLiteral("color: red") : QString());
    if (refused)
        QApplication::beep();
}

void LoansPage::endMemberTurn()
{
    scannedMember = 0;
    vonalkodTag->clear();
}
