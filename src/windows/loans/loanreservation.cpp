#include "loans/loanspage.h"

#include "core/overloaded.h"
#include "recordeditor/recordchange.h"
#include "rules/loandates.h"
#include "rules/reservations.h"
#include "ui/dialogs.h"

void LoansPage::reserveChosenBook()
{
    using namespace rules;
    if (kolcstag == 0 || kolcskonyv == 0) {
        ui::showNotice(QStringLiteral("Válasszon tagot és könyvet!"));
        return;
    }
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
            [](lent::ReadingRoomOnly) {
                ui::showNotice(QStringLiteral("A könyv minden példánya helyben használható: nem jegyezhető elő."));
            },
            [](reservation::NoCopies) {
                ui::showNotice(QStringLiteral("A könyvnek nincs példánya: nem jegyezhető elő."));
            },
            [](reservation::OnShelf) {
                ui::showNotice(QStringLiteral("A könyvnek van szabad példánya: kölcsönözze ki!"));
            },
            [](const reservation::ReservedAlready& already) {
                ui::showNotice(
                    QStringLiteral("A tag már előjegyezte ezt a könyvet (%1 óta).").arg(loanDateText(already.since)));
            },
        },
        reserve(m_database, kolcstag, kolcskonyv));
}
