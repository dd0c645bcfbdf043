/*
 * Checks the catalogue record's columns and tables both on an upgraded register and on a new
 * shared one. For the upgrade, an older register is filled without the program, an approver is put
 * in force, and a Database then opens it through the alias; what is read back is compared as
 * joined text. For the rights, the server itself is asked what each group role may do. The
 * approver has to be in force before the register is opened, and the Database has to be gone
 * before its PostgreSQL database is dropped.
 */
#include "outsidestatements.h"
#include "testregister.h"

#include "db/database.h"
#include "db/upgradeapproval.h"

#include <QtTest>

using dbtest::Engine;

namespace {

// Two titles whose ids are not 1, 2, one with every column of today filled.
const QStringList oldRows{
    QStringLiteral("INSERT INTO tszerzo (nev) VALUES ('Szabó Magda')"),
    QStringLiteral("INSERT INTO kiado (kiadnev) VALUES ('Móra')"),
    QStringLiteral("INSERT INTO tkonyvek (konyvazon, cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                   "VALUES (4, 'Abigél', 1, 1, 1, 1970, 'Ifjúsági regény')"),
    QStringLiteral("INSERT INTO tkonyvek (konyvazon, cim) VALUES (2, 'Tündérkert')"),
};

// The order here is the order of the values in the expected rows, so a column moved or added
// changes those texts too.
const QStringList todaysColumns{QStringLiteral("konyvazon"), QStringLiteral("cim"),   QStringLiteral("szerzo"),
                                QStringLiteral("szerzo2"),   QStringLiteral("kiado"), QStringLiteral("kiadev"),
                                QStringLiteral("leiras")};

// The document type stands last because it alone has a value after the upgrade: an expected row is
// fourteen empty marks and then "könyv".
const QStringList recordColumns{QStringLiteral("isbn"),
                                QStringLiteral("issn"),
                                QStringLiteral("alcim"),
                                QStringLiteral("parhuzamoscim"),
                                QStringLiteral("szerzosegikozles"),
                                QStringLiteral("kiadasjelzes"),
                                QStringLiteral("kiadashelye"),
                                QStringLiteral("terjedelem"),
                                QStringLiteral("meret"),
                                QStringLiteral("sorozat"),
                                QStringLiteral("sorozatszam"),
                                QStringLiteral("nyelv"),
                                QStringLiteral("eto"),
                                QStringLiteral("megjegyzes"),
                                QStringLiteral("dokumentumtipus")};

// The register of the generation before the record, with the rows in it, as the
// older program left it; the PostgreSQL database's name, empty for SQLite.
QString oldRegisterWithRows(Engine engine, dbtest::AliasDirectory& aliases)
{
    // The rows go straight into the old register, not through a Database, so it is still of the
    // older generation when the test first opens it.
    if (engine == Engine::Sqlite) {
        const QString file = aliases.path(QStringLiteral("vendira.sqlite"));
        testdb::makeOldSqliteRegister(file, QStringLiteral("belepes"));
        const QString failure = outside::runOnSqliteFile(file, oldRows);
        // A helper that returns a value cannot use QVERIFY, so a failed preparation ends the whole
        // run with its message.
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        aliases.writeAliases(testdb::sqliteAliases(file));
        // The empty name tells the caller that there is no server database to drop.
        return {};
    }
    // A database of its own, not the shared one, so the caller has to drop it by the name
    // returned.
    const QString database = testdb::makeOldPostgresRegister(QStringLiteral("belepes"));
    for (const QString& statement : oldRows)
        testdb::administer(database, statement);
    aliases.writeAliases(testdb::postgresAliases(database));
    return database;
}

// The owner connecting agrees to the upgrade, as the librarian would once backed up.
class Agreeing : public db::UpgradeApprover {
public:
    // Agrees to whatever upgrade is pending, without looking at it or at the connection.
    bool approve(const db::PendingUpgrade&, QSqlDatabase&) override { return true; }
};

} // namespace

class CatalogueRecordRegisterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the test of the same name, which then runs once for each engine
    // row.
    void upgradeGivesEveryTitleAnEmptyRecord_data() { dbtest::addEngineRows(); }

