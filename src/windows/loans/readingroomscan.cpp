/*
 * Records a copy read at the desk as used in the reading room for the member in scannedMember, the
 * same field that lending works from. The register's answer arrives as one of several outcomes,
 * and each is turned into a line under the scan field; the loans grid is never touched here.
 */
#include "loans/loanspage.h"

#include "core/overloaded.h"
#include "loans/scanlines.h"
#include "rules/readingroom.h"

// A copy read in the reading room is recorded for the member whose card came first;
// with no card there is no one to record it for, and nothing goes back.
void LoansPage::scanReadingRoomUse(std::int32_t number)
{
    using namespace rules;
    // 0 means that no card has been read, or that the member's turn was closed.
    if (scannedMember == 0) {
        tellScan(QStringLiteral("Helyben használat: előbb olvassa be az olvasójegyet."), true);
        return;
    }
    std::visit(
        core::Overloaded{
            [&](const readingroom::Recorded& used) {
                tellScan(
                    QStringLiteral("Helyben használat: %1 – %2").arg(scannedCopyText(used.title, number), used.member),
                    false);
            },
            [&](lent::MemberGone) {
                // Puts scannedMember back to 0, so that the next copy read here is answered with
                // the request for a card. The other outcomes leave the member in place, and
                // several copies can follow one card.
                endMemberTurn();
                tellScan(QStringLiteral("Az olvasót időközben törölték."), true);
            },
            [&](scan::UnknownNumber) { tellScan(QStringLiteral("Ismeretlen leltári szám: %1").arg(number), true); },
            [&](const scan::OnLoan& out) {
                tellScan(QStringLiteral("A(z) %1 leltári számú példány ki van kölcsönözve (%2): előbb vegye vissza.")
                             .arg(number)
                             .arg(out.holder),
                         true);
            },
            [&](lent::Withdrawn) {
                tellScan(QStringLiteral("A(z) %1 leltári számú példány törölve van.").arg(number), true);
            },
            [&](const scan::OnExhibition& copy) {
                tellScan(
                    QStringLiteral("Kiállításon: %1: %2").arg(copy.institution, scannedCopyText(copy.title, number)),
                    true);
            },
        },
        recordReadingRoomUse(m_database, scannedMember, number));
}
