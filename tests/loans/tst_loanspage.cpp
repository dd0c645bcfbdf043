/*
 * Drops the shared PostgreSQL test database; it holds no tests yet.
 */
#include "programfixture.h"

#include <QtTest>

class LoansPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
};

QTEST_MAIN(LoansPageTest)
#include "tst_loanspage.moc"
