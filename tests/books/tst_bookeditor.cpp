/*
 * Drops the shared PostgreSQL database when the test program ends.
 */
#include "programfixture.h"

#include <QtTest>

class BookEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
};

QTEST_MAIN(BookEditorTest)
#include "tst_bookeditor.moc"
