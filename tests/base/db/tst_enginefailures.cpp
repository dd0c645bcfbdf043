// The engine's failures that the librarian can mend are told in Hungarian first,
// saying what to do, with the engine's own words after them; a register file that
// vanished while the program ran is told so, and nothing is made in its place.

#include "testregister.h"

#include "db/database.h"
#include "db/engineerror.h"

#include <QFile>
#include <QtTest>

using dbtest::Engine;

// The first test checks the table from error code to sentence by itself, without any database; the
// other two make a real SQLite file fail and read the message that comes out of an ordinary
// statement.
class EngineFailuresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sentenceForEachCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("begins");
        QTest::newRow("SQLite disk full") << "13"
                                          << "A lemez megtelt";
        QTest::newRow("SQLite read-only") << "8"
                                          << "A nyilvántartás fájlja nem írható";
        // An extended SQLite code keeps its primary code in the low byte: 1032 = 4 * 256 + 8, so
        // it must give the same sentence as plain 8.
        QTest::newRow("SQLite read-only, file moved (extended)") << "1032"
                                                                 << "A nyilvántartás fájlja nem írható";
        QTest::newRow("SQLite cannot open") << "14"
                                            << "A nyilvántartás fájlja, vagy a mellé írt naplófájl";
        QTest::newRow("SQLite disk error") << "10"
                                           << "A lemez nem olvasható vagy írható";
        QTest::newRow("SQLite corrupt") << "11"
                                        << "A nyilvántartás fájlja sérült";
        QTest::newRow("SQLite busy") << "5"
                                     << "A nyilvántartást egy másik program tartja zárolva";
        QTest::newRow("server disk full") << "53100"
                                          << "A kiszolgáló lemeze megtelt";
        // An empty beginning means that no sentence at all may come back, leaving the failure to
        // the code that ran the statement.
        QTest::newRow("SQLite constraint: the program's to tell") << "19"
                                                                  << "";
        QTest::newRow("server unique violation: the program's to tell") << "23505"
                                                                        << "";
        QTest::newRow("server right withheld: told apart") << "42501"
                                                           << "";
    }

    void sentenceForEachCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, begins);
        const QString sentence = db::librarianSentence(code);
        // Every string starts with the empty one, so startsWith alone would pass any sentence
        // where none is expected; the empty case needs its own check.
        QVERIFY2(begins.isEmpty() ? sentence.isEmpty() : sentence.startsWith(begins), qPrintable(sentence));
    }

    // Real failures of the embedded engine, through the program's own statements.
    void sqliteFailuresAreExplained_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QString>("engine");
        // SQLite will not set the limit below the pages the file already has, so asking for 1
        // freezes the file at its present size and the next page needed fails.
        QTest::newRow("disk full") << "PRAGMA max_page_count = 1"
                                   << "A lemez megtelt"
                                   << "database or disk is full";
        QTest::newRow("read-only") << "PRAGMA query_only = 1"
                                   << "A nyilvántartás fájlja nem írható"
                                   << "attempt to write a readonly database";
    }

    void sqliteFailuresAreExplained()
    {
        QFETCH(QString, setting);
        QFETCH(QString, begins);
        QFETCH(QString, engine);
        dbtest::TestRegister reg(Engine::Sqlite);
        reg.seed();
        reg.execute({setting});
        const QString failure = dbtest::failureOf([&reg] {
            // One row might still fit in free space on the existing pages; 200 rows of 2000
            // characters, some 400,000 in all, outgrow it. Under query_only the first insert
            // already fails.
            for (int row = 0; row < 200; ++row)
                reg.execute({QStringLiteral("insert into tkonyvek (cim, leiras) values ('Egri csillagok', :leiras)")},
                            {{QStringLiteral("leiras"), QString(2000, u'x')}});
        });
        QVERIFY2(failure.startsWith(begins), qPrintable(failure));
        QVERIFY2(failure.contains(engine), qPrintable(failure));
    }

    // The register file deleted under the program: each statement says it is gone,
    // and no empty register takes its place.
    void vanishedRegisterIsToldAndNotMadeAgain()
    {
        dbtest::TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = reg.aliases().path(QStringLiteral("register.sqlite"));
        // Proves that this path is the file in use; with a wrong path the checks below that
        // nothing exists there would pass for no reason.
        QVERIFY(QFile::exists(file));
        QVERIFY(QFile::remove(file));
        // The second round matters because SQLite creates a missing file when it opens one: a
        // reconnect after the first failure would leave an empty register here.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QString failure = dbtest::failureOf(
                [&reg] { reg.execute({QStringLiteral("insert into tagok (nev) values ('Kiss Anna')")}); });
            QVERIFY2(failure.startsWith(QStringLiteral("A nyilvántartás fájlja eltűnt, amíg a program futott")),
                     qPrintable(failure));
            QVERIFY2(failure.contains(file), qPrintable(failure));
            QVERIFY(!QFile::exists(file));
        }
    }
};

QTEST_GUILESS_MAIN(EngineFailuresTest)
#include "tst_enginefailures.moc"
