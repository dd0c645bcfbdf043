#include "copies/withdrawnotice.h"

namespace copies {

std::optional<QString> withdrawRefusal(const rules::WithdrawOutcome& outcome, std::int32_t number)
{
    using namespace rules::withdrawal;
    if (std::holds_alternative<Withdrawn>(outcome))
        return std::nullopt;
    if (const auto* onLoan = std::get_if<OnLoan>(&outcome))
        return QStringLiteral("A(z) %1 leltári számú példány kölcsönben van (%2): csak „%3” okkal törölhető.")
            .arg(number)
            .arg(onLoan->holder, rules::lostByReaderReason());
    if (const auto* already = std::get_if<WithdrawnAlready>(&outcome))
        return QStringLiteral("A(z) %1 leltári számú példány már a(z) %2 jegyzéken szerepel.")
            .arg(number)
            .arg(already->label);
    if (std::holds_alternative<UnknownNumber>(outcome))
        return QStringLiteral("Nincs %1 leltári számú példány.").arg(number);
    if (const auto* closed = std::get_if<ListClosed>(&outcome))
        return QStringLiteral("A(z) %1 jegyzék lezárva, nem módosítható.").arg(closed->label);
    if (const auto* refused = std::get_if<Refused>(&outcome))
        return refused->reason;
    return QStringLiteral("A jegyzék nem található.");
}

} // namespace copies