    // The upgrade keeps every title as it was, each with an empty record, a book; the
    // subject headings and the further authors are there, empty, and logged.
    void upgradeGivesEveryTitleAnEmptyRecord()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        dbtest::AliasDirectory aliases;
        const QString postgresDatabase = oldRegisterWithRows(engine, aliases);
        Agreeing owner;
        // A named variable, so that the approval lasts to the end of the test; a temporary would
        // end with this statement. The approver is declared before it and so outlives it.
        const db::UpgradeApproverScope approving(owner);
        {
            // The block ends the Database before the drop below, since PostgreSQL does not drop a
            // database with open sessions unless forced to.
            db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                                  {QStringLiteral("USER NAME=ulmara")});
            // The last argument is the text an unset column reads as. Title 2 was inserted with
            // its id and title alone, so its other five columns read "-". Sorting by id puts it
            // before title 4, which was inserted first.
            QCOMPARE(testdb::registerRows({QStringLiteral("select * from tkonyvek order by konyvazon")}, todaysColumns,
                                          {}, QStringLiteral("-")),
                     (QStringList{"2|Tündérkert|-|-|-|-|-", "4|Abigél|1|1|1|1970|Ifjúsági regény"}));
            QCOMPARE(testdb::registerRows({QStringLiteral("select * from tkonyvek order by konyvazon")}, recordColumns,
                                          {}, QStringLiteral("-")),
                     (QStringList{"-|-|-|-|-|-|-|-|-|-|-|-|-|-|könyv", "-|-|-|-|-|-|-|-|-|-|-|-|-|-|könyv"}));
            // Neither count can be negative, so a sum of 0 means both tables are empty, and the
            // select fails outright if either one is missing.
            QCOMPARE(testdb::registerRows({QStringLiteral("select (select count(*) from ttargyszavak) + "
                                                          "(select count(*) from ttovabbiszerzok) as db")},
                                          {QStringLiteral("db")}),
                     QStringList{"0"});

            // One statement for each table whose logging is checked. The heading and the further
            // author are the first rows of their tables, so both are logged with id 1, while the
            // update is logged with the title's own id, 4.
            for (const QString& statement :
                 {QStringLiteral(
                      "insert into ttargyszavak (konyv, sorszam, targyszo) values (4, 1, 'bentlakásos iskola')"),
                  QStringLiteral("insert into ttovabbiszerzok (konyv, sorszam, szerzo) values (4, 1, 1)"),
                  QStringLiteral("update tkonyvek set isbn = '9789631195394' where konyvazon = 4")})
                testdb::runOnRegister({statement});
            // Additions are kept only for the two new tables, whose names begin with "tt", so
            // those of the titles, author and publisher put in beforehand cannot disturb the
            // result. Changes and deletions are kept for every table, so one logged by the upgrade
            // itself would show up here.
            QCOMPARE(testdb::registerRows(
                         {QStringLiteral("select tabla, azon, muvelet from tnaplo where muvelet <> 'felvétel' "
                                         "or tabla like 'tt%' order by naploazon")},
                         {QStringLiteral("tabla"), QStringLiteral("azon"), QStringLiteral("muvelet")}),
                     (QStringList{"ttargyszavak|1|felvétel", "ttovabbiszerzok|1|felvétel", "tkonyvek|4|módosítás"}));
            QCOMPARE(dbtest::failureOf([] {
                         testdb::runOnRegister({QStringLiteral("update tkonyvek set dokumentumtipus = 'füzet'")});
                     }).isEmpty(),
                     false);
        }
        // The name is empty for SQLite, whose file lies in the alias directory.
        if (!postgresDatabase.isEmpty())
            testdb::dropPostgresDatabase(postgresDatabase);
    }

    // The record is the catalogue's: the librarians change it, the desk and the
    // reading room only read it.
    void sharedRegisterGivesTheRolesTheirRights()
    {
        VENDIRA_REQUIRE_POSTGRES();
        const QString database = testdb::emptyPostgresDatabase();
        dbtest::AliasDirectory aliases;
        aliases.writeAliases(testdb::postgresAliases(database));
        db::Database opened(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                            {QStringLiteral("USER NAME=ulmara")});
        QStringList rights;
        // Tables are the outer loop and roles the inner one, which fixes the order of the nine
        // results: the fifth, for instance, is the desk's right to ttovabbiszerzok. The title
        // table is asked about too, so the new tables can be seen to follow it.
        for (const char* table : {"ttargyszavak", "ttovabbiszerzok", "tkonyvek"}) {
            for (const char* role : {"vendira_konyvtaros", "vendira_pult", "vendira_olvaso"}) {
                // The server answers for the role named, so no login of that role is needed. The
                // role is bound once and used in both calls.
                rights += testdb::registerRows(
                    {QStringLiteral("select has_table_privilege(:szerep, :tabla, 'SELECT') as olvas, "
                                    "has_table_privilege(:szerep, :tabla, 'INSERT') as ir")},
                    {QStringLiteral("olvas"), QStringLiteral("ir")},
                    {{QStringLiteral("szerep"), QString::fromLatin1(role)},
                     {QStringLiteral("tabla"), QString::fromLatin1(table)}});
            }
        }
        // Each group of three is one table, with the librarians first: they alone have the right
        // to insert, and all three roles may read.
        QCOMPARE(rights,
                 (QStringList{"true|true", "true|false", "true|false", "true|true", "true|false", "true|false",
                              "true|true", "true|false", "true|false"}));
        dbtest::dropSharedPostgresDatabase();
    }
};

// Nothing here shows a window, so the test runs without a display.
QTEST_GUILESS_MAIN(CatalogueRecordRegisterTest)
#include "tst_cataloguerecordregister.moc"
