/*
 * Reduces an SQLite schema to a sorted map of kind and name to definition, so that two registers
 * can be compared object by object. The program's side is not written down here: programSchema
 * makes a new register in a temporary folder through the database driver and reads it with the
 * same schemaOf as a backup. Both sides thus get the same evening of spaces and the same skipping
 * of SQLite's own tables, and differencesFrom can compare definitions as plain strings.
 */
#include "backup/sqliteschema.h"

#include "backup/sqlitefile.h"
#include "core/failure.h"
#include "db/aliases.h"
#include "db/engineerror.h"
#include "db/sqlitedriver.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUuid>

namespace backup {

namespace {

// Spaces are the writer's, not the definition's: runs of them count as one, and none
// around punctuation.
QString evened(const QString& statement)
{
    // "CREATE INDEX i ON t ( a , b )" becomes "CREATE INDEX i ON t(a,b)". Letter case and quoting
    // are kept, so a difference in those still counts.
    static const QRegularExpression aroundPunctuation(QStringLiteral("\\s*([(),;=])\\s*"));
    return statement.simplified().replace(aroundPunctuation, QStringLiteral("\\1"));
}

QString kindWord(const QString& kind)
{
    if (kind == u"table")
        return QStringLiteral("tábla");
    if (kind == u"index")
        return QStringLiteral("index");
    if (kind == u"view")
        return QStringLiteral("nézet");
    if (kind == u"trigger")
        return QStringLiteral("trigger");
    return kind;
}

QString described(const SchemaObject& object)
{
    // SQLite names the index behind a constraint after its table and a running number:
    // sqlite_autoindex_a_b_2 gives the table a_b. The message then names that table and the
    // columns, as the user never gave the index a name.
    static const QRegularExpression uniqueOf(QStringLiteral("^sqlite_autoindex_(.+)_\\d+$"));
    if (const QRegularExpressionMatch match = uniqueOf.match(object.name); match.hasMatch())
        return QStringLiteral("a(z) %1 tábla egyedi megkötése (%2)").arg(match.captured(1), object.definition);
    return QStringLiteral("a(z) %1 %2").arg(object.name, kindWord(object.kind));
}

// SQLite's own bookkeeping, which every register has and no restore brings in.
bool enginesOwn(const QString& name)
{
    // Tables such as sqlite_sequence are skipped, but the automatic indexes are kept: the
    // definition of a table holds only its columns, so a missing UNIQUE shows only through its
    // index.
    return name.startsWith(QLatin1String("sqlite_")) && !name.startsWith(QLatin1String("sqlite_autoindex_"));
}

} // namespace

Schema schemaOf(const SqliteFile& file)
{
    Schema schema;
    // An automatic index has a NULL sql, turned into an empty string here; the second pass knows
    // by it which indexes to describe by their columns.
    file.forEachRow(QStringLiteral("select type, name, coalesce(sql, '') from sqlite_master"),
                    [&](const QList<QByteArray>& row) {
                        const QString name = QString::fromUtf8(row.at(1));
                        if (enginesOwn(name))
                            return;
                        const QString kind = QString::fromUtf8(row.at(0));
                        schema[{kind, name}] = {kind, name, evened(QString::fromUtf8(row.at(2)))};
                    });
    // The definitions are completed in a second pass, once the names are collected. Only the
    // values change, so the map's order holds.
    for (auto& [key, object] : schema) {
        QStringList parts;
        if (object.kind == u"table") {
            file.forEachRow(QStringLiteral("select name, type from pragma_table_info(%1)").arg(quotedName(object.name)),
                            [&](const QList<QByteArray>& row) {
                                // A column declared without a type would leave a space at the end,
                                // which trimmed takes off. Two columns give, for example, "id
                                // INTEGER, cim TEXT".
                                parts.append(QString::fromUtf8(row.at(0) + ' ' + row.at(1)).trimmed());
                            });
            object.definition = parts.join(QStringLiteral(", "));
        } else if (object.definition.isEmpty()) {
            // The order by seqno keeps the columns in index order, so a UNIQUE over (a, b) differs
            // from one over (b, a).
            file.forEachRow(
                QStringLiteral("select name from pragma_index_info(%1) order by seqno").arg(quotedName(object.name)),
                [&](const QList<QByteArray>& row) { parts.append(QString::fromUtf8(row.at(0))); });
            object.definition = parts.join(QStringLiteral(", "));
        }
    }
    return schema;
}

void makeNewSqliteRegister(const QString& path)
{
    // Qt keeps connections by name for the whole process, and adding one under a name in use
    // replaces it; the random part keeps this one apart.
    const QString connectionName = QStringLiteral("uj-nyilvantartas-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The inner block ends the life of the QSqlDatabase before removeDatabase, which needs
        // that no copy of the connection is still in use.
        db::Alias alias{QStringLiteral("uj"), QStringLiteral("sqlite"), {{QStringLiteral("file"), path}}, {}};
        const db::SqliteDriver driver(alias);
        QSqlDatabase connection = QSqlDatabase::addDatabase(driver.qtDriverName(), connectionName);
        driver.configure(connection, {});
        if (!connection.open())
            throw Failure(driver.connectFailure(connection.lastError()));
        driver.prepare(connection);
        connection.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

Schema programSchema()
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Failure(QStringLiteral("Az ideiglenes mappa nem hozható létre: %1").arg(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("uj.sqlite"));
    makeNewSqliteRegister(path);
    // The temporary connection closes at the end of this statement, before the folder is deleted,
    // and the returned map holds nothing of the file.
    return schemaOf(SqliteFile(path, SqliteFile::Mode::ReadOnly));
}

QStringList differencesFrom(const Schema& program, const Schema& found)
{
    QStringList differences;
    // The key includes the kind, so a view named as one of the program's tables is told twice: the
    // view as foreign here, the table as missing below. An empty list means that the schemas
    // match.
    for (const auto& [key, object] : found) {
        const auto own = program.find(key);
        if (own == program.end())
            differences.append(QStringLiteral("%1 idegen").arg(described(object)));
        else if (own->second.definition != object.definition)
            differences.append(QStringLiteral("%1 másként van megadva").arg(described(object)));
    }
    for (const auto& [key, object] : program) {
        if (!found.contains(key))
            differences.append(QStringLiteral("%1 hiányzik").arg(described(object)));
    }
    return differences;
}

} // namespace backup
