/*
 * Takes stock against the register: a check is started with a name, a date and a scope, inventory
 * numbers are entered into it one by one, and closing it records what was not accounted for. Its
 * entries are rows of tellenorzes_latott, each with a state word that decides which list it goes
 * to. While a check is open, its missing and lent copies are worked out afresh from the register
 * at each reading; closing writes them down as entries, and from then on those entries alone are
 * read. Entering, closing and making a withdrawal list each lock the check's row first, and a
 * withdrawal list needs a closed check.
 */
#include "rules/stockcheck.h"

#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/copystatus.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"
#include "rules/withdrawals.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace rules {

namespace {

using stockcheck::Finding;

// Stands on the check's row, locked until the transaction ends, so that two computers
// entering numbers into one check take turns; none where it is gone.
std::optional<bool> lockCheckClosed(db::Query& query, const db::Database& database, std::int32_t check)
{
    // The locking select reads lezarva itself, so the answer belongs to the row as it stands under
    // the lock, not to a reading made before it.
    if (!lockRow(query, database,
                 QStringLiteral("Select lezarva from tellenorzes where ellenorzesazon=:ellenorzesazon"),
                 QStringLiteral("ellenorzesazon"), check))
        return std::nullopt;
    const bool closed = !query.isNull(QStringLiteral("lezarva"));
    // Closed here because the callers go on to run their own statements on the same query.
    query.close();
    return closed;
}

// The word stored in allapot, which listOf turns back into a list. SeenAlready is an outcome for
// the desk and is not stored: the insert that would carry it does nothing. The words "kint" and
// "hiányzik" are not made here, since closeStockCheck writes them in its own SQL.
QString stateOf(Finding finding)
{
    switch (finding) {
    case Finding::Unknown:
        return QStringLiteral("ismeretlen");
    case Finding::Withdrawn:
        return QStringLiteral("törölt");
    case Finding::OnLoan:
        return QStringLiteral("kölcsönben");
    case Finding::Seen:
    case Finding::SeenAlready:
        break;
    }
    return QStringLiteral("látott");
}

// The copies the check covers (its row is e) neither withdrawn nor entered in it.
QString notAccountedFor()
{
    // A copy is accounted for by its id or by its number: the id still matches after the copy is
    // renumbered, the number matches an entry made as unknown, which has no id. The prefix is
    // compared with substr, not like, so a % or _ in it stands for itself: prefix "82" takes "821
    // A", whose first two characters are "82". The statement built on this must bind :ellenorzes,
    // and may use the aliases p and e.
    return QStringLiteral("from tpeldany p join tellenorzes e on e.ellenorzesazon=:ellenorzes where not ")
        + withdrawnCondition(QStringLiteral("p"))
        + QStringLiteral(
               " and not exists (select 1 from tellenorzes_latott l where l.ellenorzes=:ellenorzes and "
               "l.peldany=p.peldanyazon) "
               "and not exists (select 1 from tellenorzes_latott l where l.ellenorzes=:ellenorzes and "
               "l.leltariszam=p.leltariszam) "
               "and (e.hatokor='teljes' "
               "or (e.hatokor='jelzet' and substr(coalesce(p.jelzet,''),1,length(e.jelzet_elotag))=e.jelzet_elotag) "
               "or (e.hatokor='szamok' and p.leltariszam between e.szamtol and e.szamig))");
}

// A loan recorded before copies were kept names its title alone: any copy of the title
// may be the one out.
const QString lentByTitle =
    QStringLiteral("exists (select 1 from tkolcsonzes h where h.peldany is null and h.konyv=p.konyv)");

// A copy lent to an institution for an exhibition is out as a loan is, not missing.
QString onLoanNow()
{
    // The three conditions are bracketed together so that a caller can write "not" before the
    // whole; without the brackets it would negate the first one alone.
    const QString copy = QStringLiteral("p");
    return QStringLiteral("(%1 or %2 or %3)").arg(lentCondition(copy), lentByTitle, onExhibitionCondition(copy));
}

// The insert in startStockCheck gives its values in this order, so a column added or moved here
// must be added or moved there too.
const QString scopeColumns = QStringLiteral("hatokor,jelzet_elotag,szamtol,szamig");

// Reads back what scopeKindValue wrote. The prefix or the bounds are read just for the kind that
// uses them, and any other word leaves the scope as CheckScope starts out.
CheckScope scopeFrom(const db::Query& query)
{
    CheckScope scope;
    const QString kind = query.fieldText(QStringLiteral("hatokor"));
    if (kind == QStringLiteral("jelzet")) {
        scope.kind = CheckScope::Kind::ShelfMark;
        scope.shelfMarkPrefix = query.fieldText(QStringLiteral("jelzet_elotag"));
    } else if (kind == QStringLiteral("szamok")) {
        scope.kind = CheckScope::Kind::Numbers;
        scope.from = query.fieldInteger(QStringLiteral("szamtol"));
        scope.to = query.fieldInteger(QStringLiteral("szamig"));
    }
    return scope;
}

// The query must have selected the id, the name, both dates and scopeColumns. An open check has no
// closing date, and readStockCheckLists tells open from closed by whether that date is valid.
StockCheck checkFrom(const db::Query& query)
{
    return StockCheck{query.fieldInteger(QStringLiteral("ellenorzesazon")), query.fieldText(QStringLiteral("nev")),
                      lentOn(query, QStringLiteral("datum")), lentOn(query, QStringLiteral("lezarva")),
                      scopeFrom(query)};
}

// The message for a scope that cannot be used, or none if it can. A prefix of blanks is refused
// because every shelf mark begins with an empty prefix, so the check would quietly cover the whole
// stock.
std::optional<QString> refusal(const CheckScope& scope)
{
    switch (scope.kind) {
    case CheckScope::Kind::Whole:
        break;
    case CheckScope::Kind::ShelfMark:
        if (scope.shelfMarkPrefix.trimmed().isEmpty())
            return QStringLiteral("Adja meg a jelzet elejét, amelyet az ellenőrzés átnéz!");
        break;
    case CheckScope::Kind::Numbers:
        // Both ends belong to the range, so 5-5 is a check of one number, while 200-100 and 0-50
        // are refused.
        if (scope.from < 1 || scope.to < scope.from)
            return QStringLiteral("Adja meg a leltári számok tartományát (például 100-200)!");
        break;
    }
    return std::nullopt;
}

// These words are stored in hatokor and compared in notAccountedFor and scopeFrom; a changed word
// must change in all three, and the rows already stored would still hold the old one.
QString scopeKindValue(CheckScope::Kind kind)
{
    switch (kind) {
    case CheckScope::Kind::ShelfMark:
        return QStringLiteral("jelzet");
    case CheckScope::Kind::Numbers:
        return QStringLiteral("szamok");
    case CheckScope::Kind::Whole:
        break;
    }
    return QStringLiteral("teljes");
}

} // namespace

