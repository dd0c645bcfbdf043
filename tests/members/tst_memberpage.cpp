/*
 * Drops the shared PostgreSQL test database; it has no tests yet.
 */
#include "programfixture.h"

#include <QtTest>

class MemberPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
};

QTEST_MAIN(MemberPageTest)
#include "tst_memberpage.moc"
