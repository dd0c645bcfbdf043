/*
 * Looks up whether a member's membership has ended, offers to renew it, and returns what the scan
 * line should say first. Any text built here ends in a space, so the caller can append its own
 * message directly; an empty result means there is nothing to add.
 */
#include "loans/membershipatdesk.h"

#include "core/clock.h"
#include "core/overloaded.h"
#include "rules/expiredmemberships.h"
#include "rules/loandates.h"
#include "rules/memberdetails.h"
#include "ui/dialogs.h"

QString membershipAtDesk(db::Database& database, std::int32_t member)
{
    const QDate today = wallclock::today();
    const std::optional<rules::EndedMembership> ended = rules::membershipEnded(database, member, today);
    if (!ended)
        return QString();
    const QString endedText = QStringLiteral("%1 tagsága %2 lejárt.").arg(ended->name, loanDateText(ended->validUntil));
    // The year counts from today, not from the day the membership ended. Renewed on 29 February,
    // it runs to 28 February, as addYears falls back to the month's last day.
    const QDate until = today.addYears(1);
    if (!ui::askQuestionPastScanner(
            QStringLiteral("%1\nMegújítja a tagságát egy évre, %2 napig?").arg(endedText, loanDateText(until))))
        return endedText + u' ';
    return std::visit(core::Overloaded{
                          [&](const rules::details::Saved&) {
                              return QStringLiteral("Tagság megújítva %1 napig. ").arg(loanDateText(until));
                          },
                          [&](const rules::details::Refused& refused) { return refused.reason + u' '; },
                          [](const rules::details::Gone&) { return QString(); },
                      },
                      rules::renewMembership(database, member, until));
}
