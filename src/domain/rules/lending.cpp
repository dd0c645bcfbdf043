#include "rules/lending.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

int loansHeld(db::Query& query, std::int32_t member)
{
    query.clear();
    query.add(QStringLiteral("Select count(*) as db from tkolcsonzes where tag=:tag"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.open();
    const int held = query.fieldInteger(QStringLiteral("db"));
    query.close();
    return held;
}

int overdueHeld(db::Query& query, std::int32_t member, QDate today, int period)
{
    if (period <= 0)
        return 0;
    query.clear();
    query.add(QStringLiteral("Select kolcsdatum,hatarido from tkolcsonzes where tag=:tag"));
    query.bindInteger(QStringLiteral("tag"), member);
    int overdue = 0;
    for (query.open(); !query.eof(); query.next()) {
        const QDate extended = lentOn(query, QStringLiteral("hatarido"));
        if (daysPastDue(dueDate(lentOn(query, QStringLiteral("kolcsdatum")), extended, period), today) > 0)
            ++overdue;
    }
    query.close();
    return overdue;
}

namespace {

// The times the loan's due day was moved, each a change of the loan the register's
// change log keeps, whoever made it.
int extensionsOf(db::Query& query, std::int32_t loan)
{
    query.clear();
    query.add(QStringLiteral("Select count(*) as db from tnaplo where tabla='tkolcsonzes' and azon=:kolcsazon"));
    query.add(QStringLiteral("and valtozasok like :hatarido"));
    query.bindInteger(QStringLiteral("kolcsazon"), loan);
    query.bindText(QStringLiteral("hatarido"), QStringLiteral("%\"hatarido\"%"));
    query.open();
    const int extensions = query.fieldInteger(QStringLiteral("db"));
    query.close();
    return extensions;
}

std::optional<lent::LentAlready> firstLoanOf(db::Query& query, std::int32_t book)
{
    query.clear();
    query.add(QStringLiteral("Select t.nev,k.kolcsdatum from tkolcsonzes k"));
    query.add(QStringLiteral("left join tagok t on t.tagazon=k.tag where k.konyv=:konyv order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    std::optional<lent::LentAlready> first;
    if (!query.eof())
        first = lent::LentAlready{query.fieldText(QStringLiteral("nev")), lentOn(query, QStringLiteral("kolcsdatum"))};
    query.close();
    return first;
}

// The title's copies, and the free one with the lowest number. A loan that names no
// copy (recorded before copies were kept, or lent again with none free) holds one of
// the copies no loan names, so that many fewer are free. A withdrawn copy is no
// longer the library's to lend, and one held for a member who reserved the title is
// hers alone. A reading-room copy never leaves the library, and one out on an
// exhibition loan is not on the shelf.
struct CopiesLook {
    int copies = 0;
    bool allWithdrawn = false;
    bool readingRoomOnly = false;
    // The institution holding a copy on an exhibition loan, where every lendable copy
    // in the library's stock is out on one.
    std::optional<QString> allOnExhibitionAt;
    std::optional<std::int32_t> lowestFree;
    // The copy held for the member asked about.
    std::optional<std::int32_t> heldForMember;
};

CopiesLook copiesOf(db::Query& query, std::int32_t book, std::optional<std::int32_t> member = std::nullopt)
{
    const QString inStock =
        QStringLiteral(" and not exists (select 1 from ttorlesijegyzek_tetel w where w.peldany=p.peldanyazon)");
    // A count rather than "not exists": the server keeps the loans behind an ordered
    // view, which it walks whole for an "exists", where a sub-select looks the copy up.
    const QString free = QStringLiteral(" and (select count(*) from tkolcsonzes k where k.peldany=p.peldanyazon)=0");
    const QString heldFor = QStringLiteral(
        " and not exists (select 1 from telojegyzes e where e.peldany=p.peldanyazon and e.allapot='félretéve')");
    const QString lendable = inStock + QStringLiteral(" and p.hasznalat=:kolcsonozheto");
    const QString outOnExhibition = QStringLiteral(
        " exists (select 1 from tkiallitasi_tetel x where x.peldany=p.peldanyazon and x.visszaerkezett is null)");
    const QString atHome = lendable + QStringLiteral(" and not") + outOnExhibition;
    query.clear();
    query.add(QStringLiteral("Select (select count(*) from tpeldany where konyv=:konyv) as osszes,"));
    query.add(QStringLiteral("(select count(*) from tpeldany p where p.konyv=:konyv") + inStock
              + QStringLiteral(") as peldanyok,"));
    query.add(QStringLiteral("(select count(*) from tpeldany p where p.konyv=:konyv") + lendable
              + QStringLiteral(") as kolcsonozhetok,"));
    query.add(QStringLiteral("(select count(*) from tpeldany p where p.konyv=:konyv") + atHome
              + QStringLiteral(") as otthon,"));
    query.add(QStringLiteral("(select min(e.intezmeny) from tkiallitasi_kolcsonzes e join tkiallitasi_tetel x on "
                             "x.kolcsonzes=e.kolcsonzesazon join tpeldany p on p.peldanyazon=x.peldany "
                             "where p.konyv=:konyv and x.visszaerkezett is null) as intezmeny,"));
    query.add(QStringLiteral("(select count(*) from tpeldany p where p.konyv=:konyv") + atHome);
    query.add(free + heldFor + QStringLiteral(") as szabadok,"));
    query.add(
        QStringLiteral("(select count(*) from tkolcsonzes where konyv=:konyv and peldany is null) as peldany_nelkul,"));
    query.add(QStringLiteral("(select p.peldanyazon from tpeldany p where p.konyv=:konyv") + atHome);
    query.add(free + heldFor);
    query.add(QStringLiteral(" order by p.leltariszam limit 1) as legkisebb,"));
    query.add(QStringLiteral("(select peldany from telojegyzes where tag=:tag and konyv=:konyv"
                             " and allapot='félretéve') as sajat"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.bindInteger(QStringLiteral("tag"), member.value_or(0));
    query.bindText(QStringLiteral("kolcsonozheto"), lendableUse);
    query.open();
    CopiesLook look;
    look.copies = query.fieldInteger(QStringLiteral("peldanyok"));
    look.allWithdrawn = look.copies == 0 && query.fieldInteger(QStringLiteral("osszes")) > 0;
    const int lendableCopies = query.fieldInteger(QStringLiteral("kolcsonozhetok"));
    look.readingRoomOnly = look.copies > 0 && lendableCopies == 0;
    if (lendableCopies > 0 && query.fieldInteger(QStringLiteral("otthon")) == 0
        && !query.isNull(QStringLiteral("intezmeny")))
        look.allOnExhibitionAt = query.fieldText(QStringLiteral("intezmeny"));
    if (query.fieldInteger(QStringLiteral("szabadok")) > query.fieldInteger(QStringLiteral("peldany_nelkul")))
        look.lowestFree = query.fieldInteger(QStringLiteral("legkisebb"));
    if (member && !query.isNull(QStringLiteral("sajat")))
        look.heldForMember = query.fieldInteger(QStringLiteral("sajat"));
    query.close();
    return look;
}

} // namespace

LendOutcome lend(db::Database& database, const Lending& lending)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    // The member first, then the book: every lending locks in this order, so two
    // never wait for each other.
    if (!lockRow(query, database, QStringLiteral("Select nev from tagok where tagazon=:tagazon"),
                 QStringLiteral("tagazon"), lending.member))
        return lent::MemberGone{};
    const QString member = query.fieldText(QStringLiteral("nev"));
    query.close();
    if (!lockRow(query, database, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                 QStringLiteral("konyvazon"), lending.book))
        return lent::BookGone{};
    query.close();
    if (lending.limit > 0) {
        const int held = loansHeld(query, lending.member);
        if (held >= lending.limit)
            return lent::LimitReached{member, held, lending.limit};
    }
    const int overdue = overdueHeld(query, lending.member, lending.overdue.today, lending.overdue.period);
    if (overdue > 0 && lending.overdue.refuse)
        return lent::HasOverdue{member, overdue};
    const CopiesLook copies = copiesOf(query, lending.book, lending.member);
    if (copies.allWithdrawn)
        return lent::Withdrawn{};
    if (copies.readingRoomOnly)
        return lent::ReadingRoomOnly{};
    if (copies.allOnExhibitionAt)
        return lent::OnExhibition{*copies.allOnExhibitionAt};
    const std::optional<std::int32_t> copy = copies.heldForMember ? copies.heldForMember : copies.lowestFree;
    // A title with a free copy lends it without a question; one with none free, or
    // with no copies at all, asks first. A copy held for another member stays hers,
    // lent again or not.
    if (!copy) {
        if (const std::optional<HeldCopy> held = firstHoldOfTitle(query, lending.book))
            return lent::HeldFor{held->name, held->since};
        if (!lending.lendAgain) {
            if (std::optional<lent::LentAlready> first = firstLoanOf(query, lending.book))
                return *first;
        }
    }
    query.clear();
    query.add(QStringLiteral(
        "Insert into tkolcsonzes (tag,konyv,peldany) values (:tag,:konyv,:peldany) returning kolcsazon"));
    if (copy)
        query.bindInteger(QStringLiteral("peldany"), *copy);
    else
        query.bindNoInteger(QStringLiteral("peldany"));
    query.bindInteger(QStringLiteral("tag"), lending.member);
    query.bindInteger(QStringLiteral("konyv"), lending.book);
    query.open();
    const lent::Recorded recorded{query.fieldInteger(QStringLiteral("kolcsazon")), member, overdue};
    query.close();
    fulfilReservation(query, lending.member, lending.book, copy);
    transaction.commit();
    return recorded;
}

std::optional<GivenBack> giveBack(db::Database& database, std::int32_t loan, const HoldRule& rule)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    query.add(QStringLiteral("Select konyv,peldany from tkolcsonzes where kolcsazon=:kolcsazon"));
    query.bindInteger(QStringLiteral("kolcsazon"), loan);
    query.open();
    if (query.eof()) {
        query.close();
        return std::nullopt;
    }
    // Ids count from 1: 0 is a loan that names no book, or no copy.
    const std::int32_t book = query.isNull(QStringLiteral("konyv")) ? 0 : query.fieldInteger(QStringLiteral("konyv"));
    std::int32_t copy = query.isNull(QStringLiteral("peldany")) ? 0 : query.fieldInteger(QStringLiteral("peldany"));
    query.close();
    query.clear();
    query.add(QStringLiteral("Delete from tkolcsonzes where kolcsazon=:kolcsazon"));
    // The title's book row locked in the same statement, as a lending locks it: of two
    // desks taking back copies of one reserved title, the second finds the first one's
    // hold in the statement after it.
    if (book != 0)
        lockRowWithin(query, database, QStringLiteral("konyvazon"), book);
    query.bindInteger(QStringLiteral("kolcsazon"), loan);
    if (query.execute() == 0)
        return std::nullopt;
    GivenBack given;
    // A loan that named no copy frees one of those no loan names.
    if (book != 0 && copy == 0)
        copy = copiesOf(query, book).lowestFree.value_or(0);
    if (book != 0 && copy != 0)
        given.hold = holdForNextInLine(query, book, copy, rule);
    transaction.commit();
    return given;
}

ExtendOutcome extend(db::Database& database, std::optional<std::int32_t> loan, QDate today, int period,
                     const ExtensionLimits& limits)
{
    db::Transaction transaction(database);
    if (!loan)
        return extension::NoLoanChosen{};
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    if (!lockRow(query, database,
                 QStringLiteral("Select kolcsdatum,hatarido from tkolcsonzes where kolcsazon=:kolcsazon"),
                 QStringLiteral("kolcsazon"), *loan))
        return extension::LoanGone{};
    const QDate due =
        dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")), period);
    query.close();
    if (!due.isValid())
        return extension::Undated{};
    if (const int late = daysPastDue(due, today); limits.mostDaysOverdue > 0 && late > limits.mostDaysOverdue)
        return extension::TooLongOverdue{late, limits.mostDaysOverdue};
    if (limits.mostExtensions > 0) {
        if (const int extensions = extensionsOf(query, *loan); extensions >= limits.mostExtensions)
            return extension::TooManyExtensions{extensions};
    }
    const QDate newDue = extendedDue(due, today, period);
    query.clear();
    query.add(QStringLiteral("Update tkolcsonzes set hatarido=:hatarido where kolcsazon=:kolcsazon"));
    query.bindText(QStringLiteral("hatarido"), loanDateValue(newDue));
    query.bindInteger(QStringLiteral("kolcsazon"), *loan);
    query.execute();
    transaction.commit();
    return extension::Extended{newDue};
}

} // namespace rules