// The same test as the scope part of notAccountedFor, made in memory for an open check. The two
// must agree, or a copy listed as missing before the closing could be absent from the record after
// it. Both ends count: for 100-200, the numbers 100 and 200 are covered and 201 is not.
bool CheckScope::covers(std::int32_t number, QStringView shelfMark) const
{
    switch (kind) {
    case Kind::ShelfMark:
        return shelfMark.startsWith(shelfMarkPrefix);
    case Kind::Numbers:
        return number >= from && number <= to;
    case Kind::Whole:
        break;
    }
    return true;
}

QString scopeText(const CheckScope& scope)
{
    switch (scope.kind) {
    case CheckScope::Kind::ShelfMark:
        return QStringLiteral("jelzet: %1…").arg(scope.shelfMarkPrefix);
    case CheckScope::Kind::Numbers:
        return QStringLiteral("leltári szám: %1–%2").arg(scope.from).arg(scope.to);
    case CheckScope::Kind::Whole:
        break;
    }
    return QStringLiteral("teljes állomány");
}

// Used for the open lists and bound into the closing insert, so a copy carries the same note
// before and after its check is closed.
QString lentByTitleNote()
{
    return QStringLiteral("kölcsönben (a kölcsönzés nem nevez példányt)");
}

// Without a holder the note says just that the copy is lent. That form is what
// enterInventoryNumber stores with the entry; seenButLent adds the name from the loan as it reads
// it.
QString onShelfButLentNote(const QString& holder)
{
    return holder.isEmpty() ? QStringLiteral("a polcon, de kölcsönben")
                            : QStringLiteral("a polcon, de kölcsönben: %1").arg(holder);
}

