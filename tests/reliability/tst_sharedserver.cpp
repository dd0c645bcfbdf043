// A shared PostgreSQL server's faults answered promptly: a row another client holds
// locked, and a link that goes silent, packets dropped and no reset, until it is
// mended (tools/netdelay stands in for the network).

#include "testregister.h"

#include "db/database.h"
#include "db/query.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <signal.h>

using dbtest::Engine;

namespace {

const QString noFailure = QStringLiteral("(no failure)");
const QStringList renameBook{QStringLiteral("update tkonyvek set cim = :cim where konyvazon = 1")};
const QStringList titles{QStringLiteral("select cim from tkonyvek where konyvazon = 1")};

// The message of the failure, and that it came in good time.
QString timedFailure(const std::function<void()>& action, qint64 promptly)
{
    QElapsedTimer timer;
    timer.start();
    const QString failure = dbtest::failureOf(action);
    const qint64 answered = timer.elapsed();
    if (answered >= promptly)
        return QStringLiteral("answered after %1 ms: %2").arg(answered).arg(failure);
    return failure;
}

} // namespace

class SharedServerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }
    void lockedRowFailsPromptly();
    void cutLinkFailsPromptlyAndMends();
};

// Another client holds the book's row, as psql's "select ... for update" in an open
// transaction does: the change fails within seconds, and goes through once let go.
void SharedServerTest::lockedRowFailsPromptly()
{
    VENDIRA_REQUIRE_POSTGRES();
    dbtest::TestRegister reg(Engine::Postgres);
    reg.seed();
    const db::Database otherClient(QStringLiteral("masik"), QStringLiteral("_vendira"),
                                   {QStringLiteral("USER NAME=ulmara")});
    db::Query holder(QStringLiteral("holder"), QStringLiteral("masik"));
    holder.add(QStringLiteral("begin"));
    holder.execute();
    holder.clear();
    holder.add(QStringLiteral("select * from tkonyvek_adat where konyvazon = 1 for update"));
    holder.open();

    const QString failure = timedFailure([&reg] { reg.execute(renameBook, {{"cim", "Új cím"}}); }, 7000);
    QVERIFY2(failure.startsWith(QStringLiteral("A bejegyzést egy másik program tartja zárolva")), qPrintable(failure));
    QVERIFY2(failure.contains(QLatin1String("lock timeout")), qPrintable(failure));

    holder.close();
    holder.clear();
    holder.add(QStringLiteral("rollback"));
    holder.execute();
    reg.execute(renameBook, {{"cim", "Új cím"}});
    QCOMPARE(reg.rows(titles, {QStringLiteral("cim")}), QStringList{QStringLiteral("Új cím")});
}

// The link goes silent under a connection in use, and a new connection meets the
// silence too: each fails in about ten seconds; once mended the next one works.
void SharedServerTest::cutLinkFailsPromptlyAndMends()
{
    VENDIRA_REQUIRE_POSTGRES();
    dbtest::TestRegister reg(Engine::Postgres);
    QProcess link;
    link.start(QStringLiteral(VENDIRA_NETDELAY), {testdb::postgresHost(), QString::number(testdb::postgresPort())});
    QVERIFY(link.waitForReadyRead(5000));
    const QString port = QString::fromLatin1(link.readLine()).section(u' ', 1).trimmed();
    QFile aliases(reg.aliases().aliasFile());
    QVERIFY(aliases.open(QIODevice::ReadOnly));
    const QString throughLink =
        QString::fromUtf8(aliases.readAll())
            .replace(QRegularExpression(QStringLiteral("port=\\d+")), QStringLiteral("port=") + port);
    aliases.close();
    reg.aliases().writeAliases(throughLink);
    reg.seed();

    ::kill(pid_t(link.processId()), SIGUSR1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString failure = timedFailure([&reg] { reg.rows(titles, {QStringLiteral("cim")}); }, 12000);
        QVERIFY2(failure != noFailure && !failure.startsWith(QLatin1String("answered")), qPrintable(failure));
    }

    ::kill(pid_t(link.processId()), SIGUSR2);
    QCOMPARE(reg.rows(titles, {QStringLiteral("cim")}), QStringList{QStringLiteral("Az arany ember")});
    link.kill();
    link.waitForFinished();
}

QTEST_GUILESS_MAIN(SharedServerTest)
#include "tst_sharedserver.moc"
