/*
 * Reckons one calendar year's figures of stock, members, loans, reading room use, exhibitions and
 * reservations from grouped or counting SQL. The statement functions build a text with its named
 * values, prepare loads these into the one query all steps share, and the read functions add the
 * rows to a YearFigures. Loans lie in two tables, the open ones and the returned ones, so the loan
 * figures are complete only once both have been read. yearFigures runs the steps in one
 * transaction, after laying out the document type groups that several of them add to.
 */
#include "figures/yearfigures.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/cataloguerecord.h"
#include "rules/copies.h"
#include "rules/copystatus.h"
#include "rules/loandates.h"
#include "rules/withdrawals.h"

#include <algorithm>
#include <functional>

namespace statistics {

namespace {

// Counts and sums come back as the engine's wide integers: read as text, they never
// overflow on the way.
std::int64_t wide(const db::Query& query, const QString& column)
{
    // Text that is not a number gives 0 here, not an error. Callers narrow counts to int, while
    // sums of value stay 64 bits wide.
    return query.fieldText(column).toLongLong();
}

// The year's first and last day in the form the register's date columns are compared in. Both ends
// belong to the year, as the statements use "between" or "<=".
struct Year {
    QString first;
    QString last;
};

Year yearOf(int year)
{
    return {loanDateValue(QDate(year, 1, 1)), loanDateValue(QDate(year, 12, 31))};
}

QVariantMap yearValues(const Year& year)
{
    // The keys are the parameter names without their colon: "eleje" fills :eleje and "vege" fills
    // :vege. A statement using other names needs its own map.
    return {{QStringLiteral("eleje"), year.first}, {QStringLiteral("vege"), year.last}};
}

void prepare(db::Query& query, const FigureStatement& statement)
{
    // The query still holds the previous statement, so it is emptied before the new text goes in.
    query.clear();
    query.add(statement.text);
    for (auto value = statement.values.cbegin(); value != statement.values.cend(); ++value) {
        // Only a variant holding an int is bound as a number; every other type goes in as text,
        // the dates among them.
        if (value->typeId() == QMetaType::Int)
            query.bindInteger(value.key(), value->toInt());
        else
            query.bindText(value.key(), value->toString());
    }
}

CopyFigures emptyGroups(const QStringList& groups)
{
    // Each listed group starts at zero, so one without rows still appears in the figures, and the
    // list's order is kept whatever order the rows come in.
    CopyFigures figures;
    for (const QString& group : groups)
        figures.groups.push_back({group, 0, 0});
    return figures;
}

// A group the register names but the list lacks still counts, after the others.
void addToGroup(CopyFigures& figures, const QString& group, int copies, std::int64_t value)
{
    auto place = std::find_if(figures.groups.begin(), figures.groups.end(),
                              [&group](const CopyCount& count) { return count.group == group; });
    // The insertion may move the elements, so the place is taken anew from what insert returns.
    if (place == figures.groups.end())
        place = figures.groups.insert(figures.groups.end(), {group, 0, 0});
    place->copies += copies;
    place->value += value;
    // The totals grow with the groups, so they equal the groups' sum as long as everything is
    // added through here.
    figures.copies += copies;
    figures.value += value;
}

// A row's document type, in the column "tipus": none where its title is gone.
QString typeOf(const db::Query& row)
{
    const QString type = row.fieldText(QStringLiteral("tipus"));
    return type.isEmpty() ? deletedTitle() : type;
}

// Each row's group (in the column "csoport") into its place, and its document type's
// (in "tipus") into byType where that is given. Each row is shown to the reader too.
CopyFigures readGroups(db::Query& query, const QStringList& groups, CopyFigures* byType = nullptr,
                       const std::function<void(const db::Query&)>& eachRow = {})
{
    // Rows are grouped by two columns, so one group may come in several rows. With 3 copies of
    // group A and type X, then 2 of group A and type Y, A ends at 5 here, while byType gets 3
    // under X and 2 under Y.
    CopyFigures figures = emptyGroups(groups);
    query.open();
    for (; !query.eof(); query.next()) {
        if (eachRow)
            eachRow(query);
        const int copies = int(wide(query, QStringLiteral("db")));
        const std::int64_t value = wide(query, QStringLiteral("ertek"));
        addToGroup(figures, query.fieldText(QStringLiteral("csoport")), copies, value);
        if (byType)
            addToGroup(*byType, typeOf(query), copies, value);
    }
    query.close();
    return figures;
}

FigureStatement stockStatement(const Year& year)
{
    // Copies without an acquisition date count as stock in every year, since nothing tells when
    // they came, and datum_nelkul tells how many they are. Those withdrawn by the year's last day
    // are left out. The left join keeps copies whose title is gone.
    return {QStringLiteral(
                "Select p.forras as csoport,k.dokumentumtipus as tipus,count(*) as db,coalesce(sum(p.ar),0) as ertek,"
                "sum(case when p.beszerzes is null or p.beszerzes='' then 1 else 0 end) as datum_nelkul "
                "from tpeldany p left join tkonyvek k on k.konyvazon=p.konyv "
                "where (p.beszerzes is null or p.beszerzes<=:vege) and not %1 group by p.forras,k.dokumentumtipus")
                .arg(rules::withdrawnByCondition(QStringLiteral("p"), QStringLiteral(":vege"))),
            {{QStringLiteral("vege"), year.last}}};
}

FigureStatement addedStatement(const Year& year)
{
    // Undated copies fall outside the range, so they show in the stock but never as added.
    // Withdrawal is not looked at: a copy that came and was withdrawn in the same year counts both
    // as added and as withdrawn.
    return {QStringLiteral("Select p.forras as csoport,k.dokumentumtipus as tipus,count(*) as db,"
                           "coalesce(sum(p.ar),0) as ertek from tpeldany p left join tkonyvek k on k.konyvazon=p.konyv "
                           "where p.beszerzes between :eleje and :vege group by p.forras,k.dokumentumtipus"),
            yearValues(year)};
}

FigureStatement withdrawnStatement(const Year& year)
{
    // The year is decided by the date of the withdrawal list, and the value is the one written on
    // its item, not the copy's price. The left joins keep items whose copy or title no longer
    // exists; their type then comes back null.
    return {
        QStringLiteral("Select t.ok as csoport,k.dokumentumtipus as tipus,count(*) as db,"
                       "coalesce(sum(t.ertek),0) as ertek "
                       "from ttorlesijegyzek_tetel t join ttorlesijegyzek j on j.jegyzekazon=t.jegyzek "
                       "left join tpeldany p on p.peldanyazon=t.peldany left join tkonyvek k on k.konyvazon=p.konyv "
                       "where j.datum between :eleje and :vege group by t.ok,k.dokumentumtipus"),
        yearValues(year)};
}

FigureStatement membersStatement(const Year& year)
{
    // Members without a joining date count in every year, and separately as undated. A sum over no
    // rows is null, hence the coalesce; the count is 0 by itself.
    return {QStringLiteral("Select count(*) as db,"
                           "coalesce(sum(case when belepes is null then 1 else 0 end),0) as datum_nelkul,"
                           "coalesce(sum(case when belepes>=:eleje then 1 else 0 end),0) as uj "
                           "from tagok where belepes is null or belepes<=:vege"),
            yearValues(year)};
}

FigureStatement activeMembersStatement(const Year& year)
{
    // The plain union drops duplicates across both tables: a member with two open and three
    // returned loans in the year counts once. Loans that no longer name a member are left out.
    return {QStringLiteral(
                "Select count(*) as db from (select tag from tkolcsonzes where kolcsdatum between :eleje and :vege "
                "union select tag from tkolcsonzes_elozmeny where kolcsdatum between :eleje and :vege) x "
                "where x.tag is not null"),
            yearValues(year)};
}

FigureStatement readingRoomStatement(const Year& year)
{
    return {QStringLiteral("Select count(*) as db from thelybenhasznalat where datum between :eleje and :vege"),
            yearValues(year)};
}

FigureStatement exhibitionStatement(const Year& year)
{
    // Only the year's last day matters here, so the figure is the state at the year's end and not
    // the year's traffic.
    return {QStringLiteral("Select e.intezmeny,count(*) as db from tkiallitasi_tetel x join tkiallitasi_kolcsonzes e "
                           "on e.kolcsonzesazon=x.kolcsonzes where %1 group by e.intezmeny order by e.intezmeny")
                .arg(rules::onExhibitionOnCondition(QStringLiteral("x"), QStringLiteral("e"), QStringLiteral(":vege"))),
            {{QStringLiteral("vege"), year.last}}};
}

FigureStatement reservationsStatement(const Year& year)
{
    // The two counts go by different dates: a reservation made in December 2023 and fulfilled in
    // January 2024 is made in 2023 and fulfilled in 2024. Fulfilled ones are therefore not a part
    // of those made.
    return {QStringLiteral("Select (select count(*) from telojegyzes where datum between :eleje and :vege) as db,"
                           "(select count(*) from telojegyzes where allapot='teljesült' and lezarva between :eleje "
                           "and :vege) as teljesult"),
            yearValues(year)};
}

// The loans come back grouped by their days, a few hundred rows a table and a year:
// the days between two dates are reckoned here, the same on either engine.
FigureStatement openLoansStatement(int year)
{
    // One statement covers two years, for 2024 from the first day of 2023 to the last of 2024;
    // readOpenLoans parts them by the lending day. A loan with its own deadline in hatarido counts
    // as extended.
    return {QStringLiteral("Select kolcsdatum,count(*) as db,"
                           "coalesce(sum(case when hatarido is null then 0 else 1 end),0) as hosszabbitva "
                           "from tkolcsonzes where kolcsdatum between :eleje and :vege group by kolcsdatum"),
            yearValues({yearOf(year - 1).first, yearOf(year).last})};
}

FigureStatement returnedBeforeStatement(int year)
{
    // Covers only the returned loans of the year before; those of that year still out come from
    // openLoansStatement.
    return {QStringLiteral("Select kolcsdatum,count(*) as db from tkolcsonzes_elozmeny "
                           "where kolcsdatum between :eleje and :vege group by kolcsdatum"),
            yearValues(yearOf(year - 1))};
}

FigureStatement returnedStatement(const Year& year)
{
    // Lateness and length depend on all three dates, so only loans alike in each of them share a
    // row. The year is that of lending: a loan of December brought back in January belongs to
    // December's year.
    return {QStringLiteral("Select kolcsdatum,hatarido,visszahozva,count(*) as db from tkolcsonzes_elozmeny "
                           "where kolcsdatum between :eleje and :vege group by kolcsdatum,hatarido,visszahozva"),
            yearValues(year)};
}

// A loan counts under its title's type; the title is the loan's own, as the most lent
// count it.
FigureStatement loansByTypeStatement(const Year& year)
{
    // "union all" matters: each table gives only title ids, and a plain union would melt the
    // repeated loans of a title into one.
    return {
        QStringLiteral("Select k.dokumentumtipus as tipus,count(*) as db from "
                       "(select konyv from tkolcsonzes where kolcsdatum between :eleje and :vege "
                       "union all select konyv from tkolcsonzes_elozmeny where kolcsdatum between :eleje and :vege) l "
                       "left join tkonyvek k on k.konyvazon=l.konyv group by k.dokumentumtipus"),
        yearValues(year)};
}

FigureStatement mostLentStatement(const Year& year)
{
    // The limit is one more named value beside the year's dates, which is why the map is copied
    // and extended.
    QVariantMap values = yearValues(year);
    values.insert(QStringLiteral("hany"), mostLentListed);
    // The limit is applied before the names are joined, and ties are settled by title id, so the
    // cut falls at the same place each time. The order is given again outside, since a join need
    // not keep the inner one. Left joins leave a deleted title in the list, without its name.
    return {
        QStringLiteral("Select x.konyv,k.cim,s.nev,x.db from (select konyv,count(*) as db from "
                       "(select konyv from tkolcsonzes where kolcsdatum between :eleje and :vege "
                       "union all select konyv from tkolcsonzes_elozmeny where kolcsdatum between :eleje and :vege) l "
                       "where konyv is not null group by konyv order by count(*) desc,konyv limit :hany) x "
                       "left join tkonyvek k on k.konyvazon=x.konyv left join tszerzo s on s.szerzoazon=k.szerzo "
                       "order by x.db desc,x.konyv"),
        values};
}

void readStock(db::Query& query, const Year& year, YearFigures& figures)
{
    prepare(query, stockStatement(year));
    // The undated copies are summed row by row through the callback, as they have no place among
    // the groups.
    figures.stock = readGroups(query, rules::copySources(), &figures.byType.stock, [&figures](const db::Query& row) {
        figures.undatedCopies += int(wide(row, QStringLiteral("datum_nelkul")));
    });
}

void readMembers(db::Query& query, const Year& year, YearFigures& figures)
{
    prepare(query, membersStatement(year));
    // An aggregate without grouping gives exactly one row, even from an empty table, so the fields
    // are read without asking for eof.
    query.open();
    figures.members = int(wide(query, QStringLiteral("db")));
    figures.undatedMembers = int(wide(query, QStringLiteral("datum_nelkul")));
    figures.newMembers = int(wide(query, QStringLiteral("uj")));
    query.close();

    prepare(query, activeMembersStatement(year));
    query.open();
    figures.activeMembers = int(wide(query, QStringLiteral("db")));
    query.close();
}

void readOpenLoans(db::Query& query, int year, YearFigures& figures)
{
    prepare(query, openLoansStatement(year));
    query.open();
    for (; !query.eof(); query.next()) {
        const QDate lent = lentOn(query, QStringLiteral("kolcsdatum"));
        const int count = int(wide(query, QStringLiteral("db")));
        // The statement spans just two years, so whatever is not of this year belongs to the one
        // before. Loans of the earlier year feed only its monthly comparison: stillOut means those
        // lent in this year and not yet back.
        if (lent.year() == year) {
            figures.loansByMonth[lent.month() - 1] += count;
            figures.loans += count;
            figures.stillOut += count;
            figures.extendedLoans += int(wide(query, QStringLiteral("hosszabbitva")));
        } else {
            figures.loansByMonthBefore[lent.month() - 1] += count;
        }
    }
    query.close();
}

void readReturnedBefore(db::Query& query, int year, YearFigures& figures)
{
    prepare(query, returnedBeforeStatement(year));
    query.open();
    // Adds to the months readOpenLoans fills with the earlier year's loans still out; the
    // comparison needs both.
    for (; !query.eof(); query.next())
        figures.loansByMonthBefore[lentOn(query, QStringLiteral("kolcsdatum")).month() - 1] +=
            int(wide(query, QStringLiteral("db")));
    query.close();
}

void readReturned(db::Query& query, const Year& year, int loanPeriod, YearFigures& figures)
{
    prepare(query, returnedStatement(year));
    query.open();
    std::int64_t days = 0;
    int returned = 0;
    for (; !query.eof(); query.next()) {
        const QDate lent = lentOn(query, QStringLiteral("kolcsdatum"));
        const QDate extended = lentOn(query, QStringLiteral("hatarido"));
        const QDate back = lentOn(query, QStringLiteral("visszahozva"));
        const int count = int(wide(query, QStringLiteral("db")));
        // Each row stands for count loans alike, so every figure grows by count and not by one.
        // These are the same counters readOpenLoans adds to, which makes loans the sum of open and
        // returned.
        figures.loansByMonth[lent.month() - 1] += count;
        figures.loans += count;
        if (extended.isValid())
            figures.extendedLoans += count;
        // A row without a readable return day still counts as a loan, but can be neither late nor
        // part of the average.
        if (!back.isValid())
            continue;
        // A copy brought back on the due day itself is not late.
        if (back > dueDate(lent, extended, loanPeriod))
            figures.lateReturns += count;
        // Weighted by the row's count: 3 loans of 10 days and 1 of 20 give 50 days over 4 returns,
        // an average of 12.5.
        days += lent.daysTo(back) * count;
        returned += count;
    }
    query.close();
    // With nothing returned the average is left as it was, which also avoids dividing by zero.
    if (returned > 0)
        figures.averageDays = double(days) / returned;
}

void readLoansByType(db::Query& query, const Year& year, YearFigures& figures)
{
    prepare(query, loansByTypeStatement(year));
    query.open();
    // A loan has no value of its own, so 0 is added and only the copies' count grows.
    for (; !query.eof(); query.next())
        addToGroup(figures.byType.loans, typeOf(query), int(wide(query, QStringLiteral("db"))), 0);
    query.close();
}

void readMostLent(db::Query& query, const Year& year, YearFigures& figures)
{
    prepare(query, mostLentStatement(year));
    query.open();
    for (; !query.eof(); query.next())
        figures.mostLent.push_back({query.fieldInteger(QStringLiteral("konyv")), query.fieldText(QStringLiteral("cim")),
                                    query.fieldText(QStringLiteral("nev")), int(wide(query, QStringLiteral("db")))});
    query.close();
}

} // namespace

QString deletedTitle()
{
    // Serves as a group name too: typeOf files rows without a document type under it.
    return QStringLiteral("törölt cím");
}

std::vector<FigureStatement> figureStatements(int year)
{
    // The two statements that reach back into the year before take the year's number; the others
    // take its two days.
    const Year dates = yearOf(year);
    return {stockStatement(dates),         addedStatement(dates),         withdrawnStatement(dates),
            membersStatement(dates),       activeMembersStatement(dates), openLoansStatement(year),
            returnedBeforeStatement(year), returnedStatement(dates),      loansByTypeStatement(dates),
            mostLentStatement(dates),      readingRoomStatement(dates),   exhibitionStatement(dates)};
}

YearFigures yearFigures(db::Database& database, int year, int loanPeriod)
{
    // One transaction: on SQLite every statement reads the same moment of the register.
    db::Transaction transaction(database.connection());
    db::Query query(QStringLiteral("statisztika"), database.name());
    YearFigures figures;
    figures.year = year;
    const QStringList& types = rules::documentTypes();
    // Must come before the reads: they add to these groups and never lay them out, and a later
    // assignment would wipe what was counted.
    figures.byType = {emptyGroups(types), emptyGroups(types), emptyGroups(types), emptyGroups(types)};
    const Year dates = yearOf(year);
    // From here on each step closes the query before the next one prepares it again, as they all
    // share it.
    readStock(query, dates, figures);
    prepare(query, addedStatement(dates));
    figures.added = readGroups(query, rules::copySources(), &figures.byType.added);
    prepare(query, withdrawnStatement(dates));
    figures.withdrawn = readGroups(query, rules::withdrawalReasons(), &figures.byType.withdrawn);
    readMembers(query, dates, figures);
    readOpenLoans(query, year, figures);
    readReturnedBefore(query, year, figures);
    // The loan period is needed only here, to reckon when a loan fell due.
    readReturned(query, dates, loanPeriod, figures);
    readLoansByType(query, dates, figures);
    readMostLent(query, dates, figures);
    prepare(query, readingRoomStatement(dates));
    query.open();
    figures.readingRoomUses = int(wide(query, QStringLiteral("db")));
    query.close();
    prepare(query, exhibitionStatement(dates));
    for (query.open(); !query.eof(); query.next())
        figures.onExhibition.push_back(
            {query.fieldText(QStringLiteral("intezmeny")), int(wide(query, QStringLiteral("db")))});
    query.close();
    prepare(query, reservationsStatement(dates));
    query.open();
    figures.reservationsMade = int(wide(query, QStringLiteral("db")));
    figures.reservationsFulfilled = int(wide(query, QStringLiteral("teljesult")));
    query.close();
    transaction.commit();
    return figures;
}

} // namespace statistics
