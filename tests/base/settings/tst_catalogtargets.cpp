/*
 * Checks that the list of library catalogues and the search time limit survive being stored and
 * read back. Until something is stored, the built-in values must answer; after that, the stored
 * ones do, with the time limit held between its bounds. The tests share one settings store, which
 * is emptied before each of them.
 */
#include "settings/catalogtargets.h"

#include <QSettings>
#include <QtTest>

class CatalogTargetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test and each data row, so nothing kept by one is seen by the
    // next.
    void init() { QSettings(QStringLiteral("vendira"), QStringLiteral("vendira")).clear(); }

    void theShippedListHoldsUntilOneIsKept()
    {
        const std::vector<CatalogTarget> shipped = shippedCatalogTargets();
        QVERIFY(!shipped.empty());
        // A fault makes the check fail and prints the name of the target concerned.
        for (const CatalogTarget& target : shipped)
            QVERIFY2(!catalogTargetFault(target), qPrintable(target.name));
        QCOMPARE(catalogTargets(), shipped);
        // An emptied list is the user's choice, not a missing one.
        setCatalogTargets({});
        QVERIFY(catalogTargets().empty());
    }

    void aKeptListComesBackAsItWas()
    {
        CatalogTarget z3950;
        z3950.name = QStringLiteral("Megyei könyvtár");
        z3950.host = QStringLiteral("z3950.example.hu");
        z3950.port = 9909;
        z3950.database = QStringLiteral("KATALOGUS");
        z3950.recordSyntax = QStringLiteral("marc21");
        z3950.characterSet = QStringLiteral("iso-8859-2");
        z3950.chosen = false;
        CatalogTarget sru;
        sru.name = QStringLiteral("SRU-szolgáltatás");
        sru.protocol = CatalogProtocol::Sru;
        sru.url = QStringLiteral("https://sru.example.hu/katalogus");
        sru.recordSchema = QStringLiteral("marcxml");
        sru.toBeChecked = true;
        setCatalogTargets({z3950, sru});
        // The order counts too, as vectors are compared element by element.
        QCOMPARE(catalogTargets(), (std::vector<CatalogTarget>{z3950, sru}));
        // A shorter list leaves nothing of the longer one behind.
        setCatalogTargets({sru});
        QCOMPARE(catalogTargets(), std::vector<CatalogTarget>{sru});
    }

    void theTimeLimitStaysWithinItsBounds_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("read");
        QTest::newRow("as set") << 25 << 25;
        // Zero does not mean "no limit": it is raised to the shortest time, just as 1000 is cut to
        // the longest.
        QTest::newRow("none") << 0 << shortestCatalogTimeout;
        QTest::newRow("too long") << 1000 << longestCatalogTimeout;
    }

    void theTimeLimitStaysWithinItsBounds()
    {
        // Holds for every row only because init() has cleared the value set by the row before.
        QCOMPARE(catalogTimeout(), usualCatalogTimeout);
        QFETCH(int, set);
        QFETCH(int, read);
        setCatalogTimeout(set);
        QCOMPARE(catalogTimeout(), read);
    }
};

QTEST_GUILESS_MAIN(CatalogTargetsTest)
#include "tst_catalogtargets.moc"
