/*
 * Reads the change log table into entries whose changes are already worded for display.
 * readEntries turns a filter into one select, binds what it asks for and passes each row's stored
 * field list through changesText, which picks old or new values by the row's action. readUsers
 * supplies the names to filter by, and loggedTables is the one list that pairs table names with
 * captions. Both readers run on the caller's query and close it at the end, so one query can serve
 * them in turn.
 */
#include "changelog/changelogentries.h"

#include "db/query.h"
#include "records/statement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace changelog {

namespace {

// Null, a missing key, an array and an object all end in the default branch, so they look the same
// as an empty text.
QString valueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().isEmpty() ? QStringLiteral("(üres)") : value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // A whole number goes through qint64 because QString::number on a double keeps six
        // significant digits: 1234567 would come out as 1.23457e+06. A value such as 2.5 fails the
        // comparison and keeps its fraction.
        const auto whole = static_cast<qint64>(number);
        return double(whole) == number ? QString::number(whole) : QString::number(number);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("igen") : QStringLiteral("nem");
    default:
        return QStringLiteral("(üres)");
    }
}

} // namespace

const std::vector<LoggedTable>& loggedTables()
{
    // Built on the first call and kept, so references to it stay valid. The window derives its
    // list positions from this order.
    static const std::vector<LoggedTable> tables{
        {QStringLiteral("tkonyvek"), QStringLiteral("könyv")},
        {QStringLiteral("tszerzo"), QStringLiteral("szerző")},
        {QStringLiteral("kiado"), QStringLiteral("kiadó")},
        {QStringLiteral("tagok"), QStringLiteral("tag")},
        {QStringLiteral("tkolcsonzes"), QStringLiteral("kölcsönzés")},
        {QStringLiteral("tpeldany"), QStringLiteral("példány")},
    };
    return tables;
}

QString tableCaption(const QString& table)
{
    for (const LoggedTable& logged : loggedTables()) {
        if (logged.table == table)
            return logged.caption;
    }
    return table;
}

std::vector<Entry> readEntries(db::Query& query, const Filter& filter)
{
    // Only the parts set are conditions: a day bound compares as a time on
    // PostgreSQL, and an empty text is none.
    records::Statement statement{
        QStringLiteral("Select naploazon,mikor,felhasznalo,tabla,azon,muvelet,valtozasok from tnaplo where 1=1")};
    // Each condition starts with "and", which "where 1=1" makes valid even when it is the first or
    // when none follows.
    if (!filter.table.isEmpty())
        statement.append(QStringLiteral("and tabla=:tabla"));
    if (filter.record)
        statement.append(QStringLiteral("and azon=:azon"));
    if (!filter.user.isEmpty())
        statement.append(QStringLiteral("and felhasznalo=:felhasznalo"));
    if (filter.from.isValid())
        statement.append(QStringLiteral("and mikor>=:tol"));
    if (filter.to.isValid())
        statement.append(QStringLiteral("and mikor<:ig"));
    // The id settles the order of entries that share the same time.
    statement.append(QStringLiteral("order by mikor desc,naploazon desc"));
    records::setStatement(query, statement);
    // These tests repeat the ones above, so a parameter is bound exactly when its placeholder is
    // in the text. A new condition needs both halves.
    if (!filter.table.isEmpty())
        query.bindText(QStringLiteral("tabla"), filter.table);
    if (filter.record)
        query.bindInteger(QStringLiteral("azon"), *filter.record);
    if (!filter.user.isEmpty())
        query.bindText(QStringLiteral("felhasznalo"), filter.user);
    if (filter.from.isValid())
        query.bindText(QStringLiteral("tol"), filter.from.toString(Qt::ISODate));
    // The bound is the start of the next day, compared with "<": for 2026-12-31 it is 2027-01-01,
    // so an entry at 23:59:59 on the last day is still listed.
    if (filter.to.isValid())
        query.bindText(QStringLiteral("ig"), filter.to.addDays(1).toString(Qt::ISODate));

    std::vector<Entry> entries;
    query.open();
    const db::Query::Column when = query.column(QStringLiteral("mikor"));
    const db::Query::Column user = query.column(QStringLiteral("felhasznalo"));
    const db::Query::Column table = query.column(QStringLiteral("tabla"));
    const db::Query::Column record = query.column(QStringLiteral("azon"));
    const db::Query::Column action = query.column(QStringLiteral("muvelet"));
    const db::Query::Column changes = query.column(QStringLiteral("valtozasok"));
    for (; !query.eof(); query.next()) {
        Entry entry;
        entry.when = query.fieldText(when);
        entry.user = query.fieldText(user);
        entry.table = query.fieldText(table);
        // An entry without a record id keeps an empty optional, which stays distinct from id 0.
        if (!query.isNull(record))
            entry.record = query.fieldInteger(record);
        entry.action = query.fieldText(action);
        entry.changes = changesText(entry.action, query.fieldText(changes));
        entries.push_back(std::move(entry));
    }
    query.close();
    return entries;
}

QStringList readUsers(db::Query& query)
{
    records::setStatement(query,
                          {QStringLiteral("Select distinct felhasznalo from tnaplo where felhasznalo<>''"),
                           QStringLiteral("order by felhasznalo")});
    QStringList users;
    for (query.open(); !query.eof(); query.next())
        users.append(query.fieldText(QStringLiteral("felhasznalo")));
    query.close();
    return users;
}

QString changesText(const QString& action, const QString& fields)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(fields.toUtf8(), &error);
    // Text that does not parse, an empty one included, or that parses to something other than a
    // list is returned unchanged.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return fields;
    const bool change = action == QStringLiteral("módosítás");
    const bool removed = action == QStringLiteral("törlés");
    QStringList parts;
    for (const QJsonValue& field : document.array()) {
        const QJsonObject object = field.toObject();
        const QString name = object.value(QLatin1String("mezo")).toString();
        const QString before = valueText(object.value(QLatin1String("regi")));
        const QString after = valueText(object.value(QLatin1String("uj")));
        if (change)
            parts.append(QStringLiteral("%1: %2 → %3").arg(name, before, after));
        else
            parts.append(QStringLiteral("%1: %2").arg(name, removed ? before : after));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace changelog
