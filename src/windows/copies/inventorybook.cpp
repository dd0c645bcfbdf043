#include "copies/inventorybook.h"

#include "copies/copylist.h"
#include "db/query.h"
#include "rules/copystatus.h"
#include "ui/busy.h"

namespace copies {

namespace {

// Number, accession, authors, title, publisher, published, source, price, shelf mark.
constexpr qsizetype inventoryColumns = 9;

QStringList lineRow(const QString& line)
{
    QStringList row(inventoryColumns);
    row[0] = line;
    return row;
}

QStringList closingRow(int year, int copies, qint64 forints)
{
    return lineRow(yearClosingLine(year, copies, forints));
}

// A copy stored with no day, or with a text that is no day, belongs to no year.
const QString undated = QStringLiteral("(p.beszerzes is null or p.beszerzes not like '____-__-__')");

QString authors(const db::Query& query)
{
    const QString first = query.fieldText(QStringLiteral("szerzo"));
    const QString second = query.fieldText(QStringLiteral("szerzo2"));
    if (second.isEmpty() || second == first)
        return first;
    if (first.isEmpty())
        return second;
    return first + QStringLiteral(", ") + second;
}

// The shelf mark, and where the copy was withdrawn, its list: "M 12, törölve: 2027/1".
// The book records what came in and what went out; the rest of a copy's states are
// the day's, not the book's.
QString shelfMarkCell(const QString& shelfMark, const rules::CopyStatusFacts& state)
{
    if (state.status() != rules::CopyStatus::Withdrawn)
        return shelfMark;
    const QString mark = state.text();
    return shelfMark.isEmpty() ? mark : shelfMark + QStringLiteral(", ") + mark;
}

// The place before the publisher, as a catalogue gives them: "Budapest : Móra".
QString publicationCell(const QString& place, const QString& publisher)
{
    if (place.isEmpty())
        return publisher;
    return publisher.isEmpty() ? place : QStringLiteral("%1 : %2").arg(place, publisher);
}

} // namespace

QString yearClosingLine(int year, int copies, qint64 forints)
{
    return QStringLiteral("%1. év: %2 példány, összesen %3 Ft").arg(year).arg(copies).arg(forints);
}

QString undatedHeading()
{
    return QStringLiteral("beszerzés dátuma ismeretlen");
}

QString undatedClosingLine(int copies, qint64 forints)
{
    return QStringLiteral("Ismeretlen beszerzési dátummal: %1 példány, összesen %2 Ft").arg(copies).arg(forints);
}

ui::TableText readInventoryBook(db::Query& query, int fromYear, int toYear)
{
    ui::TableText book;
    book.header = QStringList{QStringLiteral("Leltári szám"), QStringLiteral("Beszerzés"), QStringLiteral("Szerző(k)"),
                              QStringLiteral("Cím"),          QStringLiteral("Kiadó"),     QStringLiteral("Kiadás éve"),
                              QStringLiteral("Forrás"),       QStringLiteral("Ár"),        QStringLiteral("Jelzet")};
    // The dates are 'YYYY-MM-DD' texts: a year's copies lie between its first day and
    // the next year's, and sort by their first four letters.
    query.clear();
    query.add(QStringLiteral(
        "Select p.leltariszam,p.beszerzes,s1.nev as szerzo,s2.nev as szerzo2,k.cim,k.kiadashelye,ki.kiadnev,"));
    query.add(
        QStringLiteral("k.kiadev,p.forras,p.ar,p.jelzet,case when %1 then 1 else 0 end as ismeretlen,").arg(undated));
    // A withdrawn copy stays in the book, marked with its list's number.
    query.add(rules::copyStatusColumns(QStringLiteral("p"), rules::StatusAccess::Stock));
    query.add(QStringLiteral("from tpeldany p"));
    query.add(QStringLiteral("left join tkonyvek k on k.konyvazon=p.konyv"));
    query.add(QStringLiteral(
        "left join tszerzo s1 on s1.szerzoazon=k.szerzo left join tszerzo s2 on s2.szerzoazon=k.szerzo2"));
    query.add(QStringLiteral("left join kiado ki on ki.kiadazon=k.kiado"));
    query.add(QStringLiteral("where (p.beszerzes>=:tol and p.beszerzes<:ig and not %1) or %1").arg(undated));
    query.add(
        QStringLiteral("order by case when %1 then 1 else 0 end,substr(p.beszerzes,1,4),p.leltariszam").arg(undated));
    query.bindText(QStringLiteral("tol"), QStringLiteral("%1-01-01").arg(fromYear, 4, 10, QLatin1Char('0')));
    query.bindText(QStringLiteral("ig"), QStringLiteral("%1-01-01").arg(toYear + 1, 4, 10, QLatin1Char('0')));
    query.open();
    const rules::CopyStatusRow state(query);
    int year = 0;
    int copies = 0;
    qint64 forints = 0;
    bool inUndated = false;
    for (; !query.eof(); query.next()) {
        QString accession = query.fieldText(QStringLiteral("beszerzes"));
        const bool known = query.fieldInteger(QStringLiteral("ismeretlen")) == 0;
        const int rowYear = known ? accession.left(4).toInt() : 0;
        if (copies > 0 && (rowYear != year || !known) && !inUndated) {
            book.rows.append(closingRow(year, copies, forints));
            copies = 0;
            forints = 0;
        }
        if (!known && !inUndated) {
            // After the years, under a line of their own: in every range, as they
            // belong to none.
            book.rows.append(lineRow(undatedHeading()));
            inUndated = true;
        }
        if (!known && accession.isEmpty())
            accession = QStringLiteral("ismeretlen");
        year = rowYear;
        std::optional<std::int32_t> price;
        if (!query.isNull(QStringLiteral("ar")))
            price = query.fieldInteger(QStringLiteral("ar"));
        ++copies;
        forints += price.value_or(0);
        book.rows.append(QStringList{
            query.fieldText(QStringLiteral("leltariszam")), accession, authors(query),
            query.fieldText(QStringLiteral("cim")),
            publicationCell(query.fieldText(QStringLiteral("kiadashelye")), query.fieldText(QStringLiteral("kiadnev"))),
            query.fieldText(QStringLiteral("kiadev")), query.fieldText(QStringLiteral("forras")), priceText(price),
            shelfMarkCell(query.fieldText(QStringLiteral("jelzet")), state.facts())});
        ui::HandlerWork::rowFilled();
    }
    query.close();
    if (copies > 0)
        book.rows.append(inUndated ? lineRow(undatedClosingLine(copies, forints)) : closingRow(year, copies, forints));
    return book;
}

} // namespace copies