// Everything is checked before the transaction begins, so a refusal touches no table. The new
// check is open because the insert leaves lezarva out.
StartCheckOutcome startStockCheck(db::Database& database, const QString& name, QDate date, const CheckScope& scope)
{
    if (name.trimmed().isEmpty())
        return stockcheck::Refused{QStringLiteral("Adja meg az ellenőrzés nevét!")};
    if (!date.isValid())
        return stockcheck::Refused{QStringLiteral("Adja meg az ellenőrzés napját!")};
    if (const std::optional<QString> reason = refusal(scope))
        return stockcheck::Refused{*reason};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    query.add(QStringLiteral("Insert into tellenorzes (nev,datum,%1)").arg(scopeColumns));
    query.add(QStringLiteral("values (:nev,:datum,:hatokor,nullif(:elotag,''),:tol,:ig) returning ellenorzesazon"));
    query.bindText(QStringLiteral("nev"), name.trimmed());
    query.bindText(QStringLiteral("datum"), loanDateValue(date));
    query.bindText(QStringLiteral("hatokor"), scopeKindValue(scope.kind));
    // The prefix is stored trimmed, so " 82 " becomes "82"; stored with its blanks it would match
    // no shelf mark that begins with 82.
    query.bindText(QStringLiteral("elotag"),
                   scope.kind == CheckScope::Kind::ShelfMark ? scope.shelfMarkPrefix.trimmed() : QString());
    // Bounds are stored for a range of numbers alone; the other kinds get nulls, whatever from and
    // to happen to hold.
    if (scope.kind == CheckScope::Kind::Numbers) {
        query.bindInteger(QStringLiteral("tol"), scope.from);
        query.bindInteger(QStringLiteral("ig"), scope.to);
    } else {
        query.bindNoInteger(QStringLiteral("tol"));
        query.bindNoInteger(QStringLiteral("ig"));
    }
    // The insert is opened like a select because its returning clause gives back a row, the id of
    // the new check.
    query.open();
    const stockcheck::Started started{query.fieldInteger(QStringLiteral("ellenorzesazon"))};
    query.close();
    transaction.commit();
    return started;
}

// Finds the copy behind a number, judges it by its status in the register and records the finding.
// A number that names no copy is recorded too, as unknown, so that it shows in the lists.
EnterNumberOutcome enterInventoryNumber(db::Database& database, std::int32_t check, std::int32_t number)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    // closeStockCheck takes the same lock, so a number is entered either wholly before the
    // closing, and is counted in it, or after it, and is turned away here.
    const std::optional<bool> closed = lockCheckClosed(query, database, check);
    if (!closed)
        return stockcheck::CheckGone{};
    if (*closed)
        return stockcheck::CheckClosed{};
    const std::optional<CopyState> copy = copyState(query, number, true);
    stockcheck::Entered entered{Finding::Seen, {number, {}, {}, std::nullopt, {}}, {}};
    if (!copy)
        entered.finding = Finding::Unknown;
    else {
        entered.copy = {number, copy->title, copy->shelfMark, copy->price, {}};
        // Just a withdrawn or a lent copy is worth a remark when it turns up on the shelf. With
        // the other statuses the finding stays Seen, also for a copy that the register has on
        // exhibition.
        switch (copy->status()) {
        case CopyStatus::Withdrawn:
            entered.finding = Finding::Withdrawn;
            break;
        case CopyStatus::Lent:
            entered.finding = Finding::OnLoan;
            entered.copy.note = onShelfButLentNote();
            // The holder goes back to the desk in the outcome but not into the entry, whose note
            // is the form without a name.
            entered.holder = copy->holder;
            break;
        case CopyStatus::OnExhibition:
        case CopyStatus::Held:
        case CopyStatus::ReadingRoom:
        case CopyStatus::OnShelf:
            break;
        }
    }
    // A number entered before stays as it was found then, and counts once.
    query.clear();
    query.add(QStringLiteral("Insert into tellenorzes_latott (ellenorzes,leltariszam,peldany,allapot,megjegyzes)"));
    query.add(QStringLiteral("values (:ellenorzes,:szam,:peldany,:allapot,nullif(:megjegyzes,''))"));
    // The conflict is on the check and the number together, so the same number may be entered in
    // another check.
    query.add(QStringLiteral("on conflict (ellenorzes,leltariszam) do nothing"));
    query.bindText(QStringLiteral("megjegyzes"), entered.copy.note);
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.bindInteger(QStringLiteral("szam"), number);
    // An unknown number has no copy id. closeStockCheck passes over such a row when it fills in
    // titles, and it stays unknown even if a copy with that number is registered later.
    if (copy)
        query.bindInteger(QStringLiteral("peldany"), copy->copy);
    else
        query.bindNoInteger(QStringLiteral("peldany"));
    query.bindText(QStringLiteral("allapot"), stateOf(entered.finding));
    // No row inserted means that the number was there already: entering 120 twice gives 1 and then
    // 0. Nothing was written, so there is nothing to commit. The copy and holder returned are as
    // the register has them now, while the stored entry keeps its first finding.
    if (query.execute() == 0)
        return stockcheck::Entered{Finding::SeenAlready, entered.copy, entered.holder};
    transaction.commit();
    return entered;
}

