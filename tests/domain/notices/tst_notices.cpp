/*
 * Runs the round of due notices against a test register and a local mail sink. Loans and holds
 * become a list of notices, the list is mailed, and the letters received and the rows kept in
 * tertesitesek are compared with fixed text. The day is passed in at each step, so later days are
 * reached without touching the clock. What one sending records decides what the next list holds,
 * so the order of calls within a test matters.
 */
#include "smtpsink.h"
#include "testregister.h"

#include "db/database.h"
#include "notices/duenotices.h"
#include "notices/noticesending.h"
#include "rules/loandates.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Read once at program start, so a run that passes midnight still counts its dates from the same
// day.
const QDate today = QDate::currentDate();

const notices::Library library{QStringLiteral("Vendira Múzeum Könyvtára"), QStringLiteral("7621 Pécs, Fő utca 1."),
                               QStringLiteral("konyvtar@muzeum.example")};

// The 30 is the loan period in days: a loan of 28 days ago falls due in two. The list holds the
// stages of overdue letters, so 14 days late gives stage 14 and 30 days late stage 30.
notices::NoticeRule ruleOn(QDate day)
{
    return {day, 30, 3, {1, 14, 30}};
}

mail::Server serverAt(int port)
{
    return {QStringLiteral("127.0.0.1"), port, mail::Security::None, {}, {}};
}

// The seed's Kiss Anna (1) and a third member whose name a letter could mistake for
// markup, both with consent for e-mail; Tóth Béla (2) gave an address but no consent.
// Anna's loan of "A fekete város" (copy 3) is due in two days; the third member's loan
// of "Az arany ember" (copy 1) is 14 days past due, and copy 2 of it is held for her
// for a week. Béla's loan, 40 days past due, and the seed's loan of no date tell
// nothing.
void membersWithLoans(TestRegister& reg)
{
    reg.seed();
    // The loans and the hold below find their copies by these inventory numbers, so the row ids
    // need not be known.
    reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1), (1, 2), (2, 3)")});
    // The new member must get id 3, which the statements below write out, so the seed has to end
    // at member 2.
    reg.execute({QStringLiteral("insert into tagok (nev) values (:nev)")}, {{"nev", "Kovács <Ő> & Tsa"}});
    reg.execute({QStringLiteral("update tagok set email=:email, email_hozzajarulas=:nap where tagazon=:tag")},
                {{"email", "anna@example.org"}, {"nap", loanDateValue(today)}, {"tag", 1}});
    reg.execute({QStringLiteral("update tagok set email=:email where tagazon=:tag")},
                {{"email", "bela@example.org"}, {"tag", 2}});
    reg.execute({QStringLiteral("update tagok set email=:email, email_hozzajarulas=:nap where tagazon=:tag")},
                {{"email", "kovacs@example.org"}, {"nap", loanDateValue(today)}, {"tag", 3}});
    const QStringList loan{QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany, kolcsdatum) "
                                          "values (:tag, :konyv, (select peldanyazon from tpeldany where "
                                          "leltariszam=:szam), :nap)")};
    // With a period of 30 days, 28 days ago gives a due day two days ahead; 44 days ago, on the
    // next line, gives one 14 days back.
    reg.execute(loan, {{"tag", 1}, {"konyv", 2}, {"szam", 3}, {"nap", loanDateValue(today.addDays(-28))}});
    reg.execute(loan, {{"tag", 3}, {"konyv", 1}, {"szam", 1}, {"nap", loanDateValue(today.addDays(-44))}});
    reg.execute({QStringLiteral("insert into tkolcsonzes (tag, konyv, kolcsdatum) values (2, 1, :nap)")},
                {{"nap", loanDateValue(today.addDays(-70))}});
    reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv, allapot, peldany, atveheto) values "
                                "(3, 1, 'félretéve', (select peldanyazon from tpeldany where leltariszam=2), :nap)")},
                {{"nap", loanDateValue(today.addDays(7))}});
}

// Flattens the notices to kind, address, stage and days, so a whole list is compared at once,
// order included. The days count from today even if the rule was asked for a later day, and are
// negative once the day has passed.
QStringList described(const std::vector<notices::DueNotice>& due)
{
    QStringList words;
    for (const notices::DueNotice& notice : due)
        words.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(notices::kindWord(notice.kind), notice.address)
                         .arg(notice.stage)
                         .arg(today.daysTo(notice.day)));
    return words;
}

const QStringList noticeColumns{QStringLiteral("tag"), QStringLiteral("fajta"), QStringLiteral("fokozat"),
                                QStringLiteral("allapot")};
const QStringList noticesSelect{
    QStringLiteral("select tag,fajta,fokozat,allapot from tertesitesek order by ertesitesazon")};

} // namespace

class NoticesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void eachKindIsSentOnceAndArrivesAsWritten_data() { dbtest::addEngineRows(); }
    void eachKindIsSentOnceAndArrivesAsWritten()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        membersWithLoans(reg);
        const SmtpSink sink;
        // The sink has to be listening first, as its port goes into the sender's settings.
        // Declared after it, the sender is also destroyed before it.
        mail::SmtpSender sender(serverAt(sink.port()));

        const auto due = notices::dueNotices(reg.database(), ruleOn(today), notices::FailedToday::Skipped);
        // The hold and the coming due day carry stage 0; the overdue loan, 14 days late, has
        // reached stage 14.
        QCOMPARE(described(due),
                 (QStringList{"félretéve kovacs@example.org 0 7", "lejárat anna@example.org 0 2",
                              "felszólítás kovacs@example.org 14 -14"}));
        const notices::SendReport report = notices::sendNotices(reg.database(), due, library, sender, today);
        QCOMPARE(report.sent, 3);
        QCOMPARE(report.failed, 0);

        const QStringList letters = sink.letters();
        QCOMPARE(letters.size(), 3);
        const QString held = letters.at(0);
        // The name is quoted in the To header, where its bare angle brackets would read as an
        // address, while the greeting carries it plain, with no markup escapes.
        QVERIFY2(held.startsWith(QStringLiteral("From: Vendira Múzeum Könyvtára <konyvtar@muzeum.example>\n"
                                                "To: \"Kovács <Ő> & Tsa\" <kovacs@example.org>\n"
                                                "Subject: Félretettük az előjegyzett könyvet\n"
                                                "Envelope: konyvtar@muzeum.example -> kovacs@example.org\n\n"
                                                "Kedves Kovács <Ő> & Tsa!\n\n"
                                                "Az Ön által előjegyzett könyvet félretettük: „Az arany ember” "
                                                "(leltári szám: 2).\n")),
                 qPrintable(held));
        QVERIFY2(held.contains(loanDateText(today.addDays(7)) + QStringLiteral(" napjáig veheti át")),
                 qPrintable(held));
        QVERIFY2(held.endsWith(QStringLiteral("Üdvözlettel:\nVendira Múzeum Könyvtára\n7621 Pécs, Fő utca 1.\n")),
                 qPrintable(held));
        QVERIFY2(letters.at(1).contains(QStringLiteral("Subject: Közeleg a kölcsönzés lejárata\n")),
                 qPrintable(letters.at(1)));
        QVERIFY2(letters.at(1).contains(QStringLiteral("„A fekete város” (leltári szám: 3), kölcsönzési ideje %1 "
                                                       "napján lejár.")
                                            .arg(loanDateText(today.addDays(2)))),
                 qPrintable(letters.at(1)));
        QVERIFY2(letters.at(2).contains(QStringLiteral("Subject: Felszólítás: lejárt kölcsönzés\n")),
                 qPrintable(letters.at(2)));
        QVERIFY2(letters.at(2).contains(QStringLiteral("napján lejárt, 14 napja.")), qPrintable(letters.at(2)));
        for (const QString& letter : letters)
            QVERIFY2(!letter.contains(QStringLiteral("bela@example.org")), qPrintable(letter));

        // Included would bring back today's failed tries, so an empty list shows that all three
        // count as delivered.
        QVERIFY(notices::dueNotices(reg.database(), ruleOn(today), notices::FailedToday::Included).empty());
        // Another desk that sent one meanwhile records it once more: the register keeps one.
        notices::recordDelivery(reg.database(), due.front(), mail::Delivered{QStringLiteral("250 OK")}, today);
        // The list is out of date by now, yet nothing goes out: sendNotices heeds what the
        // register has recorded, not the list alone.
        QCOMPARE(notices::sendNotices(reg.database(), due, library, sender, today).sent, 0);
        QCOMPARE(sink.letters().size(), 3);
        QCOMPARE(reg.rows(noticesSelect, noticeColumns),
                 (QStringList{"3|félretéve|0|elküldve", "1|lejárat|0|elküldve", "3|felszólítás|14|elküldve"}));
    }

    void laterStagesAndExtensionsTellAgain_data() { dbtest::addEngineRows(); }
    void laterStagesAndExtensionsTellAgain()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        membersWithLoans(reg);
        const SmtpSink sink;
        mail::SmtpSender sender(serverAt(sink.port()));
        notices::sendNotices(reg.database(),
                             notices::dueNotices(reg.database(), ruleOn(today), notices::FailedToday::Skipped), library,
                             sender, today);

        // Sixteen days on, the overdue loan has reached its 30-day stage and Anna's loan
        // its first; the hold has ended.
        const QDate later = today.addDays(16);
        // Anna's loan was due on day 2, so on day 16 it is 14 days late and enters at stage 14,
        // with no letter for stage 1. The other loan is 14 + 16 = 30 days late. The last figures
        // stay 2 and -14 because described counts from today.
        QCOMPARE(described(notices::dueNotices(reg.database(), ruleOn(later), notices::FailedToday::Skipped)),
                 (QStringList{"felszólítás anna@example.org 14 2", "felszólítás kovacs@example.org 30 -14"}));

        // Anna's loan extended to a new due day is told of it again.
        reg.execute({QStringLiteral("update tkolcsonzes set hatarido=:nap where tag=1")},
                    {{"nap", loanDateValue(today.addDays(18))}});
        // A date in hatarido takes the place of the loan day plus 30. Day 18 is two days ahead of
        // the later day, and the letter sent for the old due day does not hold back the new one.
        // The 30-day letter is still listed because it was not sent.
        QCOMPARE(described(notices::dueNotices(reg.database(), ruleOn(later), notices::FailedToday::Skipped)),
                 (QStringList{"lejárat anna@example.org 0 18", "felszólítás kovacs@example.org 30 -14"}));
    }

    void refusedNoticesAreRetriedNextDayAndSentOnce_data() { dbtest::addEngineRows(); }
    void refusedNoticesAreRetriedNextDayAndSentOnce()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        membersWithLoans(reg);
        const auto dueOn = [&](QDate day) {
            return notices::dueNotices(reg.database(), ruleOn(day), notices::FailedToday::Skipped);
        };
        // Kept outside the block because the port is used again after the refusing sink is gone.
        int port = 0;
        {
            const SmtpSink refusing(SmtpSink::Mode::Refusing);
            port = refusing.port();
            mail::SmtpSender sender(serverAt(port));
            const notices::SendReport report =
                notices::sendNotices(reg.database(), dueOn(today), library, sender, today);
            QCOMPARE(report.sent, 0);
            QCOMPARE(report.failed, 3);
            // On an empty list value(0) gives an empty string, so a missing failure ends in a
            // failed check and not in a crash.
            QVERIFY2(report.failures.value(0).startsWith(
                         QStringLiteral("Kovács <Ő> & Tsa: A levelet a levelezőkiszolgáló nem vette át. (550 5.7.1")),
                     qPrintable(report.failures.value(0)));
            QVERIFY(refusing.letters().isEmpty());
        }
        QCOMPARE(reg.rows({QStringLiteral("select valasz from tertesitesek order by ertesitesazon")},
                          {QStringLiteral("valasz")})
                     .value(0),
                 QStringLiteral("A levelet a levelezőkiszolgáló nem vette át. (550 5.7.1 Mail refused for the test)"));
        // Tried once today; the librarian may try again at once.
        QVERIFY(dueOn(today).empty());
        const auto retried = notices::dueNotices(reg.database(), ruleOn(today), notices::FailedToday::Included);
        QCOMPARE(retried.size(), 3U);
        QCOMPARE(retried.front().lastFailure,
                 QStringLiteral("A levelet a levelezőkiszolgáló nem vette át. (550 5.7.1 Mail refused for the test)"));

        // No server at all the next day: told in Hungarian, tried once more the day after.
        const QDate tomorrow = today.addDays(1);
        {
            // The sink that held this port went with its block, so the connection finds nobody
            // listening.
            mail::SmtpSender sender(serverAt(port));
            // The list and the sending get the same day: the failure is recorded under tomorrow
            // and holds the notices back for that day only.
            const notices::SendReport report =
                notices::sendNotices(reg.database(), dueOn(tomorrow), library, sender, tomorrow);
            QCOMPARE(report.failed, 3);
            QVERIFY2(report.failures.value(0).contains(
                         QStringLiteral("A levelezőkiszolgáló nem érhető el (127.0.0.1:%1)").arg(port)),
                     qPrintable(report.failures.value(0)));
        }
        const QDate dayAfter = today.addDays(2);
        const SmtpSink back;
        mail::SmtpSender sender(serverAt(back.port()));
        // All three still stand on day 2: the hold runs to day 7, Anna's loan falls due that very
        // day, and the overdue one is 16 days late, still at stage 14.
        QCOMPARE(notices::sendNotices(reg.database(), dueOn(dayAfter), library, sender, dayAfter).sent, 3);
        QVERIFY(dueOn(dayAfter).empty());
        QCOMPARE(back.letters().size(), 3);
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tertesitesek where allapot='elküldve'")},
                          {QStringLiteral("n")}),
                 QStringList{"3"});
    }
};

// Gives the tests an application object without needing a display. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(NoticesTest)
#include "tst_notices.moc"
