#include "db/sqlitechangelog.h"

#include "core/failure.h"
#include "db/engineerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace db {

namespace {

struct Action {
    const char* triggerSuffix;
    const char* event;
    const char* name;
    const char* row; // the row whose id the entry names
    const char* condition; // which fields the entry lists
};

// An insert lists the fields it filled, a delete those the row had, a change those
// it changed; a change that changed nothing writes no entry.
constexpr std::array actions{
    Action{"felvetel", "INSERT", "felvétel", "NEW", "u IS NOT NULL"},
    Action{"modositas", "UPDATE", "módosítás", "NEW", "r IS NOT u"},
    Action{"torles", "DELETE", "törlés", "OLD", "r IS NOT NULL"},
};

QSqlQuery runQuery(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        throw Failure(engineMessage(query.lastError()));
    return query;
}

QString triggerName(const LoggedTable& table, const Action& action)
{
    return QStringLiteral("%1_naplo_%2").arg(table.table, QLatin1String(action.triggerSuffix));
}

QStringList loggedColumns(QSqlDatabase& connection, const LoggedTable& table)
{
    QSqlQuery query =
        runQuery(connection, QStringLiteral("select name from pragma_table_info('%1') order by cid").arg(table.table));
    QStringList columns;
    while (query.next()) {
        const QString column = query.value(0).toString();
        if (column != table.idColumn)
            columns.append(column);
    }
    return columns;
}

// The names are the program's own, never the user's: written into the statement as
// they stand. The fields come one row each, in the table's column order, and are
// gathered into the entry's list.
QString triggerStatement(const LoggedTable& table, const Action& action, const QStringList& columns)
{
    const QLatin1String event(action.event);
    const auto value = [](bool present, const char* row, const QString& column) {
        return present ? QStringLiteral("%1.\"%2\"").arg(QLatin1String(row), column) : QStringLiteral("NULL");
    };
    QStringList fields;
    for (const QString& column : columns)
        fields.append(QStringLiteral("SELECT '%1' AS m, %2 AS r, %3 AS u")
                          .arg(column, value(event != QLatin1String("INSERT"), "OLD", column),
                               value(event != QLatin1String("DELETE"), "NEW", column)));
    // A row of a table without other columns still has its insert and delete logged.
    if (fields.isEmpty())
        fields.append(QStringLiteral("SELECT NULL AS m, NULL AS r, NULL AS u"));
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN "
                          "INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) "
                          "SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), '%3', %4, '%5', "
                          "json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) "
                          "FROM (%6) WHERE m IS NOT NULL AND %7%8; END")
        .arg(triggerName(table, action), event, table.table, value(true, action.row, table.idColumn),
             QString::fromUtf8(action.name), fields.join(QStringLiteral(" UNION ALL ")),
             QLatin1String(action.condition),
             event == QLatin1String("UPDATE") ? QStringLiteral(" HAVING count(*) > 0") : QString());
}

} // namespace

void makeSqliteChangeLog(QSqlDatabase& connection, const std::vector<LoggedTable>& tables)
{
    for (const LoggedTable& table : tables) {
        const QStringList columns = loggedColumns(connection, table);
        for (const Action& action : actions) {
            runQuery(connection, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(triggerName(table, action)));
            runQuery(connection, triggerStatement(table, action, columns));
        }
    }
}

void nameSqliteLogUser(QSqlDatabase& connection, const QString& userName)
{
    runQuery(connection, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS naplo_felhasznalo (nev TEXT NOT NULL)"));
    runQuery(connection, QStringLiteral("DELETE FROM temp.naplo_felhasznalo"));
    QSqlQuery insert(connection);
    if (!insert.prepare(QStringLiteral("INSERT INTO temp.naplo_felhasznalo (nev) VALUES (:nev)")))
        throw Failure(engineMessage(insert.lastError()));
    insert.bindValue(QStringLiteral(":nev"), userName);
    if (!insert.exec())
        throw Failure(engineMessage(insert.lastError()));
    // The register's own triggers cannot see a connection's temporary table; this
    // trigger, the connection's own, can, and names the user in the entry just written.
    runQuery(connection,
             QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS tnaplo_felhasznalo AFTER INSERT ON main.tnaplo "
                            "FOR EACH ROW BEGIN UPDATE tnaplo SET felhasznalo = "
                            "(SELECT nev FROM temp.naplo_felhasznalo) WHERE naploazon = NEW.naploazon; END"));
}

QString computerUserName()
{
    const passwd* const account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

} // namespace db
