#include "reservations/reserveoutcome.h"

#include "core/overloaded.h"
#include "recordeditor/recordchange.h"
#include "rules/loandates.h"
#include "ui/dialogs.h"

void tellReserveOutcome(const rules::ReserveOutcome& outcome)
{
    using namespace rules;
    std::visit(
        core::Overloaded{
            [](const reservation::Reserved& reserved) {
                ui::showNotice(
                    QStringLiteral("Előjegyezve: %1, a sorban %2.").arg(reserved.member).arg(reserved.place));
            },
            [](lent::MemberGone) { records::tellRecordGone(); },
            [](lent::BookGone) { records::tellRecordGone(); },
            [](lent::Withdrawn) {
                ui::showNotice(QStringLiteral("A könyv minden példánya törölve van: nem jegyezhető elő."));
            },
            [](reservation::NoCopies) {
                ui::showNotice(QStringLiteral("A könyvnek nincs példánya: nem jegyezhető elő."));
            },
            [](reservation::ReadingRoomOnly) {
                ui::showNotice(QStringLiteral("A könyv csak helyben használható: nem jegyezhető elő."));
            },
            [](reservation::OnShelf) {
                ui::showNotice(QStringLiteral("A könyvnek van szabad példánya: kölcsönözze ki!"));
            },
            [](const reservation::ReservedAlready& already) {
                ui::showNotice(
                    QStringLiteral("A tag már előjegyezte ezt a könyvet (%1 óta).").arg(loanDateText(already.since)));
            },
        },
        outcome);
}
