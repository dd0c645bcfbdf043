#include "recordeditor/lookup.h"

#include "db/query.h"
#include "recordeditor/names.h"
#include "recordeditor/namesbyid.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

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

// The number an id text spells when it is the way a list writes ids (an optional
// minus sign, then digits without a leading zero), if it is.
bool plainNumber(const QString& text, std::int32_t& number)
{
    const qsizetype digits = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == digits || text.size() - digits > 10 || (text.at(digits) == u'0' && text.size() > 1))
        return false;
    std::int64_t value = 0;
    for (qsizetype i = digits; i < text.size(); ++i) {
        const char16_t letter = text.at(i).unicode();
        if (letter < u'0' || letter > u'9')
            return false;
        value = value * 10 + (letter - u'0');
    }
    if (digits)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    number = std::int32_t(value);
    return true;
}

} // namespace

struct LookupMemo::Tables {
    struct Names {
        NamesById byId;
        // Every row of the table is in byId: an id not there has no row.
        bool whole = false;
        // Names a walk over the table read; their count is checked once, at the first miss
        // of this table or of another one a walk read.
        bool remembered = false;
        bool countChecked = false;
    };
    // The lookups are the program's own, each defined once, and a fill uses a few.
    std::vector<std::pair<const NameLookup*, Names>> byLookup;

    Names& of(const NameLookup& lookup)
    {
        for (auto& [known, names] : byLookup) {
            if (known == &lookup)
                return names;
        }
        return byLookup.emplace_back(&lookup, Names()).second;
    }

    void readSmallTables(db::Query& query)
    {
        // The identifiers come from the program's own lookups, never from a user.
        QStringList selects;
        for (int kind = 0; kind < int(names::smallTables.size()); ++kind) {
            const NameLookup& table = *names::smallTables[std::size_t(kind)];
            selects.append(QStringLiteral("select %1 as kind, %2 as id, %3 as name from %4")
                               .arg(QString::number(kind), table.idColumn, table.nameColumn, table.table));
        }
        prepare(query, selects.join(QStringLiteral(" union all ")));
        query.open();
        QString name;
        for (; !query.eof(); query.next()) {
            const NameLookup& table = *names::smallTables[std::size_t(query.fieldInteger(QStringLiteral("kind")))];
            query.readFieldText(QStringLiteral("name"), name);
            of(table).byId.insert(query.fieldInteger(QStringLiteral("id")), name);
        }
        query.close();
        for (const NameLookup* table : names::smallTables)
            of(*table).whole = true;
    }

    void readWhole(db::Query& query, const NameLookup& lookup)
    {
        Names& known = of(lookup);
        known.byId.clear();
        prepare(query, QStringLiteral("select %1, %2 from %3").arg(lookup.idColumn, lookup.nameColumn, lookup.table));
        query.open();
        QString name;
        for (; !query.eof(); query.next()) {
            query.readFieldText(lookup.nameColumn, name);
            known.byId.insert(query.fieldInteger(lookup.idColumn), name);
        }
        query.close();
        known.whole = true;
    }

    // Counts the rows of every table a walk read and nothing counted yet, in one
    // statement: a table that holds as many rows as its walk met was met whole. A fill
    // walks a table before it looks names up in it, and a list's lookups miss in each
    // table soon, so that one count answers for them all.
    void countWalkedTables(db::Query& query)
    {
        std::vector<Names*> counted;
        QStringList counts;
        for (auto& [lookup, names] : byLookup) {
            if (!names.remembered || names.countChecked || names.whole)
                continue;
            names.countChecked = true;
            counts.append(QStringLiteral("(select count(*) from %1) as n%2").arg(lookup->table).arg(counts.size()));
            counted.push_back(&names);
        }
        if (counted.empty())
            return;
        // The identifiers come from the program's own lookups, never from a user.
        prepare(query, QStringLiteral("select ") + counts.join(QStringLiteral(", ")));
        query.open();
        for (std::size_t table = 0; table < counted.size(); ++table) {
            const std::int32_t rows = query.fieldInteger(QStringLiteral("n%1").arg(table));
            counted[table]->whole = rows == counted[table]->byId.size();
        }
        query.close();
    }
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

NamesById& LookupMemo::namesFor(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    Tables::Names& known = m_tables->of(lookup);
    if (known.whole || !known.byId.find(id).isNull())
        return known.byId;
    if (std::find(names::smallTables.cbegin(), names::smallTables.cend(), &lookup) != names::smallTables.cend())
        m_tables->readSmallTables(query);
    else if (known.remembered && !known.countChecked)
        m_tables->countWalkedTables(query);
    // Reading the small tables may have added entries, and moved this one.
    Tables::Names& read = m_tables->of(lookup);
    if (!read.whole)
        m_tables->readWhole(query, lookup);
    return read.byId;
}

QString LookupMemo::find(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    const QString* found = namesFor(query, lookup, id).findString(id);
    return found ? *found : QString();
}

void LookupMemo::findInto(db::Query& query, const NameLookup& lookup, std::int32_t id, QString& into)
{
    const QStringView found = namesFor(query, lookup, id).find(id);
    into.resize(0);
    into.append(found);
}

void LookupMemo::remember(const NameLookup& lookup, std::int32_t id, QStringView name)
{
    Tables::Names& known = m_tables->of(lookup);
    known.byId.insert(id, name);
    known.remembered = true;
}

void rememberName(const NameLookup& lookup, std::int32_t id, QStringView name)
{
    if (currentMemo)
        currentMemo->remember(lookup, id, name);
}

QString lookUpText(db::Query& query, const NameLookup& lookup, std::int32_t id)
{
    return currentMemo ? currentMemo->find(query, lookup, id) : lookUpOne(query, lookup, id);
}

void lookUpTextInto(db::Query& query, const NameLookup& lookup, std::int32_t id, QString& into)
{
    if (currentMemo)
        currentMemo->findInto(query, lookup, id, into);
    else
        into = lookUpOne(query, lookup, id);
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
