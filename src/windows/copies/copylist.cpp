#include "copies/copylist.h"

#include "core/conversions.h"
#include "db/query.h"
#include "rules/copystatus.h"
#include "rules/loandates.h"

#include <deque>

namespace copies {

namespace {

// The loans as a login reads them that may not read the loans themselves: the title
// and copy each loan names, no member and no day.
const QString loanMarks = QStringLiteral("tkolcsonzes_peldanyok");

QString lentText(const db::Query& query, int loanPeriod, bool loansReadable)
{
    const QString lent = rules::copyStatusText(rules::CopyStatus::Lent);
    if (!loansReadable)
        return lent;
    const QDate due =
        dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")), loanPeriod);
    const QString holder = query.fieldText(QStringLiteral("nev"));
    return due.isValid() ? QStringLiteral("%1: %2, határidő %3").arg(lent, holder, loanDateText(due))
                         : QStringLiteral("%1: %2").arg(lent, holder);
}

// Where a copy is as the window lists it: a lent one with its holder and due day, a
// held one with the member it waits for; the others by the rules' text.
QString whereText(const db::Query& query, const rules::CopyStatusFacts& facts, int loanPeriod, bool loansReadable)
{
    switch (facts.status()) {
    case rules::CopyStatus::Lent:
        return lentText(query, loanPeriod, loansReadable);
    case rules::CopyStatus::Held:
        return rules::copyStatusText(rules::CopyStatus::Held, query.fieldText(QStringLiteral("varo_nev")));
    case rules::CopyStatus::Withdrawn:
    case rules::CopyStatus::OnExhibition:
    case rules::CopyStatus::ReadingRoom:
    case rules::CopyStatus::OnShelf:
        break;
    }
    return facts.text();
}

} // namespace

std::vector<CopyRow> readCopies(db::Query& query, std::int32_t book, int loanPeriod, bool loansReadable)
{
    // Each name and loan by a sub-select, not a join: the server keeps its tables
    // behind ordered views, and a join with one walks all of its rows, where a
    // sub-select looks the key up. First the loans that name no copy, in the order
    // they were recorded.
    query.clear();
    query.add(loansReadable ? QStringLiteral("Select (select t.nev from tagok t where t.tagazon=k.tag) as nev,"
                                             "k.kolcsdatum,k.hatarido from tkolcsonzes k")
                            : QStringLiteral("Select k.konyv from %1 k").arg(loanMarks));
    query.add(QStringLiteral("where k.konyv=:konyv and k.peldany is null order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    std::deque<QString> unnamedLoans;
    for (; !query.eof(); query.next())
        unnamedLoans.push_back(lentText(query, loanPeriod, loansReadable));
    query.close();

    // A copy two loans name (written by another program) is listed with its first.
    const QString firstLoan = QStringLiteral("(select l.%1 from tkolcsonzes l where l.peldany=p.peldanyazon "
                                             "order by l.kolcsazon limit 1)");
    query.clear();
    query.add(QStringLiteral("Select p.peldanyazon,p.leltariszam,p.jelzet,p.beszerzes,p.forras,p.ar,p.megjegyzes,"));
    query.add(rules::copyStatusColumns(QStringLiteral("p"),
                                       loansReadable ? rules::StatusAccess::Full : rules::StatusAccess::Marks));
    if (loansReadable) {
        query.add(QStringLiteral(",(select t.nev from tagok t where t.tagazon=") + firstLoan.arg(QStringLiteral("tag"))
                  + QStringLiteral(") as nev"));
        query.add(u',' + firstLoan.arg(QStringLiteral("kolcsdatum")) + QStringLiteral(" as kolcsdatum"));
        query.add(u',' + firstLoan.arg(QStringLiteral("hatarido")) + QStringLiteral(" as hatarido"));
        query.add(QStringLiteral(",(select t.nev from tagok t where t.tagazon=(select e.tag from telojegyzes e "
                                 "where e.peldany=p.peldanyazon and e.allapot='félretéve')) as varo_nev"));
    }
    query.add(QStringLiteral("from tpeldany p where p.konyv=:konyv order by p.leltariszam"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    const rules::CopyStatusRow status(query);
    std::vector<CopyRow> rows;
    for (; !query.eof(); query.next()) {
        CopyRow row;
        row.id = query.fieldInteger(QStringLiteral("peldanyazon"));
        row.number = query.fieldInteger(QStringLiteral("leltariszam"));
        row.shelfMark = query.fieldText(QStringLiteral("jelzet"));
        row.accession = query.fieldText(QStringLiteral("beszerzes"));
        row.source = query.fieldText(QStringLiteral("forras"));
        if (!query.isNull(QStringLiteral("ar")))
            row.price = query.fieldInteger(QStringLiteral("ar"));
        row.note = query.fieldText(QStringLiteral("megjegyzes"));
        const rules::CopyStatusFacts facts = status.facts();
        const rules::CopyStatus state = facts.status();
        // The loans that name no copy take the copies in the stock that nothing else
        // holds, the lowest numbers first.
        if (state != rules::CopyStatus::Withdrawn && state != rules::CopyStatus::OnExhibition
            && state != rules::CopyStatus::Lent && !unnamedLoans.empty()) {
            row.where = unnamedLoans.front();
            unnamedLoans.pop_front();
        } else {
            row.where = whereText(query, facts, loanPeriod, loansReadable);
        }
        rows.push_back(row);
    }
    query.close();
    return rows;
}

std::optional<QString> bookCaption(db::Query& query, std::int32_t book)
{
    query.clear();
    query.add(QStringLiteral("Select k.cim,s.nev from tkonyvek k left join tszerzo s on s.szerzoazon=k.szerzo"));
    query.add(QStringLiteral("where k.konyvazon=:konyvazon"));
    query.bindInteger(QStringLiteral("konyvazon"), book);
    query.open();
    std::optional<QString> caption;
    if (!query.eof()) {
        const QString author = query.fieldText(QStringLiteral("nev"));
        const QString title = query.fieldText(QStringLiteral("cim"));
        caption = author.isEmpty() ? title : QStringLiteral("%1: %2").arg(author, title);
    }
    query.close();
    return caption;
}

QString priceText(std::optional<std::int32_t> price)
{
    QString text;
    appendPriceText(text, price);
    return text;
}

void appendPriceText(QString& to, std::optional<std::int32_t> price)
{
    if (!price)
        return;
    to.append(conversions::DecimalText(*price).view());
    to.append(QStringView(u" Ft"));
}

} // namespace copies
