#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Query;
}

namespace copies {

// One copy of a title as its window lists it.
struct CopyRow {
    std::int32_t id = 0;
    std::int32_t number = 0;
    QString shelfMark;
    // 'YYYY-MM-DD', empty where not known.
    QString accession;
    QString source;
    std::optional<std::int32_t> price;
    QString note;
    // "a polcon", "kölcsönben: <name>, határidő <date>", "kiállításon: <institution>"
    // or "törölve: <list>".
    QString where;
};

// The title's copies in inventory-number order, where each is: a copy a loan names is
// out with that loan; the loans that name no copy (recorded before copies were kept,
// or lent again with none free) take the copies no loan names, the lowest numbers
// first, as lending counts them. A withdrawn copy is listed with its list's label
// (withdrawn: copy id to label), and takes no loan. The due dates count with the loan
// period given. A login that may not read the loans (a reading room's) sees a lent
// copy as "kölcsönben", never to whom, through the copies' loan marks alone, and one
// out on an exhibition as "kiállításon", never where.
std::vector<CopyRow> readCopies(db::Query& query, std::int32_t book, int loanPeriod,
                                const QHash<std::int32_t, QString>& withdrawn, bool loansReadable = true);

// The title's caption: its author and title, as "Jókai Mór: Az arany ember"; none
// where the book is gone.
std::optional<QString> bookCaption(db::Query& query, std::int32_t book);

// "1500 Ft"; empty for no price.
QString priceText(std::optional<std::int32_t> price);
// The same text appended to a buffer: a list of many copies writes it without a
// string a copy.
void appendPriceText(QString& to, std::optional<std::int32_t> price);

} // namespace copies
