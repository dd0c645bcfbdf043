#include "rules/scanning.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

#include <QRegularExpression>

namespace rules {

ScannedCode readScannedCode(const QString& text)
{
    static const QRegularExpression member(QStringLiteral("^[Tt]([0-9]{1,9})$"));
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
    const QString code = text.trimmed();
    if (const QRegularExpressionMatch match = member.match(code); match.hasMatch())
        return MemberCode{match.captured(1).toInt()};
    if (number.match(code).hasMatch())
        return InventoryNumber{code.toInt()};
    return UnknownCode{};
}

QString memberCode(std::int32_t member)
{
    return QStringLiteral("T%1").arg(member);
}

std::optional<MemberAtDesk> memberAtDesk(db::Database& database, std::int32_t member, QDate today, int period)
{
    db::Query query(QStringLiteral("pultnal"), database.name());
    query.add(QStringLiteral("Select nev from tagok where tagazon=:tagazon"));
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.open();
    if (query.eof()) {
        query.close();
        return std::nullopt;
    }
    MemberAtDesk desk{query.fieldText(QStringLiteral("nev")), 0, 0};
    query.close();
    query.clear();
    query.add(QStringLiteral("Select kolcsdatum,hatarido from tkolcsonzes where tag=:tag"));
    query.bindInteger(QStringLiteral("tag"), member);
    for (query.open(); !query.eof(); query.next()) {
        ++desk.held;
        const QDate due =
            dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")), period);
        if (daysPastDue(due, today) > 0)
            ++desk.overdue;
    }
    query.close();
    return desk;
}

LendCopyOutcome lendCopy(db::Database& database, const CopyLending& lending)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    // The member first, then the copy's book, as every lending locks.
    if (!lockRow(query, database, QStringLiteral("Select nev from tagok where tagazon=:tagazon"),
                 QStringLiteral("tagazon"), lending.member))
        return lent::MemberGone{};
    const QString member = query.fieldText(QStringLiteral("nev"));
    query.close();
    const std::optional<CopyState> copy = lockedCopyState(query, database, lending.number, true);
    if (!copy || !copy->book)
        return scan::UnknownNumber{};
    if (copy->withdrawnOn)
        return lent::Withdrawn{};
    if (copy->readingRoomOnly)
        return scan::ReadingRoomCopy{copy->title};
    if (copy->onExhibitionAt)
        return scan::OnExhibition{copy->title, *copy->onExhibitionAt};
    if (lending.limit > 0) {
        const int held = loansHeld(query, lending.member);
        if (held >= lending.limit)
            return lent::LimitReached{member, held, lending.limit};
    }
    const int overdue = overdueHeld(query, lending.member, lending.overdue.today, lending.overdue.period);
    if (overdue > 0 && lending.overdue.refuse)
        return lent::HasOverdue{member, overdue};
    // A loan that names no copy is not counted against the copy scanned: the copy is
    // in the librarian's hand, so such a loan holds another one.
    if (copy->loan)
        return scan::OnLoan{copy->holder};
    if (copy->heldFor && *copy->heldFor != lending.member)
        return lent::HeldFor{copy->heldForName, copy->heldSince};
    query.clear();
    query.add(QStringLiteral(
        "Insert into tkolcsonzes (tag,konyv,peldany) values (:tag,:konyv,:peldany) returning kolcsazon"));
    query.bindInteger(QStringLiteral("tag"), lending.member);
    query.bindInteger(QStringLiteral("konyv"), *copy->book);
    query.bindInteger(QStringLiteral("peldany"), copy->copy);
    query.open();
    const scan::Lent recorded{query.fieldInteger(QStringLiteral("kolcsazon")), member, copy->title, overdue};
    query.close();
    fulfilReservation(query, lending.member, *copy->book, copy->copy);
    transaction.commit();
    return recorded;
}

ReturnCopyOutcome returnCopy(db::Database& database, std::int32_t number, const HoldRule& rule)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("visszavetel"), database.name());
    // A copy comes back whether or not a list withdrew it meanwhile; one that is out on
    // no loan is named as withdrawn, so that it goes to the withdrawn books, not the shelf.
    const std::optional<CopyState> copy = copyState(query, number, true);
    if (!copy || !copy->book)
        return scan::UnknownNumber{};
    if (!copy->loan && copy->withdrawnOn)
        return scan::WithdrawnCopy{copy->title, *copy->withdrawnOn};
    if (!copy->loan)
        return scan::NotLent{copy->title};
    // Deleting the loan is its return: the history keeps it, with today's date. Of two
    // desks taking the same copy back, only one deletes the row.
    query.clear();
    query.add(QStringLiteral("Delete from tkolcsonzes where kolcsazon=:kolcsazon"));
    // The title's book row locked in the same statement, as a lending locks it: of two
    // desks taking back copies of one reserved title, the second finds the first one's
    // hold in the statement after it.
    lockRowWithin(query, database, QStringLiteral("konyvazon"), *copy->book);
    query.bindInteger(QStringLiteral("kolcsazon"), *copy->loan);
    if (query.execute() == 0)
        return scan::NotLent{copy->title};
    std::optional<HoldGiven> hold = holdForNextInLine(query, *copy->book, copy->copy, rule);
    transaction.commit();
    return scan::Returned{*copy->loan, copy->holder, copy->title, std::move(hold)};
}

} // namespace rules
