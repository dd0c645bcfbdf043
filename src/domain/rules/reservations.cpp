/*
 * Keeps the lines of members waiting for titles as rows of telojegyzes, ordered by elojegyzesazon.
 * reserve adds a row when no copy is free; cancelReservation and expireHolds close rows and pass a
 * held copy on through holdForNextInLine. Each of these three works in one transaction and locks
 * the title's book row before changing its line, and a return before the commit leaves the
 * transaction uncommitted. membersMatching and reservationQueues only read, for choosing a member
 * and for showing the lines.
 */
#include "rules/reservations.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

#include <QRegularExpression>

namespace rules {

namespace {

// The column name doubles as the parameter name: "tagazon" gives "select cast(:tagazon as
// integer)" with the id bound to it. Unlike lockRow it reads nothing back, so a row that is gone
// goes unreported.
void lockById(db::Query& query, const db::Database& database, const QString& idColumn, std::int32_t id)
{
    lockRows(query, database, idColumn, QStringLiteral("select cast(:%1 as integer)").arg(idColumn), {{idColumn, id}});
}

// What the title's copies leave to wait for: none at all, all withdrawn, all for the
// reading room only (no return would ever be lent), or one lendable on the shelf that
// no loan holds, no reservation waits for and no exhibition has. A loan that names no
// copy holds one of those no loan names.
enum class Shelf { NoCopies, Withdrawn, ReadingRoomOnly, OnShelf, AllOut };

// Counts the title's copies in one select and tests the counts from the widest set to the
// narrowest, so the first that is zero names the reason. The caller should hold the lock on the
// book's row, as reserve does, or the answer may be out of date before it is used.
Shelf shelfOf(db::Query& query, std::int32_t book)
{
    // Left without its closing bracket so that conditions can be appended; each use below has to
    // add the bracket and its alias.
    const QString inStock =
        QStringLiteral("(select count(*) from tpeldany p where p.konyv=:konyv"
                       " and not exists (select 1 from ttorlesijegyzek_tetel w where w.peldany=p.peldanyazon)");
    query.clear();
    query.add(QStringLiteral("Select (select count(*) from tpeldany where konyv=:konyv) as osszes,"));
    const QString lendable = inStock + QStringLiteral(" and p.hasznalat='kölcsönözhető'");
    query.add(inStock + QStringLiteral(") as peldanyok,"));
    query.add(lendable + QStringLiteral(") as kolcsonozhetok,"));
    query.add(lendable + QStringLiteral(" and not exists (select 1 from tkolcsonzes k where k.peldany=p.peldanyazon)"));
    query.add(QStringLiteral(" and not exists (select 1 from tkiallitasi_tetel x where x.peldany=p.peldanyazon"
                             " and x.visszaerkezett is null)"));
    query.add(QStringLiteral(" and not exists (select 1 from telojegyzes e where e.peldany=p.peldanyazon"
                             " and e.allapot='félretéve')) as szabadok,"));
    query.add(
        QStringLiteral("(select count(*) from tkolcsonzes where konyv=:konyv and peldany is null) as peldany_nelkul"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    Shelf shelf = Shelf::AllOut;
    // The order matters: a title without copies has zero in the later counts too. The last test is
    // strict because each loan naming no copy takes up one free copy: 1 free against 1 such loan
    // stays AllOut, 2 free against 1 is OnShelf.
    if (query.fieldInteger(QStringLiteral("osszes")) == 0)
        shelf = Shelf::NoCopies;
    else if (query.fieldInteger(QStringLiteral("peldanyok")) == 0)
        shelf = Shelf::Withdrawn;
    else if (query.fieldInteger(QStringLiteral("kolcsonozhetok")) == 0)
        shelf = Shelf::ReadingRoomOnly;
    else if (query.fieldInteger(QStringLiteral("szabadok")) > query.fieldInteger(QStringLiteral("peldany_nelkul")))
        shelf = Shelf::OnShelf;
    query.close();
    return shelf;
}

} // namespace

// Checks the member, the book, the shelf and then the member's own open reservation, with both
// rows locked. Where the driver gives locks, a second call for the same member and title waits for
// the first and then finds its reservation.
ReserveOutcome reserve(db::Database& database, std::int32_t member, std::int32_t book)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("elojegyzes"), database.name());
    if (!lockRow(query, database, QStringLiteral("Select nev from tagok where tagazon=:tagazon"),
                 QStringLiteral("tagazon"), member))
        return lent::MemberGone{};
    const QString name = query.fieldText(QStringLiteral("nev"));
    query.close();
    if (!lockRow(query, database, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                 QStringLiteral("konyvazon"), book))
        return lent::BookGone{};
    query.close();
    // The shelf is judged before the member's own reservation, so a member already in line is told
    // OnShelf once a copy is free, not ReservedAlready.
    switch (shelfOf(query, book)) {
    case Shelf::NoCopies:
        return reservation::NoCopies{};
    case Shelf::Withdrawn:
        return lent::Withdrawn{};
    case Shelf::ReadingRoomOnly:
        return reservation::ReadingRoomOnly{};
    case Shelf::OnShelf:
        return reservation::OnShelf{};
    case Shelf::AllOut:
        break;
    }
    query.clear();
    query.add(QStringLiteral("Select datum from telojegyzes"));
    query.add(QStringLiteral("where tag=:tag and konyv=:konyv and allapot in ('vár','félretéve')"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    if (!query.eof()) {
        const reservation::ReservedAlready already{lentOn(query, QStringLiteral("datum"))};
        query.close();
        return already;
    }
    query.close();
    query.clear();
    // The date and the state are not given here but left to the table.
    query.add(QStringLiteral("Insert into telojegyzes (tag,konyv) values (:tag,:konyv) returning elojegyzesazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    const std::int32_t id = query.fieldInteger(QStringLiteral("elojegyzesazon"));
    query.close();
    query.clear();
    // The place is the number of the title's waiting rows up to and including the new id: waiting
    // ids 4, 9 and the new 12 give 3. Rows at 'félretéve' are left out, as a copy is already set
    // aside for them.
    query.add(QStringLiteral("Select count(*) as hely from telojegyzes"));
    query.add(QStringLiteral("where konyv=:konyv and allapot='vár' and elojegyzesazon<=:elojegyzesazon"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.bindInteger(QStringLiteral("elojegyzesazon"), id);
    query.open();
    const reservation::Reserved reserved{id, name, query.fieldInteger(QStringLiteral("hely"))};
    query.close();
    transaction.commit();
    return reserved;
}

std::optional<std::int32_t> reservationCode(const QString& text)
{
    // Nine digits at most keep the number below 1,000,000,000, so toInt cannot overflow. " e101 "
    // gives 101, while "101" and "E" give none.
    static const QRegularExpression code(QStringLiteral("^[Ee]([0-9]{1,9})$"));
    if (const QRegularExpressionMatch match = code.match(text.trimmed()); match.hasMatch())
        return match.captured(1).toInt();
    return std::nullopt;
}

// The copy serves only to find its title; the member waits for any copy of it. The lookup takes no
// lock, since reserve opens its own transaction and looks for the book again under lock, answering
// BookGone if it has vanished.
std::optional<ReserveOutcome> reserveTitleOfCopy(db::Database& database, std::int32_t member, std::int32_t number)
{
    db::Query query(QStringLiteral("elojegyzes"), database.name());
    query.add(QStringLiteral("Select konyv from tpeldany where leltariszam=:leltariszam"));
    query.bindInteger(QStringLiteral("leltariszam"), number);
    query.open();
    if (query.eof()) {
        query.close();
        return std::nullopt;
    }
    const std::int32_t book = query.fieldInteger(QStringLiteral("konyv"));
    query.close();
    return reserve(database, member, book);
}

CancelOutcome cancelReservation(db::Database& database, std::int32_t reservation, const HoldRule& rule)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("elojegyzes"), database.name());
    const QString select =
        QStringLiteral("Select tag,konyv,allapot,peldany from telojegyzes where elojegyzesazon=:elojegyzesazon");
    // This first read is only to learn which member and book to lock; the state and the copy are
    // taken from the second read, under the locks.
    query.add(select);
    query.bindInteger(QStringLiteral("elojegyzesazon"), reservation);
    query.open();
    if (query.eof()) {
        query.close();
        return reservation::NotOpen{};
    }
    const std::int32_t member = query.fieldInteger(QStringLiteral("tag"));
    const std::int32_t book = query.fieldInteger(QStringLiteral("konyv"));
    query.close();
    // Locked as a lending locks, then read again: a desk may have lent her the copy
    // meanwhile.
    lockById(query, database, QStringLiteral("tagazon"), member);
    lockById(query, database, QStringLiteral("konyvazon"), book);
    query.clear();
    query.add(select);
    query.bindInteger(QStringLiteral("elojegyzesazon"), reservation);
    query.open();
    const QString state = query.fieldText(QStringLiteral("allapot"));
    // 0 stands for no copy, so that nothing is passed on below.
    const std::int32_t held =
        query.isNull(QStringLiteral("peldany")) ? 0 : query.fieldInteger(QStringLiteral("peldany"));
    query.close();
    if (state != QStringLiteral("vár") && state != QStringLiteral("félretéve"))
        return reservation::NotOpen{};
    query.clear();
    // Closed before the copy is passed on, so that this row no longer counts as holding it when
    // holdForNextInLine runs.
    query.add(QStringLiteral("Update telojegyzes set allapot='törölve' where elojegyzesazon=:elojegyzesazon"));
    query.bindInteger(QStringLiteral("elojegyzesazon"), reservation);
    query.execute();
    reservation::Cancelled cancelled;
    // A reservation still at 'vár' has no copy to give up, so passedOn stays empty for it.
    if (state == QStringLiteral("félretéve") && held != 0)
        cancelled.passedOn = holdForNextInLine(query, book, held, rule);
    transaction.commit();
    return cancelled;
}

// Works in two passes: the titles with expired holds are collected first, then each title's book
// is locked and its holds are read again, as a desk may have closed one meanwhile. All titles
// share one transaction, so a failure midway commits none of them.
ExpiredHolds expireHolds(db::Database& database, const HoldRule& rule)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("elojegyzes"), database.name());
    // The comparison is strict: a hold to be picked up by the 10th is still good on the 10th and
    // expires on the 11th.
    const QString expiredOf = QStringLiteral("allapot='félretéve' and atveheto<:ma");
    // Taking the books in ascending order makes two runs at the same time lock them in the same
    // order, so neither waits for a book the other holds while holding one the other needs.
    query.add(QStringLiteral("Select distinct konyv from telojegyzes where ") + expiredOf
              + QStringLiteral(" order by konyv"));
    query.bindText(QStringLiteral("ma"), loanDateValue(rule.today));
    std::vector<std::int32_t> books;
    for (query.open(); !query.eof(); query.next())
        books.push_back(query.fieldInteger(QStringLiteral("konyv")));
    query.close();
    ExpiredHolds expired;
    for (const std::int32_t book : books) {
        lockById(query, database, QStringLiteral("konyvazon"), book);
        query.clear();
        query.add(QStringLiteral("Select elojegyzesazon,peldany from telojegyzes where konyv=:konyv and ") + expiredOf
                  + QStringLiteral(" order by elojegyzesazon"));
        query.bindInteger(QStringLiteral("konyv"), book);
        query.bindText(QStringLiteral("ma"), loanDateValue(rule.today));
        // Gathered into a list first, because the loop over them reuses the same query for its
        // updates.
        std::vector<std::pair<std::int32_t, std::int32_t>> holds;
        for (query.open(); !query.eof(); query.next())
            holds.emplace_back(query.fieldInteger(QStringLiteral("elojegyzesazon")),
                               query.fieldInteger(QStringLiteral("peldany")));
        query.close();
        for (const auto& [reservation, copy] : holds) {
            query.clear();
            query.add(QStringLiteral("Update telojegyzes set allapot='lejárt' where elojegyzesazon=:elojegyzesazon"));
            query.bindInteger(QStringLiteral("elojegyzesazon"), reservation);
            query.execute();
            // Counts each hold closed, whereas passedOn grows only when someone was given the
            // copy, so the two numbers may differ.
            ++expired.expired;
            if (std::optional<HoldGiven> next = holdForNextInLine(query, book, copy, rule))
                expired.passedOn.push_back(*next);
        }
    }
    transaction.commit();
    return expired;
}

std::vector<ReservingMember> membersMatching(db::Database& database, const QString& text)
{
    const QString typed = text.trimmed();
    bool isCard = false;
    // "T12" gives card 12; "Tamás" fails the conversion and "T" alone is too short, so isCard
    // stays false and -1 is bound instead. The text is looked for in the names in either case, and
    // an empty text gives the pattern "%%", which fits any name.
    const int card = typed.size() > 1 && typed.front().toUpper() == u'T' ? typed.mid(1).toInt(&isCard) : 0;
    db::Query query(QStringLiteral("elojegyzo"), database.name());
    query.add(QStringLiteral("Select tagazon,nev from tagok where torolve is null"));
    query.add(QStringLiteral("and (lower(nev) like :minta or tagazon=:kartya) order by nev,tagazon"));
    query.bindText(QStringLiteral("minta"), QStringLiteral("%") + typed.toLower() + QStringLiteral("%"));
    query.bindInteger(QStringLiteral("kartya"), isCard ? card : -1);
    std::vector<ReservingMember> members;
    // The limit is kept here and not in the select: reading stops once a hundred members are
    // gathered.
    for (query.open(); !query.eof() && members.size() < 100; query.next())
        members.push_back({query.fieldInteger(QStringLiteral("tagazon")), query.fieldText(QStringLiteral("nev"))});
    query.close();
    return members;
}

// Numbers the waiting rows while reading them, which relies on the order by konyv and
// elojegyzesazon: the count restarts when the book changes, so a title's rows have to stand
// together.
std::vector<QueuedReservation> reservationQueues(db::Database& database, Reservations which)
{
    db::Query query(QStringLiteral("elojegyzesek"), database.name());
    query.add(QStringLiteral("Select e.elojegyzesazon,e.konyv,e.datum,e.allapot,e.atveheto,"));
    // Subselects instead of joins keep a reservation in the list even where its title, member or
    // copy is not found.
    query.add(QStringLiteral("(select k.cim from tkonyvek k where k.konyvazon=e.konyv) as cim,"));
    query.add(QStringLiteral("(select t.nev from tagok t where t.tagazon=e.tag) as nev,"));
    query.add(QStringLiteral("(select p.leltariszam from tpeldany p where p.peldanyazon=e.peldany) as leltariszam"));
    query.add(QStringLiteral("from telojegyzes e"));
    if (which == Reservations::Open)
        query.add(QStringLiteral("where e.allapot in ('vár','félretéve')"));
    query.add(QStringLiteral("order by e.konyv,e.elojegyzesazon"));
    std::vector<QueuedReservation> queues;
    std::int32_t book = 0;
    int waiting = 0;
    for (query.open(); !query.eof(); query.next()) {
        if (const std::int32_t its = query.fieldInteger(QStringLiteral("konyv")); its != book) {
            book = its;
            waiting = 0;
        }
        QueuedReservation queued;
        queued.reservation = query.fieldInteger(QStringLiteral("elojegyzesazon"));
        queued.title = query.fieldText(QStringLiteral("cim"));
        queued.member = query.fieldText(QStringLiteral("nev"));
        queued.since = lentOn(query, QStringLiteral("datum"));
        queued.state = query.fieldText(QStringLiteral("allapot"));
        // Only rows at 'vár' move the count on: a title's rows held, waiting, waiting get the
        // places 0, 1 and 2. Closed rows, listed when all are asked for, keep place 0 as well.
        queued.held = queued.state == QStringLiteral("félretéve");
        if (queued.held) {
            queued.until = lentOn(query, QStringLiteral("atveheto"));
            if (!query.isNull(QStringLiteral("leltariszam")))
                queued.copyNumber = query.fieldInteger(QStringLiteral("leltariszam"));
        } else if (queued.state == QStringLiteral("vár")) {
            queued.place = ++waiting;
        }
        queues.push_back(std::move(queued));
    }
    query.close();
    return queues;
}

} // namespace rules
