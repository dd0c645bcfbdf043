// A member's card read at the loans page's "Vonalkód:" field after her membership
// ended: the desk is told, and offered the renewal; she may borrow either way. On
// SQLite and on PostgreSQL.

#include "loantesting.h"
#include "scriptedanswerer.h"

#include "core/clock.h"
#include "rules/loandates.h"
#include "ui/dialogs.h"
#include "ui/pagecontrol.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;

Q_DECLARE_METATYPE(Answer)

class MembershipAtDeskTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    LoansPage& page() { return *m_program->form1().loans; }

    void scan(const QString& code)
    {
        user::clickInto(*page().vonalkod);
        user::type(*page().vonalkod, code);
        user::pressKey(*page().vonalkod, Qt::Key_Return);
        user::settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void expiredMemberIsToldAndOfferedTheRenewal_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("validUntil");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("renewed");
        for (const auto& [engine, name] : {std::pair{Engine::Sqlite, "sqlite"}, {Engine::Postgres, "postgresql"}}) {
            QTest::addRow("%s: ended, renewed", name)
                << engine << "2026-06-30" << QList<Answer>{Answer::Yes} << true << true;
            QTest::addRow("%s: ended, not renewed", name)
                << engine << "2026-06-30" << QList<Answer>{Answer::No} << true << false;
            QTest::addRow("%s: ends today", name) << engine << "2027-01-03" << QList<Answer>{} << false << false;
            QTest::addRow("%s: no last day", name) << engine << "" << QList<Answer>{} << false << false;
        }
    }

    void expiredMemberIsToldAndOfferedTheRenewal()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, validUntil);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, renewed);
        VENDIRA_REQUIRE_ENGINE(engine);
        const wallclock::FixedToday today(QDate(2027, 1, 3));
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        loantesting::seedLibrary(*m_program);
        if (!validUntil.isEmpty())
            m_program->run(QStringLiteral("update tagok set ervenyes = '%1' where tagazon = 1").arg(validUntil));
        user::clickTab(*m_program->form1().Lapkezelo, 2);
        user::settle();
        for (const Answer answer : answers)
            m_boxes->answer({answer});

        scan(QStringLiteral("T1"));
        const QString question = QStringLiteral(
            "question: Kiss Anna tagsága 2026. 06. 30. lejárt.\nMegújítja a tagságát egy évre, 2028. 01. 03. napig?");
        QCOMPARE(m_boxes->log(), asked ? QStringList{question} : QStringList());
        QCOMPARE(page().vonalkodTag->text(), QStringLiteral("Kiss Anna: 0 könyv, ebből 0 lejárt"));
        const QString next = QStringLiteral("Olvassa be a kölcsönzendő könyveket; üres Enter: kész.");
        QCOMPARE(page().vonalkodEredmeny->text(),
                 !asked        ? next
                     : renewed ? QStringLiteral("Tagság megújítva 2028. 01. 03. napig. ") + next
                               : QStringLiteral("Kiss Anna tagsága 2026. 06. 30. lejárt. ") + next);
        QCOMPARE(m_program->rows(QStringLiteral("select ervenyes from tagok where tagazon = 1"),
                                 {QStringLiteral("ervenyes")}),
                 QStringList{renewed ? QStringLiteral("2028-01-03")
                                     : (validUntil.isEmpty() ? QStringLiteral("<null>") : validUntil)});
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as db from tmegujitasok"), {QStringLiteral("db")}),
                 QStringList{renewed ? QStringLiteral("1") : QStringLiteral("0")});
    }

    // The reader's Enter after the next code answers neither way: only a click does.
    void enterDoesNotAnswerTheQuestionAtTheReader()
    {
        bool stillOpen = false;
        QTimer::singleShot(0, [&stillOpen] {
            auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Enter);
            stillOpen = box->isVisible();
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!ui::askQuestionPastScanner(QStringLiteral("Megújítja?")));
        QVERIFY(stillOpen);
    }
};

QTEST_MAIN(MembershipAtDeskTest)
#include "tst_membershipatdesk.moc"
