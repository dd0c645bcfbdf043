// Two librarians on one register at once, on SQLite and on PostgreSQL: two copies of
// the program's windows (tools/memberedits) add, change and delete the same few
// members. At the end every save is there, or a later change loaded it and wrote
// over it, or its member was deleted; a change refused was said so and stored
// nothing. Nothing is lost without a word.

#include "testregister.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

using dbtest::Engine;

namespace {

// A save as its copy printed it: the member's id (0 where the list had lost it) and
// the name it stored.
struct Save {
    int id;
    QString name;
};

// What the copies printed, both together.
struct Outcomes {
    // Adds and changes together, in the order read. The two copies' outputs are read one after the
    // other, so this order says nothing about which copy saved first.
    QList<Save> saves;
    // The names a saved change had loaded, and so knowingly wrote over.
    QSet<QString> writtenOver;
    QSet<int> deleted;
    QStringList refused;
    // Lines of no known form. They do not fail the test by themselves: they are counted in the
    // closing message, and shown as the reason when nothing was saved.
    QStringList failures;

    // Each line goes to the first form it matches. "changed 2 B from A" becomes the save {2, B}
    // and puts A among the names written over.
    void read(const QString& output)
    {
        static const QRegularExpression added(QStringLiteral("^added (\\d+) (.+)$"));
        // The first group is greedy, so the line is split at its last " from "; the loaded name
        // may be empty.
        static const QRegularExpression changed(QStringLiteral("^changed (\\d+) (.+) from (.*)$"));
        // The id is matched but not captured, so group 1 is the refused name.
        static const QRegularExpression refusal(QStringLiteral("^(?:kept|gone) \\d+ (.+)$"));
        static const QRegularExpression deletion(QStringLiteral("^deleted (\\d+)$"));
        for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
            const auto add = added.match(line);
            const auto change = changed.match(line);
            const auto refuse = refusal.match(line);
            const auto remove = deletion.match(line);
            if (add.hasMatch()) {
                saves.append({add.captured(1).toInt(), add.captured(2)});
            } else if (change.hasMatch()) {
                saves.append({change.captured(1).toInt(), change.captured(2)});
                writtenOver.insert(change.captured(3));
            } else if (refuse.hasMatch()) {
                refused.append(refuse.captured(1));
            } else if (remove.hasMatch()) {
                deleted.insert(remove.captured(1).toInt());
            } else {
                failures.append(line);
            }
        }
    }
};

} // namespace

class TwoCopiesTest : public QObject {
    Q_OBJECT

private:
    // Both engines' runs use the same two file names here; QProcess truncates an output file on
    // start, so a run reads only its own lines.
    QTemporaryDir m_printed;

    QString printedBy(const char* copy) const { return m_printed.filePath(QString::fromUtf8(copy)); }

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void twoCopiesEditTheSameMembers_data() { dbtest::addEngineRows(); }

    void twoCopiesEditTheSameMembers()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        dbtest::TestRegister reg(engine);
        for (int member = 1; member <= 4; ++member)
            reg.execute({QStringLiteral("insert into tagok (nev) values (:nev)")},
                        {{QStringLiteral("nev"), QStringLiteral("Tag %1").arg(member)}});

        constexpr int each = 50;
        QProcess first;
        QProcess second;
        // Both copies are started before either is waited for, so that their edits overlap.
        for (auto [copy, name, seed] : {std::tuple{&first, "Első", 11}, std::tuple{&second, "Második", 12}}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Lets the copies' windows run where there is no display.
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            copy->setProcessEnvironment(environment);
            copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // A file rather than a pipe: while the test waits for the first copy nobody would read
            // the second's pipe, and a full one would block it.
            copy->setStandardOutputFile(printedBy(name));
            copy->start(QStringLiteral(VENDIRA_MEMBEREDITS),
                        {QString::fromUtf8(name), QString::number(each), QString::number(seed)});
        }
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QString printed;
        for (const char* name : {"Első", "Második"}) {
            QFile file(printedBy(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            printed += QString::fromUtf8(file.readAll());
        }
        Outcomes outcomes;
        outcomes.read(printed);

        QMap<int, QString> stored;
        // A row comes as "3|Tag 3". The name is everything after the first bar, so a bar within a
        // name is kept.
        for (const QString& row : reg.rows({QStringLiteral("select tagazon, nev from tagok")},
                                           {QStringLiteral("tagazon"), QStringLiteral("nev")}))
            stored.insert(row.section(u'|', 0, 0).toInt(), row.section(u'|', 1));
        const QList<QString> names = stored.values();

        QStringList lost;
        for (const Save& save : std::as_const(outcomes.saves)) {
            // A save without an id can only be looked for by name, among all members. For a
            // deleted member value() gives an empty name, and the deleted ids below excuse the
            // save.
            const bool there = save.id == 0 ? names.contains(save.name) : stored.value(save.id) == save.name;
            // If A was saved on member 2 and "changed 2 B from A" followed, A is excused. Had that
            // change loaded "Tag 2" instead, A would be reported lost.
            if (!there && !outcomes.writtenOver.contains(save.name) && !outcomes.deleted.contains(save.id))
                lost.append(QStringLiteral("%1 %2").arg(save.id).arg(save.name));
        }
        QVERIFY2(lost.isEmpty(),
                 qPrintable(QStringLiteral("lost: ") + lost.join(QStringLiteral(", ")) + QStringLiteral("\nprinted:\n")
                            + printed));
        QStringList storedAfterRefusal;
        for (const QString& name : std::as_const(outcomes.refused)) {
            // Names are compared whatever the member, so this relies on a refused name not being
            // saved by another edit.
            if (names.contains(name))
                storedAfterRefusal.append(name);
        }
        QVERIFY2(storedAfterRefusal.isEmpty(), qPrintable(storedAfterRefusal.join(QStringLiteral(", "))));
        // With no saves the check for lost ones would pass without having tested anything.
        QVERIFY2(!outcomes.saves.isEmpty(), qPrintable(outcomes.failures.join(u'\n')));
        qInfo("%d saves, %d changes refused with a question or a notice, %d deletes, %d error lines: %s",
              int(outcomes.saves.size()), int(outcomes.refused.size()), int(outcomes.deleted.size()),
              int(outcomes.failures.size()), qPrintable(outcomes.failures.join(QStringLiteral("; "))));
    }
};

// No GUI application is needed here, as the windows live in the child processes.
QTEST_GUILESS_MAIN(TwoCopiesTest)
#include "tst_twocopies.moc"
