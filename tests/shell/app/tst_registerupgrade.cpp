// A shared register older than the program, reached by the login that owns it, as the
// librarian meets it: a question naming the steps; agreed, a backup is written first
// and then the steps run; declined, the register stays as it was and the program says
// it does not use it.

#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "db/migrations.h"
#include "mainwindow/tform1.h"
#include "ui/combobox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

using Answer = ScriptedAnswerer::Answer;

// Declared as a metatype so that the answer can be a column of a data-driven test, filled with
// addColumn and read back with QFETCH.
Q_DECLARE_METATYPE(ScriptedAnswerer::Answer)

class RegisterUpgradeTest : public QObject {
    Q_OBJECT

private:
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    QString m_database;

    // Lists only this test's backups: the pattern begins with the name of its own database, so
    // dumps of other registers in the same folder are neither counted nor removed by cleanup().
    QStringList backups() const
    {
        const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/vendira/mentesek"));
        return folder.entryList({QStringLiteral("%1-*-atalakitas-elott.dump").arg(m_database)}, QDir::Files);
    }

private Q_SLOTS:
    void initTestCase()
    {
        VENDIRA_REQUIRE_POSTGRES();
        // The first register on the server makes the group roles the fixture names.
        testdb::emptyPostgresDatabase();
    }

    void cleanup()
    {
        // Backups are removed while m_database still names this run's register. The program is
        // closed before the database is dropped, since PostgreSQL normally refuses to drop one
        // that still has a session.
        for (const QString& backup : backups())
            QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/vendira/mentesek/") + backup);
        m_program.reset();
        m_boxes.reset();
        if (!m_database.isEmpty())
            testdb::dropPostgresDatabase(m_database);
    }

    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void ownerIsAskedFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("agrees") << Answer::Yes;
        QTest::newRow("declines") << Answer::No;
    }
    void ownerIsAskedFirst()
    {
        QFETCH(Answer, answer);
        m_boxes.emplace();
        m_program.emplace(testdb::Engine::Postgres);
        // The old register, its book and the aliases naming it must all be in place before
        // start(), and the answer is queued before it too, so that the question finds one whenever
        // it comes.
        m_database = testdb::makeOldPostgresRegister(QStringLiteral("allomany"));
        testdb::administer(m_database,
                           QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, "
                                          "leiras) values ('Az arany ember', -1, -1, -1, 1872, '')"));
        m_program->aliases().writeAliases(testdb::postgresAliases(m_database) + QStringLiteral("user=ulmara\n"));
        m_boxes->answer({answer});
        m_program->start();
        TForm1& form = m_program->form1();
        user::chooseItem(*form.books->keresesalapja, 5);
        user::click(*form.books->KeresButton1);
        user::settle();

        // The expected version and steps are read from the program's own schema resources, so a
        // step added later needs no change here. The 7 is the version the old register is at, and
        // stepsAfter() names what follows it.
        const int program = db::newestVersion(QStringLiteral(":/db/schema/postgresql"));
        const QString question = QStringLiteral("question: A nyilvántartás a program egy régebbi változatával készült "
                                                "(7. változat; ez a program a %1. változatot használja). Átalakítja "
                                                "most? Előbb mentés készül róla, aztán ezek a lépések futnak le: %2.")
                                     .arg(program)
                                     .arg(db::stepsAfter(QStringLiteral(":/db/schema/postgresql"), 7));
        // The question has to be the first thing told. What may follow it depends on the answer.
        const QStringList told = m_boxes->takeLog();
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.first(), question);
        if (answer == Answer::Yes) {
            // Agreed: the question is the only box, one backup exists, the book is still listed
            // and the version table holds the program's version.
            QCOMPARE(told.size(), 1);
            QCOMPARE(backups().size(), 1);
            QCOMPARE(form.books->tablazat->cell(0, 1), QStringLiteral("Az arany ember"));
            QCOMPARE(m_program->rows(QStringLiteral("select verzio from tverzio"), {QStringLiteral("verzio")}),
                     QStringList{QString::number(program)});
        } else {
            // value(1) gives an empty string when nothing followed the question, so a missing
            // error fails this check instead of reading past the list.
            QVERIFY2(told.value(1).startsWith(QStringLiteral("error: A nyilvántartás nem alakult át (7. változat; "
                                                             "ez a program a %1. változatot használja)")
                                                  .arg(program)),
                     qPrintable(told.value(1)));
            // Declined: no backup was written and the grid's first row stays empty, although the
            // book is in the register.
            QCOMPARE(backups(), QStringList());
            QCOMPARE(form.books->tablazat->cell(0, 1), QString());
            testdb::administer(m_database, QStringLiteral("select 1 from tkonyvek"));
        }
    }
};

QTEST_MAIN(RegisterUpgradeTest)
#include "tst_registerupgrade.moc"
