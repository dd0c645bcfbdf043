#include "recordeditor/namesbyid.h"

#include <QtTest>

class NamesByIdTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty name is a name: the row is there and names nobody, and the memo must
    // not read the table again for it, as it would for an id it does not know.
    void tellsAnEmptyNameFromAnIdNotKnown()
    {
        NamesById names;
        names.insert(3, QString());
        QVERIFY(!names.find(3).isNull());
        QVERIFY(names.find(3).isEmpty());
        QVERIFY(names.findString(3) && names.findString(3)->isEmpty());
        QVERIFY(names.find(2).isNull());
        QVERIFY(!names.findString(2));
        QVERIFY(names.find(-1).isNull());
        QCOMPARE(names.size(), 1);
    }

    // Names are copied into blocks that must not move while names are added: a walk
    // of a hundred thousand titles, each read back, a name longer than a block among
    // them, and ids far beyond the others.
    void keepsEveryNameAsGiven_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::newRow("ids one after another") << 100000 << 1;
        QTest::newRow("ids far apart") << 2000 << 1000003;
    }
    void keepsEveryNameAsGiven()
    {
        QFETCH(int, count);
        QFETCH(int, step);
        const auto nameOf = [](int i) {
            return i == 77 ? QStringLiteral("árvíztűrő tükörfúrógép ").repeated(4000)
                           : QStringLiteral("Őrző %1 «könyv»").arg(i);
        };
        NamesById names;
        QString buffer;
        for (int i = 0; i < count; ++i) {
            // From a buffer that keeps its room, as a list's walk hands them on.
            buffer = nameOf(i);
            names.insert(i * step, buffer);
        }
        QCOMPARE(names.size(), count);
        for (int i = 0; i < count; ++i) {
            if (names.find(i * step) != nameOf(i))
                QFAIL(qPrintable(QStringLiteral("name %1 read otherwise").arg(i)));
        }
        QCOMPARE(*names.findString(77 * step), nameOf(77));
    }

    // An id kept in the hash stays found as the array grows over it, and a name given
    // again takes the place of the first.
    void findsANameGivenAgain()
    {
        NamesById names;
        names.insert(5000, QStringLiteral("messzi"));
        for (int id = 0; id < 5000; id += 2)
            names.insert(id, QStringLiteral("közeli"));
        QCOMPARE(names.find(5000), QStringLiteral("messzi"));
        QCOMPARE(*names.findString(5000), QStringLiteral("messzi"));
        QCOMPARE(*names.findString(4), QStringLiteral("közeli"));
        names.insert(5000, QStringLiteral("újra"));
        names.insert(4, QStringLiteral("más"));
        QCOMPARE(names.find(5000), QStringLiteral("újra"));
        QCOMPARE(*names.findString(5000), QStringLiteral("újra"));
        QCOMPARE(names.find(4), QStringLiteral("más"));
        QCOMPARE(*names.findString(4), QStringLiteral("más"));
        QVERIFY(names.find(5).isNull());
        QCOMPARE(names.size(), 2501);
        names.clear();
        QVERIFY(names.find(4).isNull());
        QCOMPARE(names.size(), 0);
    }
};

QTEST_GUILESS_MAIN(NamesByIdTest)
#include "tst_namesbyid.moc"
