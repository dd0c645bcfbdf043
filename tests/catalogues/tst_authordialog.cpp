/*
 * Drops the PostgreSQL database this test program shares, at its end.
 */
#include "programfixture.h"

#include <QtTest>

class AuthorDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
};

QTEST_MAIN(AuthorDialogTest)
#include "tst_authordialog.moc"
