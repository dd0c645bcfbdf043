// The register's version at every connect, on both engines: an older register of each
// generation, kept as a fixture from the program's history, is brought up to date and
// then has what a new register has; a newer one, one that cannot be written now, and
// an older shared register reached by a login that does not own it are refused, with
// nothing written.

#include "testregister.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/migrations.h"
#include "db/upgradeapproval.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <optional>

using dbtest::Engine;
using dbtest::failureOf;

namespace {

const QString noFailure = QStringLiteral("(no failure)");

QString folderOf(Engine engine)
{
    return engine == Engine::Sqlite ? QStringLiteral(":/db/schema/sqlite") : QStringLiteral(":/db/schema/postgresql");
}

int newest(Engine engine)
{
    return db::newestVersion(folderOf(engine));
}

// The generations each engine's registers had, oldest first: the steps' names.
QStringList generations(Engine engine)
{
    QStringList names;
    for (const db::MigrationStep& step : db::migrationSteps(folderOf(engine))) {
        const QString name = step.name.mid(4);
        // An embedded register has no roles: no register of its own stood at that step.
        if (engine == Engine::Sqlite && name == u"szerepkorok")
            continue;
        // A step made after registers kept their version had no register without one.
        if (!QFile::exists(testdb::oldRegisterFixture(engine, name)))
            break;
        names.append(name);
    }
    return names;
}

// What the approver was asked, and its answer.
class TestApprover final : public db::UpgradeApprover {
public:
    explicit TestApprover(bool answer)
        : m_answer(answer)
    {
    }
    bool approve(const db::PendingUpgrade& upgrade, QSqlDatabase&) override
    {
        asked.append(
            QStringLiteral("%1 -> %2: %3").arg(upgrade.registerVersion).arg(upgrade.programVersion).arg(upgrade.steps));
        return m_answer;
    }
    QStringList asked;

private:
    bool m_answer;
};

// The rows of a select on a connection of its own, columns joined by "|".
QStringList rowsOn(QSqlDatabase& connection, const QString& select)
{
    QSqlQuery query(connection);
    if (!query.exec(select))
        qFatal("%s: %s", qPrintable(select), qPrintable(query.lastError().text()));
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int column = 0; column < query.record().count(); ++column)
            fields.append(query.value(column).toString().simplified());
        rows.append(fields.join(u'|'));
    }
    return rows;
}

template <typename Action>
void withConnection(Engine engine, const QString& where, Action action)
{
    const QString name = QStringLiteral("catalogue");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(
            engine == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        if (engine == Engine::Sqlite) {
            connection.setDatabaseName(where);
        } else {
            connection.setHostName(testdb::postgresHost());
            connection.setPort(testdb::postgresPort());
            connection.setDatabaseName(where);
            connection.setUserName(QStringLiteral("ulmara"));
        }
        if (!connection.open())
            qFatal("cannot open %s", qPrintable(where));
        action(connection);
    }
    QSqlDatabase::removeDatabase(name);
}

