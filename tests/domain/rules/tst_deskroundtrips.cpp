// What reservations cost the desk: a lending and a return each ask the engine once
// more than they did before a title could be reserved, whether or not someone waits
// for it and whether or not the copy is held. Counted on the connection itself: on
// SQLite the statements run, on PostgreSQL the round trips.

#include "roundtrips.h"
#include "testregister.h"

#include "db/database.h"
#include "rules/scanning.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

const QDate today = QDate::currentDate();
const rules::HoldRule holdRule{today, 7};

} // namespace

class DeskRoundTripsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void reservationsAddOneToALendingAndAReturn_data()
    {
        // What a lending and a return of one copy asked before reservations, each in its
        // transaction with its begin and commit: on SQLite the statements, on PostgreSQL
        // the round trips (the locks of the member, the book and the copy among them).
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("lending");
        QTest::addColumn<int>("giving");
        QTest::newRow("sqlite") << Engine::Sqlite << 8 << 4;
        QTest::newRow("postgresql") << Engine::Postgres << 11 << 4;
    }
    void reservationsAddOneToALendingAndAReturn()
    {
        QFETCH(Engine, engine);
        QFETCH(int, lending);
        QFETCH(int, giving);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 101)")});
        const auto lend = [&](std::int32_t member) {
            const rules::LendCopyOutcome outcome = rules::lendCopy(reg.database(), {member, 101, 0, {today, 30}});
            QVERIFY(std::holds_alternative<rules::scan::Lent>(outcome));
        };
        const auto giveBack = [&](bool held) {
            const rules::ReturnCopyOutcome outcome = rules::returnCopy(reg.database(), 101, holdRule);
            const auto* back = std::get_if<rules::scan::Returned>(&outcome);
            QVERIFY(back);
            QCOMPARE(back->hold.has_value(), held);
        };
        // Once first, so that the connection is open and the counts are the desk's own.
        lend(1);
        giveBack(false);
        RoundTrips counted(reg.database().connection());

        lend(1);
        const int lent = counted.taken();
        giveBack(false);
        const int givenBack = counted.taken();
        QCOMPARE(lent, lending + 1);
        QCOMPARE(givenBack, giving + 1);

        // Tóth Béla waits for the title: the return holds the copy for him, his lending
        // fulfils his reservation, each at the same cost.
        reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv) values (2, 1)")});
        counted.taken();
        lend(1);
        QCOMPARE(counted.taken(), lending + 1);
        giveBack(true);
        QCOMPARE(counted.taken(), giving + 1);
        lend(2);
        QCOMPARE(counted.taken(), lending + 1);
    }
};

QTEST_GUILESS_MAIN(DeskRoundTripsTest)
#include "tst_deskroundtrips.moc"
