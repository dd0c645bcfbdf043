/*
 * Drops the PostgreSQL database this test program shares, at its end.
 */
#include "programfixture.h"

#include <QtTest>

class PublisherDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
};

QTEST_MAIN(PublisherDialogTest)
#include "tst_publisherdialog.moc"
