/*
 * Words the outcome of a reservation for the librarian. reserveOutcomeText picks one sentence by
 * the outcome's alternative and gives none where the member or the book is gone;
 * tellReserveOutcome shows the sentence, or turns that none into records::tellRecordGone.
 */
#include "reservations/reserveoutcome.h"

#include "core/overloaded.h"
#include "recordeditor/recordchange.h"
#include "rules/loandates.h"
#include "ui/dialogs.h"

std::optional<QString> reserveOutcomeText(const rules::ReserveOutcome& outcome)
{
    using namespace rules;
    // There is no catch-all lambda, so a new kind of outcome has to be given its own text here.
    // Each lambda spells out its return type because std::visit needs the same one from all, and
    // nullopt and a QString would differ.
    return std::visit(
        core::Overloaded{
            [](const reservation::Reserved& reserved) -> std::optional<QString> {
                return QStringLiteral("Előjegyezve: %1, a sorban %2.").arg(reserved.member).arg(reserved.place);
            },
            [](lent::MemberGone) -> std::optional<QString> { return std::nullopt; },
            [](lent::BookGone) -> std::optional<QString> { return std::nullopt; },
            [](lent::Withdrawn) -> std::optional<QString> {
                return QStringLiteral("A könyv minden példánya törölve van: nem jegyezhető elő.");
            },
            [](reservation::NoCopies) -> std::optional<QString> {
                return QStringLiteral("A könyvnek nincs példánya: nem jegyezhető elő.");
            },
            [](reservation::ReadingRoomOnly) -> std::optional<QString> {
                return QStringLiteral("A könyv csak helyben használható: nem jegyezhető elő.");
            },
            [](reservation::OnShelf) -> std::optional<QString> {
                return QStringLiteral("A könyvnek van szabad példánya: kölcsönözze ki!");
            },
            [](const reservation::ReservedAlready& already) -> std::optional<QString> {
                return QStringLiteral("A tag már előjegyezte ezt a könyvet (%1 óta).").arg(loanDateText(already.since));
            },
        },
        outcome);
}

void tellReserveOutcome(const rules::ReserveOutcome& outcome)
{
    if (const std::optional<QString> text = reserveOutcomeText(outcome))
        ui::showNotice(*text);
    else
        records::tellRecordGone();
}
