#include "copies/copylist.h"

#include "core/conversions.h"
#include "db/query.h"
#include "rules/loandates.h"

#include <deque>

namespace copies {

namespace {

// The loans as a login reads them that may not read the loans themselves: the title
// and copy each loan names, no member and no day.
const QString loanMarks = QStringLiteral("tkolcsonzes_peldanyok");

// The institution a copy is out at on an exhibition loan; for a login that may not
// read the exhibition loans, an empty text where the copy is out, from the copies'
// exhibition marks alone.
QString exhibitionOf(bool loansReadable)
{
    return loansReadable
        ? QStringLiteral(",(select e.intezmeny from tkiallitasi_kolcsonzes e where e.kolcsonzesazon=(select "
                         "x.kolcsonzes from tkiallitasi_tetel x where x.peldany=p.peldanyazon and "
                         "x.visszaerkezett is null)) as intezmeny")
        : QStringLiteral(",(select '' from tkiallitasi_peldanyok x where x.peldany=p.peldanyazon) as intezmeny");
}

QString lentText(const db::Query& query, int loanPeriod, bool loansReadable)
{
    if (!loansReadable)
        return QStringLiteral("kölcsönben");
    const QDate due =
        dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")), loanPeriod);
    const QString holder = query.fieldText(QStringLiteral("nev"));
    return due.isValid() ? QStringLiteral("kölcsönben: %1, határidő %2").arg(holder, loanDateText(due))
                         : QStringLiteral("kölcsönben: %1").arg(holder);
}

} // namespace

std::vector<CopyRow> readCopies(db::Query& query, std::int32_t book, int loanPeriod,
                                const QHash<std::int32_t, QString>& withdrawn, bool loansReadable)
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
    const QString firstLoan = QStringLiteral("(select l.%1 from %2 l where l.peldany=p.peldanyazon "
                                             "order by l.kolcsazon limit 1)");
    const QString loans = loansReadable ? QStringLiteral("tkolcsonzes") : loanMarks;
    query.clear();
    query.add(QStringLiteral("Select p.peldanyazon,p.leltariszam,p.jelzet,p.beszerzes,p.forras,p.ar,p.megjegyzes,"));
    query.add(firstLoan.arg(QStringLiteral("kolcsazon"), loans) + QStringLiteral(" as kolcsazon"));
    if (loansReadable) {
        query.add(QStringLiteral(",(select t.nev from tagok t where t.tagazon=")
                  + firstLoan.arg(QStringLiteral("tag"), loans) + QStringLiteral(") as nev"));
        query.add(u',' + firstLoan.arg(QStringLiteral("kolcsdatum"), loans) + QStringLiteral(" as kolcsdatum"));
        query.add(u',' + firstLoan.arg(QStringLiteral("hatarido"), loans) + QStringLiteral(" as hatarido"));
    }
    query.add(exhibitionOf(loansReadable));
    query.add(QStringLiteral("from tpeldany p where p.konyv=:konyv order by p.leltariszam"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    std::vector<CopyRow> rows;
    for (; !query.eof(); query.next()) {
        const std::int32_t id = query.fieldInteger(QStringLiteral("peldanyazon"));
        CopyRow row;
        row.id = id;
        row.number = query.fieldInteger(QStringLiteral("leltariszam"));
        row.shelfMark = query.fieldText(QStringLiteral("jelzet"));
        row.accession = query.fieldText(QStringLiteral("beszerzes"));
        row.source = query.fieldText(QStringLiteral("forras"));
        if (!query.isNull(QStringLiteral("ar")))
            row.price = query.fieldInteger(QStringLiteral("ar"));
        row.note = query.fieldText(QStringLiteral("megjegyzes"));
        if (const auto label = withdrawn.constFind(id); label != withdrawn.cend())
            row.where = QStringLiteral("törölve: %1").arg(*label);
        else if (!query.isNull(QStringLiteral("intezmeny")))
            row.where = loansReadable
                ? QStringLiteral("kiállításon: %1").arg(query.fieldText(QStringLiteral("intezmeny")))
                : QStringLiteral("kiállításon");
        else if (!query.isNull(QStringLiteral("kolcsazon")))
            row.where = lentText(query, loanPeriod, loansReadable);
        rows.push_back(row);
    }
    query.close();
    for (CopyRow& row : rows) {
        if (!row.where.isEmpty())
            continue;
        if (unnamedLoans.empty()) {
            row.where = QStringLiteral("a polcon");
        } else {
            row.where = unnamedLoans.front();
            unnamedLoans.pop_front();
        }
    }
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