// Three steps under one lock and in one transaction: the copies not accounted for become entries,
// the entries get the titles, shelf marks and prices of the moment, and the check gets its closing
// date. The insert has to come before the update, or the missing copies would be left without
// title and value.
CloseCheckOutcome closeStockCheck(db::Database& database, std::int32_t check, QDate date)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    const std::optional<bool> closed = lockCheckClosed(query, database, check);
    if (!closed)
        return stockcheck::CheckGone{};
    if (*closed)
        return stockcheck::CheckClosed{};
    query.clear();
    query.add(QStringLiteral("Insert into tellenorzes_latott (ellenorzes,leltariszam,peldany,allapot,megjegyzes)"));
    query.add(
        QStringLiteral("select :ellenorzes,p.leltariszam,p.peldanyazon,case when %1 then 'kint' else 'hiányzik' end,")
            .arg(onLoanNow()));
    // The note explains why a copy is out. An exhibited copy names the institution; one that is
    // out just by a loan of its title gets the title note. A copy named by a loan of its own gets
    // none, even if its title also has a loan that names no copy. A missing copy meets neither
    // condition and has a null note.
    query.add(QStringLiteral("case when %1 then :kiallitasra||%2 when not %3 and %4 then :cimre end")
                  .arg(onExhibitionCondition(QStringLiteral("p")), exhibitionInstitutionOf(QStringLiteral("p")),
                       lentCondition(QStringLiteral("p")), lentByTitle));
    query.add(notAccountedFor());
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.bindText(QStringLiteral("cimre"), lentByTitleNote());
    query.bindText(QStringLiteral("kiallitasra"), copyStatusText(CopyStatus::OnExhibition) + QStringLiteral(": "));
    query.execute();
    // What the record names is kept with it, as the copies are now.
    query.clear();
    query.add(QStringLiteral("Update tellenorzes_latott set"));
    query.add(QStringLiteral("cim=(select k.cim from tkonyvek k where k.konyvazon="));
    query.add(QStringLiteral("(select p.konyv from tpeldany p where p.peldanyazon=tellenorzes_latott.peldany)),"));
    query.add(
        QStringLiteral("jelzet=(select p.jelzet from tpeldany p where p.peldanyazon=tellenorzes_latott.peldany),"));
    query.add(QStringLiteral("ertek=(select p.ar from tpeldany p where p.peldanyazon=tellenorzes_latott.peldany)"));
    // Without this condition the unknown numbers would be updated as well, each with subselects
    // that find nothing.
    query.add(QStringLiteral("where ellenorzes=:ellenorzes and peldany is not null"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.execute();
    query.clear();
    // The closing date is what makes readStockCheckLists read the entries alone, so it must be
    // committed together with them.
    query.add(QStringLiteral("Update tellenorzes set lezarva=:datum where ellenorzesazon=:ellenorzes"));
    query.bindText(QStringLiteral("datum"), loanDateValue(date));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.execute();
    transaction.commit();
    return stockcheck::Closed{};
}

// Puts the copies a closed check found missing on a new withdrawal list. They are judged again by
// the register as it is now, because a copy may have been lent, exhibited or withdrawn since the
// closing.
MissingToListOutcome missingToWithdrawalList(db::Database& database, std::int32_t check, QDate date)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    // Selects the name beside lezarva, for the label of the list, which is why lockCheckClosed is
    // not used here.
    if (!lockRow(query, database,
                 QStringLiteral("Select nev,lezarva from tellenorzes where ellenorzesazon=:ellenorzesazon"),
                 QStringLiteral("ellenorzesazon"), check))
        return stockcheck::CheckGone{};
    const QString name = query.fieldText(QStringLiteral("nev"));
    const bool closed = !query.isNull(QStringLiteral("lezarva"));
    query.close();
    // The entries with "hiányzik" are written at the closing, so an open check has none to
    // withdraw.
    if (!closed)
        return stockcheck::NotClosed{};
    // A lending locks its title's book before it looks at the copies: holding the
    // missing copies' books, in the order of their ids, makes a lending of one of them
    // wait and then find it withdrawn, or this insert find it lent, never both.
    lockRows(query, database, QStringLiteral("konyvazon"),
             QStringLiteral(
                 "select distinct p.konyv from tellenorzes_latott l join tpeldany p on p.peldanyazon=l.peldany "
                 "where l.ellenorzes=:ellenorzes and l.allapot='hiányzik' and p.konyv is not null order by p.konyv"),
             {{QStringLiteral("ellenorzes"), check}});
    // Made on the same query inside this transaction, before it is known whether any copy will go
    // on it; the return without a commit further down depends on that.
    const withdrawal::Created list =
        newWithdrawalListWithin(query, date, QStringLiteral("Állományellenőrzés hiánya: %1").arg(name));
    query.clear();
    query.add(QStringLiteral("Insert into ttorlesijegyzek_tetel (jegyzek,peldany,ok,ertek)"));
    // The value is the copy's price now, p.ar, not the ertek that the entry kept from the closing.
    query.add(QStringLiteral("select :jegyzek,p.peldanyazon,:ok,p.ar from tellenorzes_latott l"));
    query.add(QStringLiteral("join tpeldany p on p.peldanyazon=l.peldany"));
    query.add(QStringLiteral("where l.ellenorzes=:ellenorzes and l.allapot='hiányzik'"));
    query.add(QStringLiteral("and not ") + withdrawnCondition(QStringLiteral("p")));
    // Copies with muzealis set are left off the list and counted by the next statement. Of five
    // entries missing, with one lent since and one of museum grade, three go on the list and
    // museumGradeLeft is 1.
    query.add(QStringLiteral("and not %1 and p.muzealis is null").arg(onLoanNow()));
    query.bindInteger(QStringLiteral("jegyzek"), list.list);
    query.bindText(QStringLiteral("ok"), shortageReason());
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    const int copies = query.execute();
    query.clear();
    query.add(
        QStringLiteral("Select count(*) as db from tellenorzes_latott l join tpeldany p on p.peldanyazon=l.peldany"));
    query.add(QStringLiteral("where l.ellenorzes=:ellenorzes and l.allapot='hiányzik' and p.muzealis is not null"));
    // The conditions repeat those of the insert except for muzealis, so that a copy returned or
    // withdrawn since is not reported as left behind.
    query.add(QStringLiteral("and not ") + withdrawnCondition(QStringLiteral("p")));
    query.add(QStringLiteral("and not %1").arg(onLoanNow()));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.open();
    const int museumGradeLeft = query.fieldInteger(QStringLiteral("db"));
    query.close();
    // Nothing to withdraw leaves no empty list behind.
    if (copies == 0)
        return stockcheck::NothingMissing{museumGradeLeft};
    transaction.commit();
    return stockcheck::ListMade{list.list, list.label, copies, museumGradeLeft};
}

