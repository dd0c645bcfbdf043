#include "db/postgresschema.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "db/migrations.h"
#include "db/schema.h"
#include "db/upgradeapproval.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

const QString folder = QStringLiteral(":/db/schema/postgresql");

// The key of the advisory lock that queues two upgrades of the same database.
constexpr qint64 upgradeLockKey = 7'464'971'001;

QSqlQuery run(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        throw Failure(engineMessage(query.lastError()));
    return query;
}

struct RegisterState {
    int version = 0;
    bool numbered = false;
    // Whether the login owns the register (or is a member of its owner, or the
    // server's superuser); for an empty database, whether it may make tables in it.
    bool owner = false;
};

// A register made before there was a number: the generation its tables show, read
// from the catalogue every login may read, whatever its rights on the tables, each
// generation's mark in its order, the first one missing ending the count. The server's
// migration files could be run in any order, so a step found done in part is run
// again: every step makes only what is missing.
int recognisedVersion(QSqlDatabase& connection)
{
    QSqlQuery query =
        run(connection,
            QStringLiteral("select to_regclass('tkolcsonzes_adat') is not null, "
                           "exists (select from pg_attribute where attrelid = to_regclass('tkolcsonzes_adat') "
                           "and attname = 'kolcsdatum' and not attisdropped), "
                           "exists (select from pg_attribute where attrelid = to_regclass('tkolcsonzes_adat') "
                           "and attname = 'hatarido' and not attisdropped) "
                           "and to_regclass('tkolcsonzes_elozmeny') is not null, "
                           "to_regprocedure('tnaplo_ir()') is not null, "
                           "case when exists (select from pg_roles where rolname = 'vendira_pult') and "
                           "to_regclass('tkonyvek') is not null "
                           "then has_table_privilege('vendira_pult', 'tkonyvek', 'SELECT') else false end, "
                           "to_regclass('tpeldany_adat') is not null, "
                           "to_regclass('ttorlesijegyzek') is not null, "
                           "exists (select from pg_attribute where attrelid = to_regclass('tagok_adat') "
                           "and attname = 'belepes' and not attisdropped)"));
    query.next();
    int version = 0;
    while (version < query.record().count() && query.value(version).toBool())
        ++version;
    return version;
}

RegisterState stateOf(QSqlDatabase& connection)
{
    QSqlQuery found =
        run(connection,
            QStringLiteral(
                "select to_regclass('tverzio') is not null, to_regclass('tkonyvek_adat') is not null, "
                "coalesce(pg_has_role((select relowner from pg_class where oid = coalesce(to_regclass('tverzio'), "
                "to_regclass('tkonyvek_adat'))), 'USAGE'), has_schema_privilege(current_schema(), 'CREATE'))"));
    found.next();
    RegisterState state;
    state.numbered = found.value(0).toBool();
    state.owner = found.value(2).toBool();
    const bool tables = found.value(1).toBool();
    found.finish();
    if (state.numbered) {
        QSqlQuery version = run(connection, QStringLiteral("select verzio from tverzio"));
        state.version = version.next() ? version.value(0).toInt() : 0;
    } else if (tables) {
        state.version = recognisedVersion(connection);
    }
    return state;
}

void writeVersion(QSqlDatabase& connection, int version)
{
    // Every login reads the version at its connect; only the owner writes it.
    run(connection,
        QStringLiteral("CREATE TABLE IF NOT EXISTS tverzio (verzio INTEGER NOT NULL, "
                       "legregebbi_iro INTEGER NOT NULL, egyetlen BOOLEAN NOT NULL DEFAULT true "
                       "UNIQUE CHECK (egyetlen))"));
    run(connection, QStringLiteral("GRANT SELECT ON tverzio TO PUBLIC"));
    run(connection, QStringLiteral("DELETE FROM tverzio"));
    run(connection, QStringLiteral("INSERT INTO tverzio (verzio, legregebbi_iro) VALUES (%1, %1)").arg(version));
}

QString olderSentence(int registerVersion, int programVersion)
{
    return QStringLiteral("A nyilvántartás a program egy régebbi változatával készült (%1. változat; ez a program a "
                          "%2. változatot használja): a rendszergazda alakítsa át a „vendira-admin migrate” "
                          "paranccsal, a nyilvántartás tulajdonosaként.")
        .arg(registerVersion)
        .arg(programVersion);
}

} // namespace

int migratePostgresRegister(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told)
{
    if (!connection.transaction())
        throw Failure(engineMessage(connection.lastError()));
    try {
        // What a step finds already made it says in a notice no one reads.
        run(connection, QStringLiteral("SET LOCAL client_min_messages = warning"));
        run(connection, QStringLiteral("select pg_advisory_xact_lock(%1)").arg(upgradeLockKey));
        const int newest = newestVersion(folder);
        const RegisterState state = stateOf(connection);
        const int version = state.version;
        if (version > newest)
            throw Failure(newerRegisterSentence(version, newest));
        if (version == newest && state.numbered) {
            connection.commit();
            return 0;
        }
        int ran = 0;
        for (const MigrationStep& step : migrationSteps(folder)) {
            if (step.number <= version)
                continue;
            if (told)
                told(step);
            for (const QString& statement : schemaStatements(step.resource))
                run(connection, statement);
            ++ran;
        }
        writeVersion(connection, newest);
        if (!connection.commit())
            throw Failure(engineMessage(connection.lastError()));
        return ran;
    } catch (const Failure&) {
        connection.rollback();
        throw;
    }
}

void checkPostgresRegister(QSqlDatabase& connection)
{
    const int newest = newestVersion(folder);
    const RegisterState state = stateOf(connection);
    if (state.version == newest && (state.numbered || !state.owner))
        return;
    if (state.version > newest)
        throw Failure(newerRegisterSentence(state.version, newest));
    if (state.version == newest) {
        // Made before there was a number, and lacking nothing: given its number.
        migratePostgresRegister(connection);
        return;
    }
    UpgradeApprover* const approver = currentUpgradeApprover();
    if (!state.owner || !approver)
        throw Failure(olderSentence(state.version, newest));
    if (!approver->approve({state.version, newest, stepsAfter(folder, state.version)}, connection))
        throw Failure(QStringLiteral("A nyilvántartás nem alakult át (%1. változat; ez a program a %2. változatot "
                                     "használja), ezért a program nem használja.")
                          .arg(state.version)
                          .arg(newest));
    migratePostgresRegister(connection);
}

} // namespace db