// Tables with their columns, indexes, triggers, views, constraints, rights and the
// version, as the engine's own catalogue lists them.
QStringList catalogueOf(Engine engine, const QString& where)
{
    QStringList catalogue;
    withConnection(engine, where, [&](QSqlDatabase& connection) {
        const QStringList selects = engine == Engine::Sqlite
            ? QStringList{
                  QStringLiteral("select m.type, m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk "
                                 "from sqlite_master m, pragma_table_info(m.name) p "
                                 "where m.type in ('table', 'view') and m.name not like 'sqlite_%' "
                                 "order by m.name, p.cid"),
                  QStringLiteral("select m.name, m.tbl_name, i.name from sqlite_master m, pragma_index_info(m.name) i "
                                 "where m.type = 'index' order by m.name, i.seqno"),
                  QStringLiteral("select name, tbl_name, replace(replace(sql, char(10), ' '), '  ', ' ') "
                                 "from sqlite_master where type in ('trigger', 'view') order by name"),
                  QStringLiteral("select name, sql like '%CHECK%', sql like '%UNIQUE%' from sqlite_master "
                                 "where type = 'table' order by name"),
                  QStringLiteral("pragma user_version"),
              }
            : QStringList{
                  QStringLiteral("select table_name, column_name, data_type, column_default, is_nullable, is_identity "
                                 "from information_schema.columns where table_schema = 'public' "
                                 "order by table_name, ordinal_position"),
                  QStringLiteral("select indexname, indexdef from pg_indexes where schemaname = 'public' order by indexname"),
                  QStringLiteral("select trigger_name, event_object_table, event_manipulation, action_timing, "
                                 "action_statement from information_schema.triggers where trigger_schema = 'public' "
                                 "order by event_object_table, trigger_name, event_manipulation"),
                  QStringLiteral("select viewname, definition from pg_views where schemaname = 'public' order by viewname"),
                  QStringLiteral("select conrelid::regclass::text, conname, pg_get_constraintdef(oid) from pg_constraint "
                                 "where connamespace = 'public'::regnamespace order by 1, 2"),
                  QStringLiteral("select c.relname, case when a.grantee = 0 then 'PUBLIC' else a.grantee::regrole::text end, "
                                 "a.privilege_type from pg_class c, aclexplode(c.relacl) a "
                                 "where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'v') "
                                 "order by 1, 2, 3"),
              };
        for (const QString& select : selects)
            catalogue += rowsOn(connection, select);
        if (engine == Engine::Postgres
            && rowsOn(connection, QStringLiteral("select to_regclass('tverzio') is not null")) == QStringList{"true"})
            catalogue += rowsOn(connection, QStringLiteral("select verzio, legregebbi_iro from tverzio"));
    });
    return catalogue;
}

// The file's bytes, and its journal's, by their digest: what tells that nothing was written.
QByteArray digestOf(const QString& file)
{
    QFile content(file);
    if (!content.open(QIODevice::ReadOnly))
        return "(none)";
    return QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha256).toHex();
}

// A file no one may write, the test's root included where the file system lets it be
// made immutable; false where neither works.
bool makeUnwritable(const QString& file)
{
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile probe(file);
    if (!probe.open(QIODevice::ReadWrite))
        return true;
    probe.close();
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) == 0
        && !QFile(file).open(QIODevice::ReadWrite);
}

void makeWritable(const QString& file)
{
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A login of the test server that owns nothing, made once.
const QString deskLogin = QStringLiteral("tst_asztal");

void makeDeskLogin()
{
    testdb::administer(QStringLiteral("vendira"),
                       QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN; EXCEPTION WHEN duplicate_object OR "
                                      "unique_violation THEN NULL; END $$")
                           .arg(deskLogin));
}

} // namespace

class SchemaVersionTest : public QObject {
    Q_OBJECT

private:
    std::optional<testdb::AliasDirectory> m_aliases;
    QStringList m_databases;

    QString sqliteFile() const { return m_aliases->path(QStringLiteral("vendira.sqlite")); }

    // The register the aliases lead to: an SQLite file, or a PostgreSQL database of the
    // test's own, as the generation left it (empty for a new register).
    QString makeRegister(Engine engine, const QString& generation, const QString& user = {})
    {
        m_aliases.emplace();
        if (engine == Engine::Sqlite) {
            if (!generation.isEmpty())
                testdb::makeOldSqliteRegister(sqliteFile(), generation);
            m_aliases->writeAliases(testdb::sqliteAliases(sqliteFile()));
            return sqliteFile();
        }
        const QString database = testdb::makeOldPostgresRegister(generation);
        m_databases.append(database);
        m_aliases->writeAliases(testdb::postgresAliases(database)
                                + (user.isEmpty() ? QString() : QStringLiteral("user=%1\n").arg(user)));
        return database;
    }

