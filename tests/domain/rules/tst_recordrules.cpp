/*
 * Runs the rules for saving members, changing books and removing either one on the database
 * engines that dbtest offers, then checks the answer and, in nearly all tests, the rows left in
 * the tables. A function ending in _data() lays out the cases per engine, and the function of the
 * same name without that ending runs once for each of them. A test builds its own TestRegister and
 * calls seed() before anything else, since the expected keys and rows count from that state. The
 * described() overloads turn outcome variants into text, so that expected answers can stand in the
 * data rows as plain strings.
 */
#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/books.h"
#include "rules/copies.h"
#include "rules/lending.h"
#include "rules/members.h"
#include "rules/removal.h"
#include "rules/scanning.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// There is a lambda for each alternative and no catch-all, so an alternative added to the variant
// does not compile until it has a text here. The texts are compared literally with the data rows,
// so a change of wording must be made in both.
QString described(const rules::MemberSaveOutcome& outcome)
{
    using namespace rules::membersave;
    return std::visit(core::Overloaded{
                          [](const Saved&) { return QStringLiteral("saved"); },
                          [](const CardHeld& held) { return QStringLiteral("card held: ") + held.holder; },
                          [](const Gone&) { return QStringLiteral("gone"); },
                          [](const ChangedMeanwhile& changed) {
                              // The stored values come in the order of the typed ones: name,
                              // mother's name, address, phone, card. An example is "Kiss Anna|Nagy
                              // Éva|Pécs|06-1|AB1".
                              return QStringLiteral("changed meanwhile: ") + changed.now.join(u'|');
                          },
                          [](const ConsentNeeded&) { return QStringLiteral("consent needed"); },
                          [](const DetailsRefused& refused) { return QStringLiteral("refused: ") + refused.reason; },
                      },
                      outcome);
}

// Copies and loans are joined in the order the rule returns them, without sorting, so an expected
// text such as "ask first, copies 1,2" checks that order too.
QString described(const rules::RemovalOutcome& outcome)
{
    using namespace rules::removal;
    return std::visit(core::Overloaded{
                          [](const Deleted&) { return QStringLiteral("deleted"); },
                          [](const AskFirst& ask) {
                              QStringList copies;
                              for (const std::int32_t number : ask.copies)
                                  copies.append(QString::number(number));
                              // Members, and books without copies, give an empty list here and
                              // read just "ask first".
                              return copies.isEmpty() ? QStringLiteral("ask first")
                                                      : QStringLiteral("ask first, copies ") + copies.join(u',');
                          },
                          [](const CopiesKept& kept) {
                              QStringList copies;
                              for (const std::int32_t number : kept.copies)
                                  copies.append(QString::number(number));
                              return QStringLiteral("copies kept ") + copies.join(u',');
                          },
                          [](const Gone&) { return QStringLiteral("gone"); },
                          [](const LoansOpen& open) {
                              // The loan's date is cut down to a word, so that expected texts do
                              // not depend on the day of the run. A null QDate does not equal the
                              // current date and so reads "undated", as would a date other than
                              // today.
                              QStringList loans;
                              for (const rules::OpenLoan& loan : open.loans)
                                  loans.append(loan.name
                                               + (loan.since == QDate::currentDate() ? QStringLiteral(" today")
                                                                                     : QStringLiteral(" undated")));
                              return QStringLiteral("loans open: ") + loans.join(QStringLiteral(", "));
                          },
                      },
                      outcome);
}

QString described(const rules::BookChangeOutcome& outcome)
{
    using namespace rules::bookchange;
    return std::visit(
        core::Overloaded{
            [](const Changed&) { return QStringLiteral("changed"); },
            [](const Gone&) { return QStringLiteral("gone"); },
            [](const ChangedMeanwhile& now) {
                // Unlike booksSelect, this joins all six fields of the stored book, so a case can
                // show which values the rule brought back: "Az arany ember|1|2|1|1872|regény".
                return QStringLiteral("changed meanwhile: ")
                    + QStringList{now.cim, now.szerzo, now.szerzo2, now.kiado, now.kiadev, now.leiras}.join(u'|');
            },
        },
        outcome);
}

