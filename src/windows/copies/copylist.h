#pragma once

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
    // Where the copy is, by the rules' state: "a polcon", "kölcsönben: <name>,
    // határidő <date>", "félretéve: <name>", "helyben használható", "kiállításon:
    // <institution>" or "törölve: <list>".
    QString where;
};

// The title's copies in inventory-number order, each in its state as the rules tell it
// (rules/copystatus.h): a copy a loan names is out with that loan; the loans that name
// no copy (recorded before copies were kept, or lent again with none free) take the
// copies no loan, exhibition or withdrawal holds, the lowest numbers first, as lending
// counts them. The due dates count with the loan period given. A login that may not
// read the loans (a reading room's) sees a lent copy as "kölcsönben", never to whom,
// through the copies' loan marks alone, one out on an exhibition as "kiállításon",
// never where, and no hold.
std::vector<CopyRow> readCopies(db::Query& query, std::int32_t book, int loanPeriod, bool loansReadable = true);

// The title's caption: its author and title, as "Jókai Mór: Az arany ember"; none
// where the book is gone.
std::optional<QString> bookCaption(db::Query& query, std::int32_t book);

// "1500 Ft"; empty for no price.
QString priceText(std::optional<std::int32_t> price);
// The same text appended to a buffer: a list of many copies writes it without a
// string a copy.
void appendPriceText(QString& to, std::optional<std::int32_t> price);

} // namespace copies