    // Connects through the program's own connection component; the failure, if any.
    static QString connect()
    {
        db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                              {QStringLiteral("USER NAME=ulmara")});
        return failureOf([&] { database.connection(); });
    }

    QStringList freshCatalogue(Engine engine)
    {
        TestApprover yes(true);
        const db::UpgradeApproverScope scope(yes);
        const QString where = makeRegister(engine, {});
        const QString told = connect();
        if (told != noFailure)
            qFatal("a new register was not made: %s", qPrintable(told));
        return catalogueOf(engine, where);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!testdb::postgresHost().isEmpty()) {
            // The shared database makes the group roles, which the fixtures' rights name.
            testdb::emptyPostgresDatabase();
            makeDeskLogin();
        }
    }

    void cleanupTestCase()
    {
        for (const QString& database : m_databases)
            testdb::dropPostgresDatabase(database);
        testdb::dropSharedPostgresDatabase();
    }

    void stepsAreNumberedWithoutGaps_data() { testdb::addEngineRows(); }
    void stepsAreNumberedWithoutGaps()
    {
        QFETCH(Engine, engine);
        const std::vector<db::MigrationStep>& steps = db::migrationSteps(folderOf(engine));
        QVERIFY(!steps.empty());
        QCOMPARE(steps.front().name, QStringLiteral("001-alap"));
        QCOMPARE(newest(engine), int(steps.size()));
        // Both engines count the same steps, so that a version means the same on both.
        QCOMPARE(newest(engine), newest(engine == Engine::Sqlite ? Engine::Postgres : Engine::Sqlite));
    }

    // A withdrawal list and a stock check closed before the records kept their copies
    // keep them as the upgrade found them, and stay closed.
    void closedRecordsKeepTheirCopiesThroughTheUpgrade_data() { testdb::addEngineRows(); }

    void closedRecordsKeepTheirCopiesThroughTheUpgrade()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        const QString where = makeRegister(engine, QStringLiteral("belepes"));
        const QStringList rows{
            QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember')"),
            QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet, ar) values (1, 1, 'M 1', 1000)"),
            QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet, ar) values (1, 2, 'M 1', 900)"),
            QStringLiteral(
                "insert into ttorlesijegyzek (ev, sorszam, datum, lezarva) values (2027, 1, '2027-01-05', 1)"),
            QStringLiteral(
                "insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok, ertek) values (1, 1, 'elavult', 1000)"),
            QStringLiteral("insert into tellenorzes (nev, datum, lezarva) values ('Polc', '2027-01-06', '2027-01-07')"),
            QStringLiteral("insert into tellenorzes_latott (ellenorzes, leltariszam, peldany, allapot) "
                           "values (1, 2, 2, 'hiányzik')")};
        for (const QString& row : rows) {
            if (engine == Engine::Sqlite)
                withConnection(engine, where, [&](QSqlDatabase& connection) { rowsOn(connection, row); });
            else
                testdb::administer(where, row);
        }
        TestApprover yes(true);
        const db::UpgradeApproverScope scope(yes);
        QCOMPARE(connect(), noFailure);
        withConnection(engine, where, [](QSqlDatabase& connection) {
            QCOMPARE(
                rowsOn(connection, QStringLiteral("select leltariszam, cim, jelzet, ertek from ttorlesijegyzek_tetel")),
                QStringList{"1|Az arany ember|M 1|1000"});
            QCOMPARE(rowsOn(connection,
                            QStringLiteral("select leltariszam, cim, jelzet, ertek, hatokor from "
                                           "tellenorzes_latott, tellenorzes")),
                     QStringList{"2|Az arany ember|M 1|900|teljes"});
            QSqlQuery change(connection);
            QVERIFY(!change.exec(QStringLiteral("update ttorlesijegyzek_tetel set ertek = 1")));
            QVERIFY(!change.exec(QStringLiteral("delete from tellenorzes_latott")));
        });
    }

    // Each generation's register, brought up to date at the connect, has every table,
    // column, index, trigger, view and right a new register has, and keeps its rows.
    void olderRegisterEqualsANewOne_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("generation");
        for (const Engine engine : testdb::engines()) {
            for (const QString& generation : generations(engine))
                testdb::newEngineRow(engine, qPrintable(generation)) << generation;
        }
    }
    void olderRegisterEqualsANewOne()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, generation);
        VENDIRA_REQUIRE_ENGINE(engine);
        const QStringList fresh = freshCatalogue(engine);

        const QString where = makeRegister(engine, generation);
        const QString book = QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember')");
        if (engine == Engine::Sqlite)
            withConnection(engine, where, [&](QSqlDatabase& connection) { rowsOn(connection, book); });
        else
            testdb::administer(where, book);
        TestApprover yes(true);
        const db::UpgradeApproverScope scope(yes);
        QCOMPARE(connect(), noFailure);
        int version = 0;
        for (const db::MigrationStep& step : db::migrationSteps(folderOf(engine))) {
            if (step.name.mid(4) == generation)
                version = step.number;
        }
        if (engine == Engine::Postgres && generation != generations(engine).constLast())
            QCOMPARE(yes.asked,
                     QStringList{QStringLiteral("%1 -> %2: %3")
                                     .arg(version)
                                     .arg(newest(engine))
                                     .arg(db::stepsAfter(folderOf(engine), version))});
        const QStringList migrated = catalogueOf(engine, where);
        for (const QString& row : migrated) {
            if (!fresh.contains(row))
                qWarning("only in the upgraded register: %s", qPrintable(row));
        }
        for (const QString& row : fresh) {
            if (!migrated.contains(row))
                qWarning("only in a new register: %s", qPrintable(row));
        }
        QCOMPARE(migrated, fresh);
        withConnection(engine, where, [](QSqlDatabase& connection) {
            QCOMPARE(rowsOn(connection, QStringLiteral("select cim from tkonyvek")), QStringList{"Az arany ember"});
        });
        // Connecting again finds nothing to do, and asks nothing.
        yes.asked.clear();
        QCOMPARE(connect(), noFailure);
        QCOMPARE(yes.asked, QStringList());
        QCOMPARE(catalogueOf(engine, where), fresh);
    }

    // A register of the program's version is used as it is; a newer one is refused
    // with a sentence naming both versions, and nothing is written.
    void sameAndNewerVersion_data() { testdb::addEngineRows(); }
    void sameAndNewerVersion()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        const QStringList fresh = freshCatalogue(engine);
        const QString where = engine == Engine::Sqlite ? sqliteFile() : m_databases.constLast();
        QCOMPARE(connect(), noFailure);
        QCOMPARE(catalogueOf(engine, where), fresh);

        const int newer = newest(engine) + 1;
        const QString setNewer = engine == Engine::Sqlite ? QStringLiteral("pragma user_version = %1").arg(newer)
                                                          : QStringLiteral("update tverzio set verzio = %1").arg(newer);
        withConnection(engine, where, [&](QSqlDatabase& connection) { QSqlQuery(connection).exec(setNewer); });
        const QStringList before = catalogueOf(engine, where);
        const QByteArray bytes = digestOf(sqliteFile());
        TestApprover yes(true);
        const db::UpgradeApproverScope scope(yes);
        QCOMPARE(connect(),
                 QStringLiteral("A nyilvántartás a program egy újabb változatával készült (%1. változat; ez a "
                                "program a %2. változatot ismeri), ezért ez a program nem nyitja meg: "
                                "használja a program újabb változatát.")
                     .arg(newer)
                     .arg(newest(engine)));
        QCOMPARE(yes.asked, QStringList());
        QCOMPARE(catalogueOf(engine, where), before);
        QCOMPARE(digestOf(sqliteFile()), bytes);
    }

    // An older embedded file that cannot be written now is refused with the reason,
    // not used without what it lacks; the file stays as it was.
    void olderSqliteFileThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("read-only") << QStringLiteral("a fájl csak olvasható");
        QTest::newRow("locked by another program") << QStringLiteral("egy másik program éppen írja");
    }
    void olderSqliteFileThatCannotBeWritten()
    {
        QFETCH(QString, why);
        const QString file = makeRegister(Engine::Sqlite, QStringLiteral("elozmeny"));
        const QByteArray bytes = digestOf(file);
        const QString expected = QStringLiteral("A nyilvántartás (%1) a program egy régebbi változatával készült (3. "
                                                "változat; ez a program a %2. változatot használja), és most nem "
                                                "alakítható át, mert %3: próbálja újra, amikor a fájl írható.")
                                     .arg(file)
                                     .arg(newest(Engine::Sqlite))
                                     .arg(why);
        QString told;
        if (why.contains(QStringLiteral("olvasható"))) {
            if (!makeUnwritable(file))
                QSKIP("the file system lets this user write any file");
            told = connect();
            makeWritable(file);
        } else {
            withConnection(Engine::Sqlite, file, [&](QSqlDatabase& connection) {
                QSqlQuery(connection).exec(QStringLiteral("BEGIN IMMEDIATE"));
                told = connect();
                QSqlQuery(connection).exec(QStringLiteral("ROLLBACK"));
            });
        }
        QVERIFY2(told.startsWith(expected), qPrintable(told));
        QCOMPARE(digestOf(file), bytes);
        // Once it can be written, the next connect brings it up to date.
        QCOMPARE(connect(), noFailure);
        QCOMPARE(catalogueOf(Engine::Sqlite, file).constLast(), QString::number(newest(Engine::Sqlite)));
    }

    // An older shared register: its owner is asked, naming the steps, and a refusal
    // leaves it as it was; any other login is refused with the administrator's
    // command and is never asked.
    void olderSharedRegister_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("owner agrees") << QString() << true << true;
        QTest::newRow("owner declines") << QString() << false << false;
        QTest::newRow("desk login") << deskLogin << true << false;
    }
    void olderSharedRegister()
    {
        QFETCH(QString, login);
        QFETCH(bool, answer);
        QFETCH(bool, upgraded);
        VENDIRA_REQUIRE_POSTGRES();
        const QString database = makeRegister(Engine::Postgres, QStringLiteral("allomany"), login);
        const QStringList before = catalogueOf(Engine::Postgres, database);
        TestApprover approver(answer);
        const db::UpgradeApproverScope scope(approver);
        const QString told = connect();
        const int program = newest(Engine::Postgres);
        if (upgraded) {
            QCOMPARE(told, noFailure);
            QCOMPARE(catalogueOf(Engine::Postgres, database).constLast(), QStringLiteral("%1|%1").arg(program));
        } else {
            QCOMPARE(told,
                     login.isEmpty()
                         ? QStringLiteral("A nyilvántartás nem alakult át (7. változat; ez a program a %1. "
                                          "változatot használja), ezért a program nem használja.")
                               .arg(program)
                         : QStringLiteral("A nyilvántartás a program egy régebbi változatával készült (7. "
                                          "változat; ez a program a %1. változatot használja): a rendszergazda "
                                          "alakítsa át a „vendira-admin migrate” paranccsal, a nyilvántartás "
                                          "tulajdonosaként.")
                               .arg(program));
            QCOMPARE(catalogueOf(Engine::Postgres, database), before);
        }
        QCOMPARE(approver.asked,
                 login.isEmpty() ? QStringList{QStringLiteral("7 -> %1: %2")
                                                   .arg(program)
                                                   .arg(db::stepsAfter(folderOf(Engine::Postgres), 7))}
                                 : QStringList());
    }
};

QTEST_MAIN(SchemaVersionTest)
#include "tst_schemaversion.moc"
