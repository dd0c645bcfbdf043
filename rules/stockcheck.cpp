/*
 * Runs a stock check from its start to the withdrawal of what it did not find. startStockCheck
 * makes the check's row, enterInventoryNumber adds a row to tellenorzes_latott for each new
 * number, closeStockCheck adds the copies left over and sets lezarva, and missingToWithdrawalList,
 * which needs a closed check, puts the missing ones on a withdrawal list. The calls that change an
 * existing check lock its row first. The texts in allapot tie the steps together: stockCheckLists
 * sorts the copies by them, and while the check is open it works out the left-over copies itself.
 */
#include "rules/stockcheck.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"
#include "rules/withdrawals.h"

namespace rules {

namespace {

using stockcheck::Finding;

// Stands on the check's row, locked until the transaction ends, so that two computers
// entering numbers into one check take turns; none where it is gone.
std::optional<bool> lockCheckClosed(db::Query& query, const db::Database& database, std::int32_t check)
{
    // The check counts as closed once lezarva is filled. A check that is gone and one that is open
    // are different answers, so callers test the optional before its value.
    if (!lockRow(query, database, QStringLiteral("Select lezarva from tellenorzes where ellenorzesazon=:ellenorzesazon"),
                 QStringLiteral("ellenorzesazon"), check))
        return std::nullopt;
    const bool closed = !query.isNull(QStringLiteral("lezarva"));
    query.close();
    return closed;
}

// The text kept in allapot when a number is entered. "kölcsönben" is a copy seen although it is on
// loan, apart from the "kint" that closing writes for a lent copy not entered. stockCheckLists
// compares these texts, and a row with a text it does not know goes to the seen list, so a new
// wording would misplace the rows already kept.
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

// The copies neither withdrawn nor entered in the check.
const QString notAccountedFor = QStringLiteral(
    "from tpeldany p left join tkonyvek k on k.konyvazon=p.konyv "
    "where not exists (select 1 from ttorlesijegyzek_tetel t where t.peldany=p.peldanyazon) "
    "and not exists (select 1 from tellenorzes_latott l where l.ellenorzes=:ellenorzes and l.peldany=p.peldanyazon) "
    "and not exists (select 1 from tellenorzes_latott l where l.ellenorzes=:ellenorzes and l.leltariszam=p.leltariszam)");

// Refers to the copy by the alias p, so it works only inside a statement that reads tpeldany as p.
const QString onLoanNow = QStringLiteral("exists (select 1 from tkolcsonzes h where h.peldany=p.peldanyazon)");

// The statement must select leltariszam, cim, jelzet and ar. A null ar leaves value empty, which
// keeps an unknown price apart from a price of 0.
CheckedCopy copyFrom(const db::Query& query)
{
    CheckedCopy copy{query.fieldInteger(QStringLiteral("leltariszam")), query.fieldText(QStringLiteral("cim")),
                     query.fieldText(QStringLiteral("jelzet")), std::nullopt};
    if (!query.isNull(QStringLiteral("ar")))
        copy.value = query.fieldInteger(QStringLiteral("ar"));
    return copy;
}

// Needs all four columns of tellenorzes in the select; stockCheckLists tells an open check from a
// closed one by whether the last date is valid.
StockCheck checkFrom(const db::Query& query)
{
    return StockCheck{query.fieldInteger(QStringLiteral("ellenorzesazon")), query.fieldText(QStringLiteral("nev")),
                      lentOn(query, QStringLiteral("datum")), lentOn(query, QStringLiteral("lezarva"))};
}

} // namespace

StartCheckOutcome startStockCheck(db::Database& database, const QString& name, QDate date)
{
    // A name of spaces alone counts as empty, and the name is stored trimmed. Both refusals come
    // before the transaction is begun.
    if (name.trimmed().isEmpty())
        return stockcheck::Refused{QStringLiteral("Adja meg az ellenőrzés nevét!")};
    if (!date.isValid())
        return stockcheck::Refused{QStringLiteral("Adja meg az ellenőrzés napját!")};
    db::Transaction transaction(database);
    if (!stockRegistersKept(database))
        return stockcheck::NotKept{};
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    query.add(QStringLiteral("Insert into tellenorzes (nev,datum) values (:nev,:datum) returning ellenorzesazon"));
    query.bindText(QStringLiteral("nev"), name.trimmed());
    query.bindText(QStringLiteral("datum"), loanDateValue(date));
    query.open();
    const stockcheck::Started started{query.fieldInteger(QStringLiteral("ellenorzesazon"))};
    query.close();
    transaction.commit();
    return started;
}

EnterNumberOutcome enterInventoryNumber(db::Database& database, std::int32_t check, std::int32_t number)
{
    db::Transaction transaction(database);
    if (!stockRegistersKept(database))
        return stockcheck::NotKept{};
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    // From here until the transaction ends the check cannot be closed, nor the same number
    // entered, from another computer.
    const std::optional<bool> closed = lockCheckClosed(query, database, check);
    if (!closed)
        return stockcheck::CheckGone{};
    if (*closed)
        return stockcheck::CheckClosed{};
    query.clear();
    query.add(QStringLiteral("Select p.peldanyazon,p.leltariszam,k.cim,p.jelzet,p.ar,"));
    query.add(QStringLiteral("(select count(*) from tellenorzes_latott l where l.ellenorzes=:ellenorzes and l.leltariszam=:szam) as latott,"));
    query.add(QStringLiteral("(select count(*) from ttorlesijegyzek_tetel t where t.peldany=p.peldanyazon) as torolt,"));
    query.add(QStringLiteral("(select count(*) from tkolcsonzes h where h.peldany=p.peldanyazon) as kint"));
    // The one-row table e keeps a row in the result for a number that no copy has: the copy's
    // columns come back null, yet latott is still counted. Without it, an unknown number entered
    // twice could not be recognised.
    query.add(QStringLiteral("from (select 1 as egy) e left join tpeldany p on p.leltariszam=:szam"));
    query.add(QStringLiteral("left join tkonyvek k on k.konyvazon=p.konyv"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.bindInteger(QStringLiteral("szam"), number);
    query.open();
    const bool known = !query.isNull(QStringLiteral("peldanyazon"));
    const std::int32_t copy = known ? query.fieldInteger(QStringLiteral("peldanyazon")) : 0;
    // For an unknown number the selected leltariszam is null, so the number typed in is used
    // instead.
    stockcheck::Entered entered{Finding::Seen, known ? copyFrom(query) : CheckedCopy{number, {}, {}, std::nullopt}};
    const bool enteredBefore = query.fieldInteger(QStringLiteral("latott")) > 0;
    // The order decides: a copy both withdrawn and on loan is reported as withdrawn.
    if (!known)
        entered.finding = Finding::Unknown;
    else if (query.fieldInteger(QStringLiteral("torolt")) > 0)
        entered.finding = Finding::Withdrawn;
    else if (query.fieldInteger(QStringLiteral("kint")) > 0)
        entered.finding = Finding::OnLoan;
    query.close();
    // A repeat writes nothing, so the state kept is the one found the first time, even if the copy
    // was lent since. The details returned are fresh.
    if (enteredBefore)
        return stockcheck::Entered{Finding::SeenAlready, entered.copy};
    query.clear();
    query.add(QStringLiteral("Insert into tellenorzes_latott (ellenorzes,leltariszam,peldany,allapot)"));
    query.add(QStringLiteral("values (:ellenorzes,:szam,:peldany,:allapot)"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.bindInteger(QStringLiteral("szam"), number);
    // An unknown number has no copy id; null is stored, and the lists show just the number.
    if (known)
        query.bindInteger(QStringLiteral("peldany"), copy);
    else
        query.bindNoInteger(QStringLiteral("peldany"));
    query.bindText(QStringLiteral("allapot"), stateOf(entered.finding));
    query.execute();
    transaction.commit();
    return entered;
}

CloseCheckOutcome closeStockCheck(db::Database& database, std::int32_t check, QDate date)
{
    db::Transaction transaction(database);
    if (!stockRegistersKept(database))
        return stockcheck::NotKept{};
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    const std::optional<bool> closed = lockCheckClosed(query, database, check);
    if (!closed)
        return stockcheck::CheckGone{};
    if (*closed)
        return stockcheck::CheckClosed{};
    // The left-over copies are written under the same lock and commit as the closing date, because
    // stockCheckLists no longer works them out once that date is set. With copies 1, 2 and 3,
    // where 1 was entered and 2 is lent, this adds 2 as "kint" and 3 as "hiányzik". With none left
    // over it adds nothing and the check still closes.
    query.clear();
    query.add(QStringLiteral("Insert into tellenorzes_latott (ellenorzes,leltariszam,peldany,allapot)"));
    query.add(QStringLiteral("select :ellenorzes,p.leltariszam,p.peldanyazon,case when %1 then 'kint' else 'hiányzik' end")
                  .arg(onLoanNow));
    // Leaves out a copy entered by its id or by its number. The number matters for one entered as
    // unknown and registered later: its row names no copy, yet the number was read.
    query.add(notAccountedFor);
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.execute();
    query.clear();
    query.add(QStringLiteral("Update tellenorzes set lezarva=:datum where ellenorzesazon=:ellenorzes"));
    query.bindText(QStringLiteral("datum"), loanDateValue(date));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.execute();
    transaction.commit();
    return stockcheck::Closed{};
}

MissingToListOutcome missingToWithdrawalList(db::Database& database, std::int32_t check, QDate date)
{
    db::Transaction transaction(database);
    if (!stockRegistersKept(database))
        return stockcheck::NotKept{};
    db::Query query(QStringLiteral("ellenorzes"), database.name());
    if (!lockRow(query, database, QStringLiteral("Select nev,lezarva from tellenorzes where ellenorzesazon=:ellenorzesazon"),
                 QStringLiteral("ellenorzesazon"), check))
        return stockcheck::CheckGone{};
    const QString name = query.fieldText(QStringLiteral("nev"));
    const bool closed = !query.isNull(QStringLiteral("lezarva"));
    query.close();
    if (!closed)
        return stockcheck::NotClosed{};
    // The list is made first because its items need its id. The helper uses this query, so the
    // list and its items are committed together.
    const withdrawal::Created list =
        newWithdrawalListWithin(query, date, QStringLiteral("Állományellenőrzés hiánya: %1").arg(name));
    query.clear();
    query.add(QStringLiteral("Insert into ttorlesijegyzek_tetel (jegyzek,peldany,ok,ertek)"));
    // The state kept at closing picks the copies, and the register as it is now narrows them. Of
    // five missing copies, one withdrawn since and one lent since leave three for the list. Run
    // again straight after, it finds those three already withdrawn and gives NothingMissing.
    query.add(QStringLiteral("select :jegyzek,p.peldanyazon,:ok,p.ar from tellenorzes_latott l"));
    query.add(QStringLiteral("join tpeldany p on p.peldanyazon=l.peldany"));
    query.add(QStringLiteral("where l.ellenorzes=:ellenorzes and l.allapot='hiányzik'"));
    query.add(QStringLiteral("and not exists (select 1 from ttorlesijegyzek_tetel t where t.peldany=p.peldanyazon)"));
    query.add(QStringLiteral("and not %1").arg(onLoanNow));
    query.bindInteger(QStringLiteral("jegyzek"), list.list);
    query.bindText(QStringLiteral("ok"), shortageReason());
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    const int copies = query.execute();
    // Nothing to withdraw leaves no empty list behind.
    if (copies == 0)
        return stockcheck::NothingMissing{};
    transaction.commit();
    return stockcheck::ListMade{list.list, list.label, copies};
}

std::vector<StockCheck> stockChecks(db::Database& database)
{
    std::vector<StockCheck> checks;
    if (!stockRegistersKept(database))
        return checks;
    db::Query query(QStringLiteral("ellenorzesek"), database.name());
    // Newest goes by the id, not by datum, which is whatever day the caller gave.
    query.add(QStringLiteral("Select ellenorzesazon,nev,datum,lezarva from tellenorzes order by ellenorzesazon desc"));
    query.open();
    for (; !query.eof(); query.next())
        checks.push_back(checkFrom(query));
    query.close();
    return checks;
}

// None both for an unknown id and for a register without stock checks, so stockCheckLists needs no
// test of its own before its queries.
std::optional<StockCheck> stockCheck(db::Database& database, std::int32_t check)
{
    if (!stockRegistersKept(database))
        return std::nullopt;
    db::Query query(QStringLiteral("ellenorzesek"), database.name());
    query.add(QStringLiteral("Select ellenorzesazon,nev,datum,lezarva from tellenorzes where ellenorzesazon=:ellenorzes"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.open();
    std::optional<StockCheck> found;
    if (!query.eof())
        found = checkFrom(query);
    query.close();
    return found;
}

StockCheckLists stockCheckLists(db::Database& database, std::int32_t check)
{
    StockCheckLists lists;
    const std::optional<StockCheck> found = stockCheck(database, check);
    if (!found)
        return lists;
    db::Query query(QStringLiteral("ellenorzes_listak"), database.name());
    query.add(QStringLiteral("Select l.leltariszam,l.allapot,k.cim,p.jelzet,p.ar from tellenorzes_latott l"));
    query.add(QStringLiteral("left join tpeldany p on p.peldanyazon=l.peldany left join tkonyvek k on k.konyvazon=p.konyv"));
    query.add(QStringLiteral("where l.ellenorzes=:ellenorzes order by l.leltariszam"));
    query.bindInteger(QStringLiteral("ellenorzes"), check);
    query.open();
    for (; !query.eof(); query.next()) {
        const QString state = query.fieldText(QStringLiteral("allapot"));
        // The number stays unknown even if a copy has been registered under it since, because the
        // row was stored without a copy id.
        if (state == QStringLiteral("ismeretlen")) {
            lists.unknown.push_back(query.fieldInteger(QStringLiteral("leltariszam")));
            continue;
        }
        // Only the state is as it was kept; title, shelf mark and price come from the register as
        // it is now, for a closed check too.
        const CheckedCopy copy = copyFrom(query);
        // What matches none of these texts is "látott" or "kölcsönben": a lent copy that was
        // entered all the same belongs with the seen ones.
        if (state == QStringLiteral("törölt"))
            lists.withdrawn.push_back(copy);
        else if (state == QStringLiteral("kint"))
            lists.onLoan.push_back(copy);
        else if (state == QStringLiteral("hiányzik"))
            lists.missing.push_back(copy);
        else
            lists.seen.push_back(copy);
    }
    query.close();
    // An open check's copies on loan and missing are as the register stands now.
    if (!found->closed.isValid()) {
        // Rows for these two lists are written only at closing, so for an open check both are
        // still empty here and no copy is listed twice.
        query.clear();
        query.add(QStringLiteral("Select p.leltariszam,k.cim,p.jelzet,p.ar,case when %1 then 1 else 0 end as kint")
                      .arg(onLoanNow));
        query.add(notAccountedFor);
        query.add(QStringLiteral("order by p.leltariszam"));
        query.bindInteger(QStringLiteral("ellenorzes"), check);
        query.open();
        for (; !query.eof(); query.next())
            (query.fieldInteger(QStringLiteral("kint")) != 0 ? lists.onLoan : lists.missing).push_back(copyFrom(query));
        query.close();
    }
    // Summed last, when the missing list is complete for open and closed checks alike. Prices of
    // 1200, none and 800 give 2000.
    for (const CheckedCopy& copy : lists.missing)
        lists.missingValue += copy.value.value_or(0);
    return lists;
}

} // namespace rules
