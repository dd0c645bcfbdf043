#include "records/lookup.h"

#include "db/query.h"

#include <QHash>

namespace {

// Distinct ids a fill looks up one by one before it reads the whole table instead.
constexpr int lookupsBeforeWholeTable = 100;

LookupMemo* currentMemo = nullptr;

void prepare(db::Query& query, const QString& statement)
{
    query.clear();
    query.add(statement);
}

// The name the bound statement finds, or empty text: right after an open, the end
// mark means it found no row.
QString readName(db::Query& query, const NameLookup& lookup)
{
    query.open();
    const QString text = query.eof() ? QString() : query.fieldText(lookup.nameColumn);
    query.close();
    return text;
}

QString lookUpOne(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    prepare(query, lookup.statement);
    query.bindInteger(lookup.parameter, id);
    return readName(query, lookup);
}

// The number an id text spells when it is the way a list writes ids, if it is.
bool plainNumber(const QString& text, std::int32_t& number)
{
    bool ok = false;
    number = text.toInt(&ok);
    return ok && QString::number(number) == text;
}

} // namespace

struct LookupMemo::Tables {
    struct Names {
        QHash<std::int32_t, QString> byId;
        int lookups = 0;
        bool whole = false;
    };
    QHash<QString, Names> byStatement;
};

LookupMemo::LookupMemo()
    : m_tables(std::make_unique<Tables>())
    , m_previous(currentMemo)
{
    currentMemo = this;
}

LookupMemo::~LookupMemo()
{
    currentMemo = m_previous;
}

QString LookupMemo::find(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    Tables::Names& names = m_tables->byStatement[lookup.statement];
    const auto found = names.byId.constFind(id);
    if (found != names.byId.cend())
        return *found;
    if (names.whole)
        return {};
    if (++names.lookups <= lookupsBeforeWholeTable) {
        const QString name = lookUpOne(query, lookup, id);
        names.byId.insert(id, name);
        return name;
    }
    // The identifiers come from the program's own lookups, never from a user.
    prepare(query, QStringLiteral("select %1, %2 from %3").arg(lookup.idColumn, lookup.nameColumn, lookup.table));
    query.open();
    for (; !query.eof(); query.next())
        names.byId.insert(query.fieldInteger(lookup.idColumn), query.fieldText(lookup.nameColumn));
    query.close();
    names.whole = true;
    return names.byId.value(id);
}

QString lookUpText(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    return currentMemo ? currentMemo->find(query, lookup, id) : lookUpOne(query, lookup, id);
}

QString lookUpText(db::Query& query, const NameLookup& lookup, const QString& id)
{
    // A row without the id (one another program wrote) names nobody.
    if (id.isEmpty())
        return {};
    std::int32_t number = 0;
    if (plainNumber(id, number))
        return lookUpText(query, lookup, number);
    prepare(query, lookup.statement);
    query.bindText(lookup.parameter, id);
    return readName(query, lookup);
}

QString pickedName(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    prepare(query, lookup.statement);
    query.bindInteger(lookup.parameter, id);
    query.open();
    const QString name = query.fieldText(lookup.nameColumn);
    query.close();
    return name;
}

bool rowExists(db::Query& query, const QString& statement, const QString& parameter, std::int32_t id)
{
    prepare(query, statement);
    query.bindInteger(parameter, id);
    query.open();
    const bool found = !query.eof();
    query.close();
    return found;
}
