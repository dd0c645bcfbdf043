#include "testregister.h"

#include "db/database.h"
#include "db/query.h"

#include <QProcess>
#include <QtTest>

using dbtest::Engine;

namespace {

const QString noFailure = QStringLiteral("(no failure)");

QString openAuthors(db::Query& query)
{
    return dbtest::failureOf([&query] {
        query.clear();
        query.add(QStringLiteral("Select * from tszerzo"));
        query.open();
        query.close();
    });
}

} // namespace

// Restarts the test server, so it runs alone (RUN_SERIAL).
class ReconnectTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }
    void reconnectsAfterPostgresRestart();
};

void ReconnectTest::reconnectsAfterPostgresRestart()
{
    VENDIRA_REQUIRE_POSTGRES();
    const QString restart = qEnvironmentVariable("VENDIRA_TEST_PG_RESTART");
    QVERIFY(!restart.isEmpty());
    dbtest::TestRegister reg(Engine::Postgres);
    reg.seed();
    db::Query query(QStringLiteral("altalanosq"));
    QCOMPARE(openAuthors(query), noFailure);

    QProcess server;
    server.start(QStringLiteral("sh"), {QStringLiteral("-c"), restart});
    QVERIFY(server.waitForFinished(30000));
    QCOMPARE(server.exitCode(), 0);

    // The first statement may still meet the broken connection and fail with the
    // server's message; the next one connects again.
    const QString first = openAuthors(query);
    if (first != noFailure)
        QVERIFY2(!first.startsWith(QLatin1String("altalanosq")), qPrintable(first));
    QCOMPARE(openAuthors(query), noFailure);
    QVERIFY(reg.database().isConnected());
}

QTEST_GUILESS_MAIN(ReconnectTest)
#include "tst_reconnect.moc"
