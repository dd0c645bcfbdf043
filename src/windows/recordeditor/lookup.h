#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace db {
class Query;
}
class NamesById;

// How a name or title is found by the id a row names: the statement of one parameter
// that reads it, and the table and columns it comes from, so that a long list can
// read them all at once.
struct NameLookup {
    QString statement;
    QString parameter;
    QString table;
    QString idColumn;
    QString nameColumn;
};

// A row may name a record that is not there (a book stored without a second author,
// an author deleted since): its name is then empty, and the list being filled goes
// on. The id comes as a number or, as the book search hands it on, as its text.
QString lookUpText(db::Query& query, const NameLookup& lookup, std::int32_t id);
QString lookUpText(db::Query& query, const NameLookup& lookup, const QString& id);
// lookUpText's name written over the buffer, which keeps its room from row to row: a
// long list names its rows without a string each.
void lookUpTextInto(db::Query& query, const NameLookup& lookup, std::int32_t id, QString& into);

// What the lookups of one fill found, kept while the fill runs, so that a list costs
// the same few statements however long it is: over a slow link every statement is a
// round trip. While the memo lives every lookup goes through it. The small tables a
// list names again and again (authors, publishers) are read whole, all in one
// statement, at the first lookup of any of them. A large table (members, books) is
// read whole at its first lookup, unless the fill has walked it already and told the
// memo the names it read (rememberName): then the first id a walk did not meet costs
// one statement counting the rows of every table walked, and a table is read whole
// only when its walk did not see them all.
class LookupMemo {
public:
    LookupMemo();
    ~LookupMemo();
    LookupMemo(const LookupMemo&) = delete;
    LookupMemo& operator=(const LookupMemo&) = delete;

    QString find(db::Query& query, const NameLookup& lookup, std::int32_t id);
    void findInto(db::Query& query, const NameLookup& lookup, std::int32_t id, QString& into);
    void remember(const NameLookup& lookup, std::int32_t id, QStringView name);

private:
    // The names of the lookup's table, read where they may hold the id and are not
    // read yet.
    NamesById& namesFor(db::Query& query, const NameLookup& lookup, std::int32_t id);

    struct Tables;
    std::unique_ptr<Tables> m_tables;
    LookupMemo* m_previous;
};

// A name a walk over the lookup's own table read, for the lookups of the fill
// running; outside a fill it is not kept.
void rememberName(const NameLookup& lookup, std::int32_t id, QStringView name);

// The name of a record the user has just picked, which must be there: where it is
// not, reading it fails with "Invalid variant type conversion" and nothing is named.
QString pickedName(db::Query& query, const NameLookup& lookup, std::int32_t id);

// Whether the statement, one parameter bound to the id, finds a row: a record that
// another program may have deleted since the list naming it was filled.
bool rowExists(db::Query& query, const QString& statement, const QString& parameter, std::int32_t id);
