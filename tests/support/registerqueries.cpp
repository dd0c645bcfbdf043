/*
 * Puts a query together from its lines, binds the values and runs it: execute() for a statement,
 * open() and a walk to the last row for a select.
 */
#include "registerqueries.h"

#include "db/query.h"

namespace testdb {

namespace {

const QString queryName = QStringLiteral("fixture");

void addLines(db::Query& query, const QStringList& lines, const QVariantMap& bindings)
{
    for (const QString& line : lines)
        query.add(line);
    bind(query, bindings);
}

} // namespace

// The map's keys are the parameter names. The type has to be exactly int to bind as an integer: a
// qlonglong 5 goes as the text "5", a bool as "true".
void bind(db::Query& query, const QVariantMap& bindings)
{
    for (auto it = bindings.begin(); it != bindings.end(); ++it) {
        if (it.value().typeId() == QMetaType::Int)
            query.bindInteger(it.key(), it.value().toInt());
        else
            query.bindText(it.key(), it.value().toString());
    }
}

void runOnRegister(const QStringList& lines, const QVariantMap& bindings)
{
    db::Query query(queryName);
    addLines(query, lines, bindings);
    query.execute();
}

QStringList registerRows(const QStringList& lines, const QStringList& columns, const QVariantMap& bindings,
                         const QString& nullText)
{
    db::Query query(queryName);
    addLines(query, lines, bindings);
    query.open();
    QStringList found;
    for (; !query.eof(); query.next()) {
        QStringList values;
        // With nullText "<null>" a row of 3 and null reads "3|<null>"; with the default, a null
        // and an empty text read alike.
        for (const QString& column : columns)
            values.append(query.isNull(column) ? nullText : query.fieldText(column));
        found.append(values.join(u'|'));
    }
    query.close();
    return found;
}

} // namespace testdb
