/*
 * Words the outcome of a withdrawal for the librarian, and runs the attempt that may need a
 * confirmation. withdrawAsking first tries without one; only a museum-grade outcome leads to the
 * question and, on Yes, to a second attempt. The outcomes of both attempts go through
 * withdrawRefusal.
 */
#include "copies/withdrawnotice.h"

#include "ui/dialogs.h"

namespace copies {

// Tries the outcome's alternatives in turn. Whatever no branch catches is told as a list that was
// not found, so a new alternative needs a branch of its own above the last return.
std::optional<QString> withdrawRefusal(const rules::WithdrawOutcome& outcome, std::int32_t number)
{
    using namespace rules::withdrawal;
    if (std::holds_alternative<Withdrawn>(outcome))
        return std::nullopt;
    // The number fills %1 first, then the two-string arg fills %2 and %3 in one pass, so a "%3"
    // inside the holder's text would not be replaced.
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
    // This alternative brings its own sentence, which is passed on unchanged.
    if (const auto* refused = std::get_if<Refused>(&outcome))
        return refused->reason;
    if (const auto* away = std::get_if<OnExhibition>(&outcome))
        return QStringLiteral("A(z) %1 leltári számú példány kiállításon van (%2): csak visszaérkezése után törölhető.")
            .arg(number)
            .arg(away->institution);
    if (const auto* museumGrade = std::get_if<MuseumGrade>(&outcome))
        return QStringLiteral("A(z) %1 leltári számú példány muzeális dokumentum (%2).")
            .arg(number)
            .arg(museumGrade->ground);
    return QStringLiteral("A jegyzék nem található.");
}

std::optional<QString> withdrawAsking(db::Database& database, std::int32_t list, std::int32_t number,
                                      const QString& reason)
{
    const rules::WithdrawOutcome outcome = rules::withdrawCopy(database, list, number, reason);
    const auto* museumGrade = std::get_if<rules::withdrawal::MuseumGrade>(&outcome);
    // Any outcome but museum grade is final after the first attempt, success included.
    if (!museumGrade)
        return withdrawRefusal(outcome, number);
    // A No returns the same empty value as a success, so the caller cannot tell the two apart from
    // the result.
    if (!ui::askQuestion(QStringLiteral("A(z) %1 leltári számú példány muzeális dokumentum (%2): a muzeális "
                                        "dokumentumok nyilvántartásából is ki kell vezetni. Biztosan törlési "
                                        "jegyzékre teszi?")
                             .arg(number)
                             .arg(museumGrade->ground)))
        return std::nullopt;
    // The confirmed attempt has an outcome of its own, so a refusal can still come back after the
    // Yes.
    return withdrawRefusal(rules::withdrawCopy(database, list, number, reason, rules::MuseumGradeWithdrawal::Confirmed),
                           number);
}

} // namespace copies