// What missingToWithdrawalList would list at this moment, as a count and a value. Its conditions
// must stay the same as those of that insert, or the figures shown would differ from the list then
// made. It takes no locks, so a lending in between can still change the result. For an open check
// both figures are 0.
Shortage shortageOf(db::Database& database, std::int32_t check)
{
    Shortage shortage;
    db::Query query(QStringLiteral("ellenorzes_hiany"), database.name());
    query.add(QStringLiteral("Select count(*) as db,coalesce(sum(p.ar),0) as ertek from tellenorzes_latott l"));
    query.add(QStringLiteral("join tpeldany p on p.peldanyazon=l.peldany"));
    query.add(QStringLiteral("where l.ellenorzes=:ellenorzes and l.allapot='hiányzik'"));
    query.add(QStringLiteral("and not ") + withdrawnCondition(QStringLiteral("p")));
    query.add(QStringLiteral("and not %1 and p.muzealis is null").arg(onLoanNow()));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.open();
    shortage.copies = query.fieldInteger(QStringLiteral("db"));
    // Read as text and converted to 64 bits because a sum can outgrow an int32: 3,000 copies at
    // 1,000,000 each make 3,000,000,000, above 2,147,483,647. Copies without a price add nothing,
    // and with no rows coalesce gives 0.
    shortage.value = query.fieldText(QStringLiteral("ertek")).toLongLong();
    query.close();
    return shortage;
}

