/*
 * Collects the cards of one member or of all, stops with a message if there is nothing to print,
 * and otherwise asks for the printer and hands the cards to printMemberCards.
 */
#include "labels/membercards.h"

#include "labels/labelprint.h"
#include "labels/labelrows.h"
#include "recordeditor/recordchange.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"

#include <QPrinter>

namespace labels {

void printCardsOfMembers(QWidget* parent, db::Database& database, std::optional<std::int32_t> member)
{
    std::vector<MemberCard> cards;
    if (member) {
        const std::optional<MemberCard> card = cardOf(database, *member);
        if (!card) {
            records::tellRecordGone();
            return;
        }
        cards.push_back(*card);
    } else {
        cards = everyMembersCard(database);
    }
    // Only the list of all members can be empty here, since a single member not found has returned
    // above.
    if (cards.empty()) {
        ui::showNotice(QStringLiteral("Nincs tag, akinek olvasójegye nyomtatható."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Olvasójegyek"));
    if (!ui::setUpPrinter(parent, printer))
        return;
    printMemberCards(printer, cards, libraryName());
}

} // namespace labels
