/*
 * Collects the lines of the about window from the program's version, the register's alias and the
 * database engine. The alias is looked up first, because the register's place, the backup folder
 * and the choice of version query depend on it. A Failure on the way becomes a line of text, so
 * the facts gathered before it are still returned.
 */
#include "help/aboutwindow.h"

#include "backup/automaticbackup.h"
#include "core/failure.h"
#include "db/aliases.h"
#include "db/query.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString registerAlias = QStringLiteral("_vendira");

// SQLite gives its file setting as it stands. For a server, an empty host is shown as localhost
// and an empty port is left out with its colon: no host, port 5433 and database "konyvtar" give
// "localhost:5433, adatbázis: konyvtar" after the prefix.
QString registerPlace(const db::Alias& alias)
{
    if (alias.driver == QStringLiteral("sqlite"))
        return alias.setting(QStringLiteral("file"));
    const QString port = alias.setting(QStringLiteral("port"));
    const QString host = alias.setting(QStringLiteral("host"));
    return QStringLiteral("PostgreSQL-kiszolgáló: %1%2, adatbázis: %3")
        .arg(host.isEmpty() ? QStringLiteral("localhost") : host,
             port.isEmpty() ? QString() : QStringLiteral(":") + port, alias.setting(QStringLiteral("database")));
}

// Both selects name their column valtozat, so a single read below serves either engine.
QString engineVersion(const db::Alias& alias)
{
    const bool isSqlite = alias.driver == QStringLiteral("sqlite");
    db::Query query(QStringLiteral("nevjegyq"));
    query.add(isSqlite ? QStringLiteral("select sqlite_version() as valtozat")
                       : QStringLiteral("select current_setting('server_version') as valtozat"));
    query.open();
    const QString version = query.fieldText(QStringLiteral("valtozat"));
    query.close();
    return (isSqlite ? QStringLiteral("SQLite ") : QStringLiteral("PostgreSQL ")) + version;
}

} // namespace

AboutFacts aboutFacts()
{
    // VENDIRA_VERSION has to expand to a string literal, since QStringLiteral takes nothing else.
    AboutFacts facts{{QStringLiteral("Változat:"), QStringLiteral(VENDIRA_VERSION)}};
    try {
        const db::Alias alias = db::findAlias(registerAlias);
        facts.push_back({QStringLiteral("Nyilvántartás:"), registerPlace(alias)});
        if (alias.driver == QStringLiteral("sqlite")) {
            const QString backups = backup::backupFolderOf(alias.setting(QStringLiteral("file")));
            // The folder is listed only where it exists, so no line points to a place that is not
            // there.
            if (QFileInfo::exists(backups))
                facts.push_back({QStringLiteral("Biztonsági mentések:"), QDir::toNativeSeparators(backups)});
        }
        // Has its own try so that a failing engine costs only this line; the outer catch would add
        // a second "Nyilvántartás:" line after the place already listed.
        try {
            facts.push_back({QStringLiteral("Adatbázismotor:"), engineVersion(alias)});
        } catch (const Failure& failure) {
            facts.push_back(
                {QStringLiteral("Adatbázismotor:"), QStringLiteral("nem érhető el (%1)").arg(failure.message())});
        }
    } catch (const Failure& failure) {
        facts.push_back({QStringLiteral("Nyilvántartás:"), failure.message()});
    }
    return facts;
}