// The copies to sort out at the desk: found on the shelf while a loan named them, and still named
// by one. The inner join to tkolcsonzes drops a copy once its loan is gone, while the left joins
// keep a row whose title or member is not found.
std::vector<CheckedCopy> seenButLent(db::Database& database, std::int32_t check)
{
    std::vector<CheckedCopy> copies;
    db::Query query(QStringLiteral("ellenorzes_kolcsonben"), database.name());
    query.add(QStringLiteral("Select p.leltariszam,k.cim,p.jelzet,p.ar,m.nev from tellenorzes_latott l"));
    query.add(QStringLiteral("join tpeldany p on p.peldanyazon=l.peldany left join tkonyvek k on k.konyvazon=p.konyv"));
    query.add(QStringLiteral("join tkolcsonzes h on h.peldany=p.peldanyazon left join tagok m on m.tagazon=h.tag"));
    // Only those found so: a copy seen and lent afterwards is out as it should be.
    query.add(QStringLiteral("where l.ellenorzes=:ellenorzes and l.allapot='kölcsönben' order by p.leltariszam"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    for (query.open(); !query.eof(); query.next()) {
        // The name is the holder by the loan of today, not read from the note stored with the
        // entry.
        CheckedCopy copy{query.fieldInteger(QStringLiteral("leltariszam")), query.fieldText(QStringLiteral("cim")),
                         query.fieldText(QStringLiteral("jelzet")), std::nullopt,
                         onShelfButLentNote(query.fieldText(QStringLiteral("nev")))};
        if (!query.isNull(QStringLiteral("ar")))
            copy.value = query.fieldInteger(QStringLiteral("ar"));
        copies.push_back(std::move(copy));
    }
    query.close();
    return copies;
}

// Highest id first, so the check started last heads the list.
std::vector<StockCheck> stockChecks(db::Database& database)
{
    std::vector<StockCheck> checks;
    db::Query query(QStringLiteral("ellenorzesek"), database.name());
    query.add(QStringLiteral("Select ellenorzesazon,nev,datum,lezarva,%1 from tellenorzes order by ellenorzesazon desc")
                  .arg(scopeColumns));
    query.open();
    for (; !query.eof(); query.next())
        checks.push_back(checkFrom(query));
    query.close();
    return checks;
}

// None when no row has the id; readStockCheckLists then gives its reader nothing.
std::optional<StockCheck> stockCheck(db::Database& database, std::int32_t check)
{
    db::Query query(QStringLiteral("ellenorzesek"), database.name());
    query.add(
        QStringLiteral("Select ellenorzesazon,nev,datum,lezarva,%1 from tellenorzes where ellenorzesazon=:ellenorzes")
            .arg(scopeColumns));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.open();
    std::optional<StockCheck> found;
    if (!query.eof())
        found = checkFrom(query);
    query.close();
    return found;
}

namespace {

// A number entered in a check, with the copy it named then.
struct Entry {
    std::int32_t number = 0;
    // Empty for a number that named no copy when it was entered.
    std::optional<std::int32_t> copy;
    StockCheckList list = StockCheckList::Seen;
    QString note;
};

// Both "látott" and "kölcsönben" end in Seen: a copy lent by the register but found on the shelf
// was in hand, and its note tells of the loan. "kint" is the word for a copy that was out and not
// found.
StockCheckList listOf(const QString& state)
{
    if (state == QStringLiteral("ismeretlen"))
        return StockCheckList::Unknown;
    if (state == QStringLiteral("törölt"))
        return StockCheckList::Withdrawn;
    if (state == QStringLiteral("kint"))
        return StockCheckList::OnLoan;
    if (state == QStringLiteral("hiányzik"))
        return StockCheckList::Missing;
    return StockCheckList::Seen;
}

// A walk of a copy a row, its columns found once and its texts read each over the
// last: a walk of every copy makes no string a copy.
class CopyRows {
public:
    // The columns are looked up here, so the query must already be open. The value column differs
    // by caller: "ertek", kept with a closed check's entries, or "ar", the copy's price now.
    CopyRows(db::Query& query, const QString& valueColumn)
        : m_query(query)
        , m_number(query.column(QStringLiteral("leltariszam")))
        , m_title(query.column(QStringLiteral("cim")))
        , m_shelfMark(query.column(QStringLiteral("jelzet")))
        , m_value(query.column(valueColumn))
    {
    }

    std::int32_t number() const { return m_query.fieldInteger(m_number); }
    // The view points into m_shelfMarkText, so it holds until the next call of shelfMark or give.
    QStringView shelfMark()
    {
        m_query.readFieldText(m_shelfMark, m_shelfMarkText);
        return m_shelfMarkText;
    }

    // The copy of the current row to the reader, under the number given.
    void give(StockCheckListReader& reader, StockCheckList list, std::int32_t number, QStringView note)
    {
        // Title and shelf mark are views into the two buffers and are overwritten at the next row;
        // a reader that keeps them must make its own strings, as ListsKept does.
        m_query.readFieldText(m_title, m_titleText);
        m_query.readFieldText(m_shelfMark, m_shelfMarkText);
        // A null price is passed on as none, which keeps it apart from a price of 0.
        const std::optional<std::int32_t> value =
            m_query.isNull(m_value) ? std::nullopt : std::optional(m_query.fieldInteger(m_value));
        reader.copy(list, number, m_titleText, m_shelfMarkText, value, note);
    }

private:
    // Held by reference: the query has to outlive this object and stay on the same statement while
    // it is used.
    const db::Query& m_query;
    db::Query::Column m_number;
    db::Query::Column m_title;
    db::Query::Column m_shelfMark;
    db::Query::Column m_value;
    QString m_titleText;
    QString m_shelfMarkText;
};

// A closed check keeps every copy it listed with what it found and what the copy was
// then, so its lists are its entries alone.
void readClosedLists(db::Query& query, std::int32_t check, StockCheckListReader& reader)
{
    query.add(QStringLiteral("Select leltariszam,allapot,cim,jelzet,ertek,megjegyzes from tellenorzes_latott"));
    query.add(QStringLiteral("where ellenorzes=:ellenorzes"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.open();
    CopyRows copies(query, QStringLiteral("ertek"));
    const db::Query::Column noteColumn = query.column(QStringLiteral("megjegyzes"));
    QString note;
    for (; !query.eof(); query.next()) {
        const StockCheckList list = listOf(query.fieldText(QStringLiteral("allapot")));
        // An unknown number has no copy, so there is no title, shelf mark or value to read for it.
        if (list == StockCheckList::Unknown) {
            reader.copy(list, copies.number(), {}, {}, std::nullopt, {});
            continue;
        }
        query.readFieldText(noteColumn, note);
        copies.give(reader, list, copies.number(), note);
    }
    query.close();
}

// The entries are read to the end and kept, because readOpenLists uses the same query for its next
// statements.
std::vector<Entry> entriesOf(db::Query& query, std::int32_t check)
{
    query.clear();
    query.add(QStringLiteral(
        "Select leltariszam,peldany,allapot,megjegyzes from tellenorzes_latott where ellenorzes=:ellenorzes"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    std::vector<Entry> entries;
    for (query.open(); !query.eof(); query.next()) {
        Entry entry{query.fieldInteger(QStringLiteral("leltariszam")), std::nullopt,
                    listOf(query.fieldText(QStringLiteral("allapot"))), query.fieldText(QStringLiteral("megjegyzes"))};
        if (!query.isNull(QStringLiteral("peldany")))
            entry.copy = query.fieldInteger(QStringLiteral("peldany"));
        entries.push_back(entry);
    }
    query.close();
    return entries;
}

QSet<std::int32_t> idsIn(db::Query& query, const QString& select, const QString& column)
{
    query.clear();
    query.add(select);
    QSet<std::int32_t> ids;
    for (query.open(); !query.eof(); query.next())
        ids.insert(query.fieldInteger(column));
    query.close();
    return ids;
}

// An open check's copies on loan and missing are as the register stands now, among
// the copies it covers. Every copy is read once, as a list of all of them reads it,
// and sorted into the lists here: a statement that left out the copies entered or
// withdrawn took the server twice as long as reading them all.
void readOpenLists(db::Query& query, const StockCheck& check, StockCheckListReader& reader)
{
    // Three lookups are gathered before the walk: the entry of each copy, all the numbers entered,
    // and the titles out on loans that name no copy. With these the walk can place a copy without
    // a further statement of its own.
    const std::vector<Entry> entries = entriesOf(query, check.id);
    QHash<std::int32_t, std::size_t> entryOfCopy;
    QSet<std::int32_t> numbersEntered;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        if (entries[at].copy)
            entryOfCopy.insert(*entries[at].copy, at);
        numbersEntered.insert(entries[at].number);
    }
    // The counterpart of lentByTitle, as a set of book ids; the closing tests the same thing in
    // SQL.
    const QSet<std::int32_t> lentByTitles =
        idsIn(query, QStringLiteral("Select konyv from tkolcsonzes where peldany is null and konyv is not null"),
              QStringLiteral("konyv"));
    const QString titleNote = lentByTitleNote();
    const bool wholeStock = check.scope.kind == CheckScope::Kind::Whole;

    // Built before the walk is opened, since it is given the query that the walk then takes over.
    const CopyStatuses statuses(query);
    // Marks the entries whose copy turns up in the walk; those left unmarked are given after it by
    // number alone.
    std::vector<bool> listed(entries.size(), false);
    query.clear();
    query.add(QStringLiteral("Select p.peldanyazon,p.konyv,p.leltariszam,k.cim,p.jelzet,p.ar,p.hasznalat"));
    query.add(QStringLiteral("from tpeldany p left join tkonyvek k on k.konyvazon=p.konyv"));
    query.open();
    CopyRows copies(query, QStringLiteral("ar"));
    const db::Query::Column useColumn = query.column(QStringLiteral("hasznalat"));
    QString use;
    const db::Query::Column id = query.column(QStringLiteral("peldanyazon"));
    const db::Query::Column book = query.column(QStringLiteral("konyv"));
    for (; !query.eof(); query.next()) {
        const std::int32_t copy = query.fieldInteger(id);
        // Listed under the number entered, whatever the copy is numbered now.
        if (const auto entry = entryOfCopy.constFind(copy); entry != entryOfCopy.cend()) {
            // This comes before the test of the scope, so a copy that was entered is listed even
            // if the check does not cover it: 250 entered in a check of 100-200 shows, while 250
            // not entered is skipped.
            listed[*entry] = true;
            copies.give(reader, entries[*entry].list, entries[*entry].number, entries[*entry].note);
            continue;
        }
        // A number entered as unknown before its copy came in accounts for the copy.
        const std::int32_t number = copies.number();
        // For a check of the whole stock covers is not called, which saves reading the shelf mark
        // of every copy.
        if (numbersEntered.contains(number) || !(wholeStock || check.scope.covers(number, copies.shelfMark())))
            continue;
        query.readFieldText(useColumn, use);
        const CopyStatusFacts facts = statuses.facts(copy, use);
        switch (facts.status()) {
        // A withdrawn copy that nobody entered is not expected on a shelf, so it goes to no list,
        // just as notAccountedFor leaves it out.
        case CopyStatus::Withdrawn:
            break;
        case CopyStatus::OnExhibition:
            copies.give(reader, StockCheckList::OnLoan, number, facts.text());
            break;
        case CopyStatus::Lent:
            copies.give(reader, StockCheckList::OnLoan, number, {});
            break;
        // A loan without a copy does not tell which one is out, so it excuses all the unentered
        // copies of its title that reach this point: with one such loan and three copies, all
        // three are listed as on loan and none as missing.
        case CopyStatus::Held:
        case CopyStatus::ReadingRoom:
        case CopyStatus::OnShelf:
            // Expected on a shelf, unless its title is out on a loan that names no copy.
            if (!lentByTitles.isEmpty() && !query.isNull(book) && lentByTitles.contains(query.fieldInteger(book)))
                copies.give(reader, StockCheckList::OnLoan, number, titleNote);
            else
                copies.give(reader, StockCheckList::Missing, number, {});
            break;
        }
    }
    query.close();
    // The unknown numbers, and the copies entered that were deleted since, by number alone.
    for (std::size_t at = 0; at < entries.size(); ++at) {
        if (!listed[at])
            reader.copy(entries[at].list, entries[at].number, {}, {}, std::nullopt, entries[at].note);
    }
}

// Keeps what the reader is given, in the lists it goes to.
class ListsKept final : public StockCheckListReader {
public:
    void copy(StockCheckList list, std::int32_t number, QStringView title, QStringView shelfMark,
              std::optional<std::int32_t> value, QStringView note) override
    {
        // For an unknown number just the number is kept; there is no copy to describe.
        if (list == StockCheckList::Unknown) {
            lists.unknown.push_back(number);
            return;
        }
        // Makes strings of its own from the views, which change with the next row.
        CheckedCopy copy{number, title.toString(), shelfMark.toString(), value, note.toString()};
        switch (list) {
        case StockCheckList::OnLoan:
            lists.onLoan.push_back(std::move(copy));
            break;
        case StockCheckList::Missing:
            // Summed as the copies arrive, a copy without a price counting as 0.
            lists.missingValue += value.value_or(0);
            lists.missing.push_back(std::move(copy));
            break;
        case StockCheckList::Withdrawn:
            lists.withdrawn.push_back(std::move(copy));
            break;
        case StockCheckList::Seen:
        // Not reached, since unknown numbers have returned above; the label is there so that the
        // switch names each list.
        case StockCheckList::Unknown:
            lists.seen.push_back(std::move(copy));
            break;
        }
    }

    StockCheckLists lists;
};

// Strictly less, as std::sort requires: with <= two equal numbers would each come before the
// other.
bool numberedBefore(const CheckedCopy& left, const CheckedCopy& right)
{
    return left.number < right.number;
}

} // namespace

// Gives the copies to the reader one at a time and in no set order, since the walks behind it have
// no order by. The texts are views that hold just for the length of each call.
void readStockCheckLists(db::Database& database, std::int32_t check, StockCheckListReader& reader)
{
    // The lists' statements read one state of the register, where the engine gives one.
    db::Transaction reading(database.connection());
    const std::optional<StockCheck> found = stockCheck(database, check);
    if (!found)
        return;
    db::Query query(QStringLiteral("ellenorzes_listak"), database.name());
    // A closed check must not go through readOpenLists, which would judge it by today's loans and
    // prices instead of what was recorded.
    if (found->closed.isValid())
        readClosedLists(query, check, reader);
    else
        readOpenLists(query, *found, reader);
}

// The same lists collected in memory and sorted by inventory number. For a check that does not
// exist they are all empty.
StockCheckLists stockCheckLists(db::Database& database, std::int32_t check)
{
    ListsKept kept;
    readStockCheckLists(database, check, kept);
    StockCheckLists& lists = kept.lists;
    for (std::vector<CheckedCopy>* list : {&lists.seen, &lists.onLoan, &lists.missing, &lists.withdrawn})
        std::sort(list->begin(), list->end(), numberedBefore);
    std::sort(lists.unknown.begin(), lists.unknown.end());
    // lists is a reference into kept, so a plain return would copy all the vectors; the move hands
    // them over.
    return std::move(lists);
}

} // namespace rules