// TestRegister::rows() gives a row as its values joined by "|" in the order of this list, so the
// order here must match the expected texts: key, name, card.
const QStringList memberColumns{QStringLiteral("tagazon"), QStringLiteral("nev"), QStringLiteral("szemigszam")};
// The order by is needed because the lists are compared element by element and SQL promises no
// order without it.
const QStringList membersSelect{QStringLiteral("select tagazon,nev,szemigszam from tagok order by tagazon")};
// The seed's members, and one without an identity card number.
const QStringList seededMembers{"1|Kiss Anna|AB1", "2|Tóth Béla|CD2", "3|Papp Ede|"};
// Member 1 as the seed stores her, in the order the member save takes its values. The cases pick
// fields by index: 0 is the name, 2 the address, 3 the phone and 4 the card.
const QStringList kissAnna{"Kiss Anna", "Nagy Éva", "Pécs", "06-1", "AB1"};

const QStringList bookColumns{QStringLiteral("konyvazon"), QStringLiteral("cim"), QStringLiteral("szerzo"),
                              QStringLiteral("kiadev")};
const QStringList booksSelect{QStringLiteral("select konyvazon,cim,szerzo,kiadev from tkonyvek order by konyvazon")};
// The third value is the author's key, not a name. In the seed the third book is out on loan to
// Tóth Béla, which the removal cases rely on.
const QStringList seededBooks{"1|Az arany ember|1|1872", "2|A fekete város|2|1911", "3|R.U.R.|3|1920"};

// The row added here takes key 3 after the seed's two members, so a member saved by a test appears
// as number 4.
void seed(TestRegister& reg)
{
    reg.seed();
    reg.execute({QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam) VALUES "
                                "('Papp Ede','','','','')")});
}

// Takes the list by value, so the shared lists stay unchanged and calls can be nested to change
// two fields. The index must already exist in the list: with(kissAnna, 2, "Győr") replaces the
// address "Pécs".
QStringList with(QStringList values, int index, const QString& value)
{
    values[index] = value;
    return values;
}

} // namespace

// Registers the enum with Qt's meta-type system, so that it can be the type of a test data column.
// The macro specialises a Qt template and therefore has to stand outside any namespace.
Q_DECLARE_METATYPE(rules::LoansOf)

class RecordRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once, after the last test function, not after each row.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // A phone number typed anew is kept only with her consent, which comes with the
    // registration data in one save; a number from before consents stays.
    void phoneNumberTypedNeedsHerConsent_data()
    {
        QTest::addColumn<Engine>("engine");
        // 0 stands for a member not yet stored; the test turns it into an empty optional.
        QTest::addColumn<int>("member");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("consentStored");
        QTest::addColumn<std::optional<rules::MemberDetails>>("details");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("members");
        const QStringList kissAnna{"Kiss Anna", "Nagy Éva", "Pécs", "06-1", "AB1"};
        const QStringList newMember{"Fehér Gábor", "", "", "06-30-1", "EF3"};
        // Holds the key, name, address, phone, manner of consent and birth name. Kiss Anna has a
        // phone but no consent, which makes her the member whose number predates consents.
        const QStringList before{"1|Kiss Anna|Pécs|06-1||", "2|Tóth Béla|Győr|||", "3|Papp Ede||||"};
        rules::MemberDetails consented;
        consented.birthName = QStringLiteral("Fehér Gábor Márk");
        consented.phoneConsent = {QDate(2026, 12, 30), QStringLiteral("szóban")};
        // Copied from the consented details, so the birth name is still there and the missing
        // consent is the only difference.
        rules::MemberDetails unconsented = consented;
        unconsented.phoneConsent = {};
        // The consent stays valid here, so the e-mail address is the only ground for refusal.
        rules::MemberDetails badMail = consented;
        badMail.email = QStringLiteral("gabor@");
        const QString noConsent = QStringLiteral(
            "refused: A telefonszám csak a tag hozzájárulásával tárolható: adja meg a hozzájárulás napját és módját.");
        // No details at all differs from details without a consent: the first is answered with
        // "consent needed", the second with a refusal that gives its reason.
        const std::optional<rules::MemberDetails> none;
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "new member with a phone")
                << 0 << newMember << false << none << "consent needed" << before;
            dbtest::newEngineRow(engine, "new member with her consent")
                << 0 << newMember << false << std::optional(consented) << "saved"
                << before + QStringList{"4|Fehér Gábor||06-30-1|szóban|Fehér Gábor Márk"};
            dbtest::newEngineRow(engine, "new member, details without the consent")
                << 0 << newMember << false << std::optional(unconsented) << noConsent << before;
            // A phone of blanks does not count as a number and needs no consent, yet the blank is
            // stored as typed: in "4|Fehér Gábor|| ||" it is the fourth value.
            dbtest::newEngineRow(engine, "new member without a phone")
                << 0 << with(newMember, 3, " ") << false << none << "saved"
                << before + QStringList{"4|Fehér Gábor|| ||"};
            // Only the address differs from what is stored. The phone typed is still "06-1", so no
            // consent is asked for although none is on record.
            dbtest::newEngineRow(engine, "her phone from before stays")
                << 1 << with(kissAnna, 2, "Győr") << false << none << "saved"
                << with(before, 0, "1|Kiss Anna|Győr|06-1||");
            dbtest::newEngineRow(engine, "a new phone of hers")
                << 1 << with(kissAnna, 3, "06-2") << false << none << "consent needed" << before;
            dbtest::newEngineRow(engine, "a new phone, her consent stored")
                << 1 << with(kissAnna, 3, "06-2") << true << none << "saved"
                << with(before, 0, "1|Kiss Anna|Pécs|06-2|írásban|");
            // The address alone could have been saved, as the case above shows. Expecting the rows
            // from before proves that refused details hold back the member's own fields too.
            dbtest::newEngineRow(engine, "a change with details refused changes nothing")
                << 1 << with(with(kissAnna, 2, "Győr"), 3, "06-2") << false << std::optional(badMail)
                << "refused: Ez nem e-mail cím: gabor@" << before;
        }
    }

    void phoneNumberTypedNeedsHerConsent()
    {
        QFETCH(Engine, engine);
        QFETCH(int, member);
        QFETCH(QStringList, typed);
        QFETCH(bool, consentStored);
        QFETCH(std::optional<rules::MemberDetails>, details);
        QFETCH(QString, outcome);
        QFETCH(QStringList, members);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);
        // Has to run after seed(), which creates the member, and before the save, which looks for
        // the stored consent. It touches member 1 only, so cases with a stored consent must use
        // her.
        if (consentStored)
            reg.execute({QStringLiteral("Update tagok set telefon_hozzajarulas='2026-12-01',"
                                        "telefon_hozzajarulas_modja='írásban' where tagazon=1")});

        // The last list is what the editor had loaded. It is fixed to Kiss Anna's stored values,
        // so a case for another existing member would be answered as changed meanwhile.
        rules::MemberSave save{member == 0 ? std::nullopt : std::optional(member), typed,
                               member == 0 ? QStringList()
                                           : QStringList{"Kiss Anna", "Nagy Éva", "Pécs", "06-1", "AB1"}};
        save.details = details;
        // QCOMPARE leaves the function when it fails, so a wrong answer is reported before the
        // rows are looked at.
        QCOMPARE(described(rules::saveMember(reg.database(), save)), outcome);
        QCOMPARE(reg.rows({QStringLiteral("select tagazon,nev,cim,telszam,telefon_hozzajarulas_modja,szuletesinev "
                                          "from tagok order by tagazon")},
                          {QStringLiteral("tagazon"), QStringLiteral("nev"), QStringLiteral("cim"),
                           QStringLiteral("telszam"), QStringLiteral("telefon_hozzajarulas_modja"),
                           QStringLiteral("szuletesinev")}),
                 members);
    }

    void memberSaveGivesEachOutcome_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("member");
        QTest::addColumn<QStringList>("typed");
        // The values as read before editing, in the same order as typed. The save compares them
        // with the stored ones to notice a change in between; a new member has none.
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<bool>("cardConfirmed");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("members");
        // The phone is empty, so the consent rule stays out of these cases.
        const QStringList newMember{"Fehér Gábor", "", "", "", "EF3"};
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "new member") << 0 << newMember << QStringList() << false << false << "saved"
                                                       << seededMembers + QStringList{"4|Fehér Gábor|EF3"};
            dbtest::newEngineRow(engine, "new member with another's card")
                << 0 << with(newMember, 4, "AB1") << QStringList() << false << false << "card held: Kiss Anna"
                << seededMembers;
            // The blanks are stored unchanged, two spaces long, and match nobody's card.
            dbtest::newEngineRow(engine, "a card of blanks is no one's")
                << 0 << with(newMember, 4, "  ") << QStringList() << false << false << "saved"
                << seededMembers + QStringList{"4|Fehér Gábor|  "};
            // Once confirmed, two members may carry the same number: both 1 and 4 end up with AB1.
            dbtest::newEngineRow(engine, "another's card confirmed")
                << 0 << with(newMember, 4, "AB1") << QStringList() << true << false << "saved"
                << seededMembers + QStringList{"4|Fehér Gábor|AB1"};
            // Papp Ede's card is empty as well, so this would name him as the holder if empty
            // numbers were compared.
            dbtest::newEngineRow(engine, "an empty card is no one's")
                << 0 << with(newMember, 4, "") << QStringList() << false << false << "saved"
                << seededMembers + QStringList{"4|Fehér Gábor|"};
            // AB1 is found in the table, but on the very member being saved, so the search for a
            // holder must leave that member out.
            dbtest::newEngineRow(engine, "a member keeps its own card")
                << 1 << with(kissAnna, 0, "Kiss Annamária") << kissAnna << false << false << "saved"
                << with(seededMembers, 0, "1|Kiss Annamária|AB1");
            // The loaded values equal the stored ones, so the card is the only thing that can stop
            // this save.
            dbtest::newEngineRow(engine, "a change to another's card")
                << 2 << QStringList{"Tóth Béla", "Szabó Ida", "Győr", "", "AB1"}
                << QStringList{"Tóth Béla", "Szabó Ida", "Győr", "", "CD2"} << false << false << "card held: Kiss Anna"
                << seededMembers;
            // Another user's change is imitated by a false loaded value: the address says Budapest
            // while the table holds Pécs. No second connection is needed, and the answer carries
            // the values stored now.
            dbtest::newEngineRow(engine, "changed meanwhile")
                << 1 << with(kissAnna, 0, "Kiss Annamária") << with(kissAnna, 2, "Budapest") << false << false
                << "changed meanwhile: Kiss Anna|Nagy Éva|Pécs|06-1|AB1" << seededMembers;
            dbtest::newEngineRow(engine, "changed meanwhile, overwritten")
                << 1 << with(kissAnna, 0, "Kiss Annamária") << with(kissAnna, 2, "Budapest") << false << true << "saved"
                << with(seededMembers, 0, "1|Kiss Annamária|AB1");
            // Nobody holds ZZ9, so the answer cannot turn into "card held" before the missing
            // member 9 is noticed.
            dbtest::newEngineRow(engine, "gone") << 9 << with(kissAnna, 4, "ZZ9") << with(kissAnna, 4, "ZZ9") << false
                                                 << false << "gone" << seededMembers;
        }
    }

    void memberSaveGivesEachOutcome()
    {
        QFETCH(Engine, engine);
        QFETCH(int, member);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, loaded);
        QFETCH(bool, cardConfirmed);
        QFETCH(bool, overwrite);
        QFETCH(QString, outcome);
        QFETCH(QStringList, members);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);

        const rules::MemberSave save{member == 0 ? std::nullopt : std::optional(member), typed, loaded, cardConfirmed,
                                     overwrite};
        QCOMPARE(described(rules::saveMember(reg.database(), save)), outcome);
        QCOMPARE(reg.rows(membersSelect, memberColumns), members);
    }

    // "Az arany ember" has copies 1 and 2. Copies never lent go with their book in
    // one transaction; one that a loan, the history, a list or a check names keeps
    // them all, and the book, as they were.
    void bookGoesWithItsCopies_data()
    {
        QTest::addColumn<Engine>("engine");
        // Names what happens to a copy before the removal; an empty text means nothing does.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<QStringList>("copies");
        for (const Engine engine : dbtest::engines()) {
            // The pairs are inventory number and book key, so both copies belong to book 1.
            const QStringList all{"1|1", "2|1"};
            dbtest::newEngineRow(engine, "copies never lent") << QString() << "ask first, copies 1,2"
                                                              << "deleted" << QStringList{};
            // Confirming does not help here, so both calls expect the same answer. It names only
            // copy 1, which has the history, but copy 2 stays as well.
            dbtest::newEngineRow(engine, "a copy lent once") << "lent"
                                                             << "copies kept 1"
                                                             << "copies kept 1" << all;
            dbtest::newEngineRow(engine, "a copy withdrawn") << "withdrawn"
                                                             << "copies kept 1"
                                                             << "copies kept 1" << all;
            dbtest::newEngineRow(engine, "a copy seen in a check") << "seen"
                                                                   << "copies kept 2"
                                                                   << "copies kept 2" << all;
        }
    }

    void bookGoesWithItsCopies()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, before);
        QFETCH(QString, asked);
        QFETCH(QString, confirmed);
        QFETCH(QStringList, copies);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);
        db::Database& database = reg.database();
        // Adds two copies to book 1. The register has none yet, so they get the inventory numbers
        // 1 and 2 that the cases name.
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(database, {1, 2, std::nullopt, {}})));
        if (before == u"lent") {
            QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(database, {1, 1, 0, false})));
            // The copy is brought back so that no loan is open; otherwise the case would test open
            // loans instead of the history they leave.
            QVERIFY(std::holds_alternative<rules::scan::Returned>(
                rules::returnCopy(database, 1, {QDate::currentDate(), 7})));
        } else if (before == u"withdrawn") {
            // std::get throws if the list was not created, which fails the test here. The list's
            // key is needed to withdraw a copy onto it.
            const auto list =
                std::get<rules::withdrawal::Created>(rules::newWithdrawalList(database, QDate(2027, 1, 5), {}));
            QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
                rules::withdrawCopy(database, list.list, 1, QStringLiteral("elavult"))));
        } else if (before == u"seen") {
            const auto check = std::get<rules::stockcheck::Started>(
                rules::startStockCheck(database, QStringLiteral("Polc"), QDate(2027, 1, 5)));
            // Copy 2 is entered, not copy 1, so the answer "copies kept 2" shows that the rule
            // names the copy concerned and not simply the first.
            QVERIFY(std::holds_alternative<rules::stockcheck::Entered>(
                rules::enterInventoryNumber(database, check.check, 2)));
        }

        // Both calls work on the same register, so the first must change nothing. For copies never
        // lent it answers "ask first, copies 1,2", and only the second deletes.
        QCOMPARE(described(rules::removeRecord(database, rules::LoansOf::Book, 1, false)), asked);
        QCOMPARE(described(rules::removeRecord(database, rules::LoansOf::Book, 1, true)), confirmed);
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam,konyv from tpeldany order by leltariszam")},
                          {QStringLiteral("leltariszam"), QStringLiteral("konyv")}),
                 copies);
        // Of the three seeded books two remain if the copies went, since the book goes with them;
        // otherwise all three remain.
        QCOMPARE(reg.rows(booksSelect, bookColumns).size(), copies.isEmpty() ? 2 : 3);
    }

    // Whoever writes, a book is not deleted from under its copies.
    void registerKeepsTheBookOfCopies_data() { dbtest::addEngineRows(); }

    void registerKeepsTheBookOfCopies()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 1, std::nullopt, {}})));
        // The delete is sent as plain SQL, past removeRecord(), so the refusal has to come from
        // the database itself. Only the message's own words are looked for within the failure
        // text.
        QVERIFY(dbtest::failureOf([&reg] {
                    reg.execute({QStringLiteral("delete from tkonyvek where konyvazon=1")});
                }).contains(QStringLiteral("A könyvnek példányai vannak")));
        // Book 2 has no copies, so the same statement succeeds, which shows that the refusal
        // depends on the copies.
        reg.execute({QStringLiteral("delete from tkonyvek where konyvazon=2")});
        QCOMPARE(reg.rows(booksSelect, bookColumns).size(), 2);
    }

    void removalGivesEachOutcome_data()
    {
        QTest::addColumn<Engine>("engine");
        // Chooses which table the id belongs to, as members and books both count from 1.
        QTest::addColumn<rules::LoansOf>("of");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("books");
        const rules::LoansOf member = rules::LoansOf::Member;
        const rules::LoansOf book = rules::LoansOf::Book;
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "member without loans")
                << member << 1 << false << "ask first" << seededMembers << seededBooks;
            dbtest::newEngineRow(engine, "member without loans, confirmed")
                << member << 1 << true << "deleted" << seededMembers.mid(1) << seededBooks;
            dbtest::newEngineRow(engine, "member with a book out")
                << member << 2 << false << "loans open: R.U.R. today" << seededMembers << seededBooks;
            // An open loan outweighs the confirmation. The answer names the other side of the
            // loan: the book for a member, and the member for a book.
            dbtest::newEngineRow(engine, "member with a book out, confirmed")
                << member << 2 << true << "loans open: R.U.R. today" << seededMembers << seededBooks;
            dbtest::newEngineRow(engine, "member gone")
                << member << 9 << true << "gone" << seededMembers << seededBooks;
            dbtest::newEngineRow(engine, "book in")
                << book << 1 << false << "ask first" << seededMembers << seededBooks;
            // The seed gives its books no copies, so this one goes without any being listed;
            // mid(1) is the list without its first row.
            dbtest::newEngineRow(engine, "book in, confirmed")
                << book << 1 << true << "deleted" << seededMembers << seededBooks.mid(1);
            dbtest::newEngineRow(engine, "book out, confirmed")
                << book << 3 << true << "loans open: Tóth Béla today" << seededMembers << seededBooks;
            dbtest::newEngineRow(engine, "book gone") << book << 9 << true << "gone" << seededMembers << seededBooks;
        }
    }

    void removalGivesEachOutcome()
    {
        QFETCH(Engine, engine);
        QFETCH(rules::LoansOf, of);
        QFETCH(int, id);
        QFETCH(bool, confirmed);
        QFETCH(QString, outcome);
        QFETCH(QStringList, members);
        QFETCH(QStringList, books);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);

        QCOMPARE(described(rules::removeRecord(reg.database(), of, id, confirmed)), outcome);
        QCOMPARE(reg.rows(membersSelect, memberColumns), members);
        QCOMPARE(reg.rows(booksSelect, bookColumns), books);
    }

    void openLoansOfALoanWithoutDateOrMember_data() { dbtest::addEngineRows(); }

    void openLoansOfALoanWithoutDateOrMember()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);
        // There is no where clause, so all loans lose their date and point to member 9, who does
        // not exist.
        reg.execute({QStringLiteral("update tkolcsonzes set kolcsdatum=null, tag=9")});

        // The loan still counts as open. Its name is empty, so the two spaces come from the end of
        // "loans open: " and the start of " undated".
        QCOMPARE(described(rules::removeRecord(reg.database(), rules::LoansOf::Book, 3, true)),
                 QStringLiteral("loans open:  undated"));
    }

    void bookWithoutYearIsStoredWithNone_data() { dbtest::addEngineRows(); }

    void bookWithoutYearIsStoredWithNone()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);

        rules::addBookWithFirstCopy(reg.database(), {QStringLiteral("Új könyv"), 1, -1, 0, std::nullopt, QString()},
                                    QDate(2027, 1, 5));
        // All six fields must equal what the seed stored, or the change would be answered as
        // changed meanwhile.
        const rules::Book loaded{QStringLiteral("Az arany ember"), 1, 2, 1, 1872, QStringLiteral("regény")};
        rules::Book typed = loaded;
        typed.kiadev = std::nullopt;
        QCOMPARE(described(rules::changeBook(reg.database(), {1, typed, loaded})), QStringLiteral("changed"));

        // Asking for null tells a missing year from a stored 0, which a comparison of the printed
        // values might not.
        const QStringList nullYears{
            QStringLiteral("select konyvazon from tkonyvek where kiadev is null order by konyvazon")};
        // Book 1 lost its year through the change and book 4 was added without one. The extra
        // parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(reg.rows(nullYears, {QStringLiteral("konyvazon")}), (QStringList{"1", "4"}));
    }

    void bookChangeGivesEachOutcome_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("book");
        QTest::addColumn<bool>("asLoaded");
        QTest::addColumn<bool>("loadedKnown");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("books");
        const QStringList changed = with(seededBooks, 0, "1|Az aranyember|1|1872");
        const QString storedNow = "changed meanwhile: Az arany ember|1|2|1|1872|regény";
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "as loaded") << 1 << true << true << false << "changed" << changed;
            dbtest::newEngineRow(engine, "changed meanwhile")
                << 1 << false << true << false << storedNow << seededBooks;
            // Without loaded values the rule cannot tell whether the book changed, so it answers
            // as if it had and writes nothing.
            dbtest::newEngineRow(engine, "loaded values unknown")
                << 1 << true << false << false << storedNow << seededBooks;
            dbtest::newEngineRow(engine, "overwritten") << 1 << false << true << true << "changed" << changed;
            dbtest::newEngineRow(engine, "gone") << 9 << true << true << false << "gone" << seededBooks;
            // Overwriting skips the comparison but does not bring a deleted book back.
            dbtest::newEngineRow(engine, "gone, overwritten") << 9 << true << true << true << "gone" << seededBooks;
        }
    }

    void bookChangeGivesEachOutcome()
    {
        QFETCH(Engine, engine);
        QFETCH(int, book);
        QFETCH(bool, asLoaded);
        QFETCH(bool, loadedKnown);
        QFETCH(bool, overwrite);
        QFETCH(QString, outcome);
        QFETCH(QStringList, books);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);

        rules::Book loaded{QStringLiteral("Az arany ember"), 1, 2, 1, 1872, QStringLiteral("regény")};
        rules::Book typed = loaded;
        typed.cim = QStringLiteral("Az aranyember");
        // Done after typed was copied, so only the loaded year is off: 1873 against the stored
        // 1872. Set earlier, 1873 would also be typed, and the overwritten case would store it.
        if (!asLoaded)
            loaded.kiadev = 1873;
        const rules::BookChange change{book, typed, loadedKnown ? std::optional(loaded) : std::nullopt, overwrite};
        QCOMPARE(described(rules::changeBook(reg.database(), change)), outcome);
        QCOMPARE(reg.rows(booksSelect, bookColumns), books);
    }
};

// Starts the tests with a QCoreApplication, so they need no display. The moc file is included
// below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(RecordRulesTest)
#include "tst_recordrules.moc"
