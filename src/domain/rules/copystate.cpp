#include "rules/copystate.h"

#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"
#include "rules/withdrawals.h"

namespace rules {

namespace {

std::optional<std::int32_t> integerOrNone(const db::Query& query, const QString& column)
{
    if (query.isNull(column))
        return std::nullopt;
    return query.fieldInteger(column);
}

} // namespace

const QString readingRoomUse = QStringLiteral("helyben használható");
const QString lendableUse = QStringLiteral("kölcsönözhető");

// Each part a sub-select by a key of the copy's row rather than a join: the server
// keeps its tables behind ordered views, and a join with one of them walks the
// view's rows up to the key, a sub-select looks the key up.
std::optional<CopyState> copyState(db::Query& query, std::int32_t number, bool withWithdrawal)
{
    query.clear();
    query.add(QStringLiteral("Select p.peldanyazon,p.jelzet,p.ar,p.hasznalat,p.muzealis,"));
    query.add(QStringLiteral("(select k.konyvazon from tkonyvek k where k.konyvazon=p.konyv) as konyv,"));
    query.add(QStringLiteral("(select k.cim from tkonyvek k where k.konyvazon=p.konyv) as cim,"));
    if (withWithdrawal) {
        const QString ofList = QStringLiteral("from ttorlesijegyzek_tetel t join ttorlesijegyzek j on "
                                              "j.jegyzekazon=t.jegyzek where t.peldany=p.peldanyazon");
        query.add(QStringLiteral(
            "(select t.jegyzek from ttorlesijegyzek_tetel t where t.peldany=p.peldanyazon) as jegyzek,"));
        query.add(QStringLiteral("(select j.ev %1) as ev,(select j.sorszam %1) as sorszam,").arg(ofList));
    }
    query.add(
        QStringLiteral("(select min(l.kolcsazon) from tkolcsonzes l where l.peldany=p.peldanyazon) as kolcsazon,"));
    query.add(QStringLiteral("(select m.nev from tagok m where m.tagazon=(select l.tag from tkolcsonzes l"));
    query.add(QStringLiteral(" where l.peldany=p.peldanyazon order by l.kolcsazon limit 1)) as nev,"));
    query.add(QStringLiteral("(select e.intezmeny from tkiallitasi_kolcsonzes e where e.kolcsonzesazon=(select "
                             "x.kolcsonzes from tkiallitasi_tetel x where x.peldany=p.peldanyazon and "
                             "x.visszaerkezett is null)) as intezmeny,"));
    const QString hold = QStringLiteral("from telojegyzes e where e.peldany=p.peldanyazon and e.allapot='félretéve'");
    query.add(QStringLiteral("(select e.tag %1) as varo,(select e.datum %1) as varo_datum,").arg(hold));
    query.add(QStringLiteral("(select m.nev from tagok m where m.tagazon=(select e.tag %1)) as varo_nev").arg(hold));
    query.add(QStringLiteral("from tpeldany p where p.leltariszam=:leltariszam"));
    query.bindInteger(QStringLiteral("leltariszam"), number);
    query.open();
    std::optional<CopyState> state;
    if (!query.eof()) {
        state = CopyState{query.fieldInteger(QStringLiteral("peldanyazon")),
                          integerOrNone(query, QStringLiteral("konyv")),
                          query.fieldText(QStringLiteral("cim")),
                          query.fieldText(QStringLiteral("jelzet")),
                          integerOrNone(query, QStringLiteral("ar")),
                          std::nullopt,
                          integerOrNone(query, QStringLiteral("kolcsazon")),
                          query.fieldText(QStringLiteral("nev")),
                          query.fieldText(QStringLiteral("hasznalat")) == readingRoomUse,
                          std::nullopt,
                          integerOrNone(query, QStringLiteral("varo")),
                          query.fieldText(QStringLiteral("varo_nev")),
                          lentOn(query, QStringLiteral("varo_datum")),
                          query.fieldText(QStringLiteral("muzealis"))};
        if (!query.isNull(QStringLiteral("intezmeny")))
            state->onExhibitionAt = query.fieldText(QStringLiteral("intezmeny"));
        // An entry whose list is gone still keeps the copy out of the stock.
        if (withWithdrawal && !query.isNull(QStringLiteral("jegyzek")))
            state->withdrawnOn = query.isNull(QStringLiteral("ev"))
                ? QString()
                : withdrawalListLabel(query.fieldInteger(QStringLiteral("ev")),
                                      query.fieldInteger(QStringLiteral("sorszam")));
    }
    query.close();
    return state;
}

std::optional<CopyState> lockedCopyState(db::Query& query, const db::Database& database, std::int32_t number,
                                         bool withWithdrawal)
{
    const std::optional<CopyState> first = copyState(query, number, withWithdrawal);
    if (!first)
        return std::nullopt;
    // A copy whose book is gone is lent by no one: the copy's own lock is enough.
    if (first->book)
        lockRow(query, database, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                QStringLiteral("konyvazon"), *first->book);
    query.close();
    lockRows(query, database, QStringLiteral("peldanyazon"), QStringLiteral("select cast(:peldanyazon as integer)"),
             {{QStringLiteral("peldanyazon"), first->copy}});
    // Read again under the locks: the copy may have gone, or been renumbered, between
    // the first look and the book's lock.
    std::optional<CopyState> locked = copyState(query, number, withWithdrawal);
    if (locked && locked->copy != first->copy)
        return std::nullopt;
    return locked;
}

} // namespace rules
