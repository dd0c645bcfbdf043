/*
 * Checks withdrawal lists, stock checks and the lending, deletion and exhibition rules that touch
 * them, against a seeded register on each database engine. A case is a list of short text steps;
 * Steps turns each into a rules call and brings the outcome back as a word or phrase, which is
 * compared with the expected ones, followed by a summary of the withdrawal lists. Steps remembers
 * the last list, check and exhibition loan made, so the order of steps decides what "withdraw" or
 * "see" acts on. The later tests use the same steps to set up a register, then reach it through a
 * second connection, through further rule calls or through plain SQL.
 */
#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/copystate.h"
#include "rules/exhibitionloans.h"
#include "rules/lending.h"
#include "rules/removal.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// The visitor has no catch-all, so a new alternative in WithdrawOutcome stops the build here until
// it gets its own wording. Each phrase carries the label, number, holder or reason from the
// outcome, so a case also checks those details and not just the kind of outcome.
QString described(const rules::WithdrawOutcome& outcome)
{
    using namespace rules::withdrawal;
    return std::visit(
        core::Overloaded{
            [](const Withdrawn& withdrawn) {
                // A withdrawal that also ended a loan reads differently, which lets a case tell a
                // lost copy taken from a reader from one withdrawn off the shelf.
                return withdrawn.loanClosed ? QStringLiteral("withdrawn, loan closed") : QStringLiteral("withdrawn");
            },
            [](const ListGone&) { return QStringLiteral("list gone"); },
            [](const ListClosed& closed) { return QStringLiteral("list %1 closed").arg(closed.label); },
            [](const UnknownNumber& unknown) { return QStringLiteral("unknown %1").arg(unknown.number); },
            [](const WithdrawnAlready& already) { return QStringLiteral("on %1 already").arg(already.label); },
            [](const OnLoan& loan) { return QStringLiteral("on loan: %1").arg(loan.holder); },
            [](const Refused& refused) { return QStringLiteral("refused: %1").arg(refused.reason); },
            [](const MuseumGrade& museumGrade) { return QStringLiteral("museum grade: %1").arg(museumGrade.ground); },
            [](const OnExhibition& away) { return QStringLiteral("on exhibition: %1").arg(away.institution); },
        },
        outcome);
}

// Unlike the withdrawal wording above, this one tests alternatives one by one, so an outcome it
// doesn't know still compiles and reads as "other entry outcome", which then fails the comparison
// in the case.
QString described(const rules::EnterNumberOutcome& outcome)
{
    using namespace rules::stockcheck;
    if (const auto* entered = std::get_if<Entered>(&outcome)) {
        // There is no default branch: a finding not listed leaves the switch and ends at the last
        // return below.
        switch (entered->finding) {
        case Finding::Seen:
            return QStringLiteral("seen");
        case Finding::SeenAlready:
            return QStringLiteral("seen already");
        case Finding::Unknown:
            return QStringLiteral("unknown");
        case Finding::Withdrawn:
            return QStringLiteral("withdrawn");
        case Finding::OnLoan:
            return QStringLiteral("on loan");
        }
    }
    if (std::holds_alternative<CheckClosed>(outcome))
        return QStringLiteral("check closed");
    return QStringLiteral("other entry outcome");
}

// Turns the short words of a step into the rules' own reasons. Any other text passes through
// untouched, so a case can give a reason literally: "elavult" is accepted as it stands, while
// "lopás" reaches the rules and is refused.
QString reasonNamed(const QString& word)
{
    if (word == u"lost")
        return rules::lostByReaderReason();
    // Takes whichever reason stands first in the rules' list, so that list must not be empty and
    // its first reason must be one that is refused for a lent copy, as the cases expect of "worn".
    if (word == u"worn")
        return rules::withdrawalReasons().first();
    return word;
}

// Keeps the order the rules return, so the expected strings also fix the sorting. No copies gives
// an empty string, which is why expected lines hold gaps such as "loan  |".
QString numbers(const std::vector<rules::CheckedCopy>& copies)
{
    QStringList found;
    for (const rules::CheckedCopy& copy : copies)
        found.append(QString::number(copy.number));
    return found.join(u',');
}

// The check's lists as one line: "seen 1,2 | loan 3 | missing 4 (1500 Ft) | unknown 99 | withdrawn 5".
QString listsOf(db::Database& database, std::int32_t check)
{
    // The lists are read anew at each call, so the same call before and after a change shows
    // whether the change reached them.
    const rules::StockCheckLists lists = rules::stockCheckLists(database, check);
    QStringList unknown;
    for (const std::int32_t number : lists.unknown)
        unknown.append(QString::number(number));
    // The first call fills %1 to %3 together, and each later one fills the lowest markers left, so
    // the order of the calls must follow the order of the numbers. The inserted texts hold digits
    // and commas, never a marker. Missing copies of 1000 and 500 give "(1500 Ft)".
    return QStringLiteral("seen %1 | loan %2 | missing %3 (%4 Ft) | unknown %5 | withdrawn %6")
        .arg(numbers(lists.seen), numbers(lists.onLoan), numbers(lists.missing))
        .arg(lists.missingValue)
        .arg(unknown.join(u','), numbers(lists.withdrawn));
}

// Walks a case's steps on the register: the list and the check each step names are
// the last ones made.
class Steps {
public:
    // Keeps a reference, so the register must outlive the walk; the tests declare it first for
    // that reason.
    explicit Steps(TestRegister& reg)
        : m_reg(reg)
    {
    }

    // "add <book> <count> [price <forints>]", "lend <member> <book>", "lend again
    // <member> <book>", "delete <number>", "new list <date>", "withdraw <number>
    // <worn|lost|reason>", "remove <number>", "close list", "start check", "see
    // <number>", "close check", "missing to list", "lists", "loan notes", "reading room
    // <number>", "exhibit <number>" (on one exhibition loan), "old loan <member> <book>"
    // (a loan naming no copy).
    QString step(const QString& words)
    {
        db::Database& database = m_reg.database();
        // Steps are read by word position, so exactly one space must stand between words: a second
        // one would add an empty word and shift the numbers after it.
        const QStringList w = words.split(u' ');
        if (w[0] == u"add") {
            rules::NewCopies copies;
            copies.book = w[1].toInt();
            copies.count = w[2].toInt();
            // "add 1 2 price 1500" splits into five words, with the price at index 4. Without the
            // last two words the price stays unset, and such copies add 0 to a total.
            if (w.size() > 4 && w[3] == u"price")
                copies.data.price = w[4].toInt();
            return std::holds_alternative<rules::copies::Added>(rules::addCopies(database, copies))
                ? QStringLiteral("added")
                : QStringLiteral("not added");
        }
        if (w[0] == u"lend") {
            // The word "again" pushes the numbers one place on: "lend 1 1" has member and book at
            // 1 and 2, "lend again 2 1" at 2 and 3. The flag itself is passed on to the rules as
            // well.
            const bool again = w[1] == u"again";
            const rules::LendOutcome outcome =
                rules::lend(database, {w[again ? 2 : 1].toInt(), w[again ? 3 : 2].toInt(), 0, again});
            if (std::holds_alternative<rules::lent::Withdrawn>(outcome))
                return QStringLiteral("withdrawn");
            if (const auto* recorded = std::get_if<rules::lent::Recorded>(&outcome)) {
                // The outcome gives the loan, not the copy the rules picked, so the copy's
                // inventory number is read back through the loan's row. The left join keeps that
                // row even if the loan names no copy.
                const QStringList copy =
                    m_reg.rows({QStringLiteral("select p.leltariszam from tkolcsonzes k left join "
                                               "tpeldany p on p.peldanyazon=k.peldany where k.kolcsazon=:id")},
                               {QStringLiteral("leltariszam")}, {{"id", recorded->loan}});
                return QStringLiteral("lent %1").arg(copy.value(0));
            }
            return std::holds_alternative<rules::lent::LentAlready>(outcome) ? QStringLiteral("lent already")
                                                                             : QStringLiteral("other");
        }
        if (w[0] == u"delete") {
            // Cases speak of inventory numbers, but deleteCopy takes the row's id, so that is
            // looked up first. A number no copy has yields an empty list and so the id 0.
            const QStringList ids =
                m_reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=:szam")},
                           {QStringLiteral("peldanyazon")}, {{"szam", w[1].toInt()}});
            const rules::DeleteCopyOutcome outcome = rules::deleteCopy(database, ids.value(0).toInt());
            // The two refusals are told apart by what holds the copy: the label of a withdrawal
            // list or the name of a check. A refusal of another kind reads "not deleted".
            if (const auto* withdrawn = std::get_if<rules::copies::Withdrawn>(&outcome))
                return QStringLiteral("kept, on %1").arg(withdrawn->label);
            if (const auto* check = std::get_if<rules::copies::InCheck>(&outcome))
                return QStringLiteral("kept, in check %1").arg(check->check);
            return std::holds_alternative<rules::copies::Deleted>(outcome) ? QStringLiteral("deleted")
                                                                           : QStringLiteral("not deleted");
        }
        if (words.startsWith(u"old loan")) {
            // Written straight into the loan table, past the lending rules, with no copy column
            // set. "lend" isn't used for this, as its loans in these cases name the copy lent.
            m_reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv)")},
                          {{"tag", w[2].toInt()}, {"konyv", w[3].toInt()}});
            return QStringLiteral("lent by title");
        }
        if (words.startsWith(u"new list")) {
            // std::get throws if no list was created, so a failed set-up step ends the case at
            // once instead of letting later steps work on the previous list.
            const auto created = std::get<rules::withdrawal::Created>(
                rules::newWithdrawalList(database, QDate::fromString(w[2], Qt::ISODate), QString()));
            // From here on "withdraw", "remove" and "close list" act on this list; an earlier one
            // can no longer be reached by a step, though it still shows in the summary.
            m_list = created.list;
            return QStringLiteral("list %1").arg(created.label);
        }
        // Everything after the number is joined again, so a reason may be several words long.
        if (w[0] == u"withdraw")
            return described(rules::withdrawCopy(database, m_list, w[1].toInt(), reasonNamed(w.mid(2).join(u' '))));
        if (w[0] == u"remove") {
            const rules::RemoveWithdrawnOutcome outcome =
                rules::removeFromWithdrawalList(database, m_list, w[1].toInt());
            if (const auto* closed = std::get_if<rules::withdrawal::ListClosed>(&outcome))
                return QStringLiteral("list %1 closed").arg(closed->label);
            return std::holds_alternative<rules::withdrawal::Removed>(outcome) ? QStringLiteral("removed")
                                                                               : QStringLiteral("not on list");
        }
        if (words == u"close list") {
            // Closing takes the copies as just read from the list, so within a step they match
            // what the list holds. Outcomes other than EmptyList and Closed read as "closed
            // already".
            const rules::CloseListOutcome outcome =
                rules::closeWithdrawalList(database, m_list, rules::withdrawnCopies(database, m_list));
            if (std::holds_alternative<rules::withdrawal::EmptyList>(outcome))
                return QStringLiteral("empty");
            return std::holds_alternative<rules::withdrawal::Closed>(outcome) ? QStringLiteral("closed")
                                                                              : QStringLiteral("closed already");
        }
        if (words == u"start check") {
            // The dates are fixed: the check starts on 1 March 2027, closes on the 2nd and its
            // missing copies are listed on the 3rd. That is why a list made from missing copies is
            // labelled 2027 in the cases, whatever day the tests run.
            m_check = std::get<rules::stockcheck::Started>(
                          rules::startStockCheck(database, QStringLiteral("Polcok"), QDate(2027, 3, 1)))
                          .check;
            return QStringLiteral("started");
        }
        if (w[0] == u"see")
            return described(rules::enterInventoryNumber(database, m_check, w[1].toInt()));
        if (words == u"close check")
            return std::holds_alternative<rules::stockcheck::Closed>(
                       rules::closeStockCheck(database, m_check, QDate(2027, 3, 2)))
                ? QStringLiteral("closed")
                : QStringLiteral("not closed");
        if (words == u"missing to list") {
            // Works from the last check made, whether open or closed, since the refusal for an
            // open check is itself one of the expected outcomes.
            const rules::MissingToListOutcome outcome =
                rules::missingToWithdrawalList(database, m_check, QDate(2027, 3, 3));
            if (const auto* made = std::get_if<rules::stockcheck::ListMade>(&outcome)) {
                // The new list becomes the current one, so steps after it act on the list of
                // missing copies. When nothing is made, the earlier list stays current.
                m_list = made->list;
                return QStringLiteral("list %1 of %2").arg(made->label).arg(made->copies);
            }
            if (std::holds_alternative<rules::stockcheck::NotClosed>(outcome))
                return QStringLiteral("not closed");
            return std::holds_alternative<rules::stockcheck::NothingMissing>(outcome)
                ? QStringLiteral("nothing missing")
                : QStringLiteral("other");
        }
        if (words == u"lists")
            return listsOf(database, m_check);
        if (words == u"loan notes") {
            QStringList notes;
            // The loan list's notes are checked apart from its numbers, because listsOf shows
            // numbers alone and couldn't tell an exhibition from a reader's loan.
            for (const rules::CheckedCopy& copy : rules::stockCheckLists(database, m_check).onLoan)
                notes.append(QStringLiteral("%1: %2").arg(copy.number).arg(copy.note));
            return notes.join(u',');
        }
        if (words.startsWith(u"reading room")) {
            const std::int32_t copy = copyNumbered(w[2].toInt());
            // The copy's keeping is read first and written back with just its use changed, so its
            // other settings go back as they were read.
            rules::CopyKeeping keeping = rules::copyKeeping(database, copy);
            keeping.use = rules::readingRoomUse;
            return std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(database, copy, keeping))
                ? QStringLiteral("reading room")
                : QStringLiteral("not changed");
        }
        if (w[0] == u"exhibit") {
            // The exhibition loan is opened by the first "exhibit" step and shared by later ones.
            // Its period, 1 February to 1 May 2027, spans the fixed dates of the check, so the
            // copy is away both when the check starts and when it closes.
            if (m_exhibition == 0)
                m_exhibition =
                    std::get<rules::exhibition::Opened>(
                        rules::openExhibitionLoan(database,
                                                  {QStringLiteral("Ferenczy Múzeum"), QStringLiteral("Régi könyvek"),
                                                   QString(), QDate(2027, 2, 1), QDate(2027, 5, 1)}))
                        .loan;
            return std::holds_alternative<rules::exhibition::Added>(
                       rules::addExhibitionCopy(database, {m_exhibition, w[1].toInt(), 50000, QString()}))
                ? QStringLiteral("exhibited")
                : QStringLiteral("not exhibited");
        }
        // Ends the whole test program, so a misspelt step can't pass for an outcome. As qFatal
        // doesn't return, no return value is needed after it.
        qFatal("unknown step");
    }

    // Lets a test read the lists of the walk's check through listsOf or the rules, beyond what the
    // steps offer.
    std::int32_t check() const { return m_check; }

private:
    // Gives the row's id for an inventory number, or 0 when no copy has that number, because
    // value(0) of an empty list is an empty string.
    std::int32_t copyNumbered(int number)
    {
        return m_reg
            .rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=:szam")},
                  {QStringLiteral("peldanyazon")}, {{"szam", number}})
            .value(0)
            .toInt();
    }

    TestRegister& m_reg;
    // Zero until a step makes a list, so "withdraw", "remove" and "close list" need "new list" or
    // a successful "missing to list" before them.
    std::int32_t m_list = 0;
    std::int32_t m_check = 0;
    // Zero also serves as the sign that no exhibition loan has been opened yet.
    std::int32_t m_exhibition = 0;
};

// The lists as the register holds them: "label|copies|total|closed".
QStringList listsSummary(db::Database& database)
{
    // Rows stay in the order withdrawalLists gives, which the cases expect newest first: 2028/1,
    // then 2027/2, then 2027/1.
    QStringList found;
    for (const rules::WithdrawalList& list : rules::withdrawalLists(database))
        found.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(list.label)
                         .arg(list.copies)
                         .arg(list.totalValue)
                         .arg(list.closed ? QStringLiteral("closed") : QStringLiteral("open")));
    return found;
}

} // namespace

// QtTest pairs each slot with the one of the same name ending in _data and runs it once per row.
// Every run builds and seeds its own TestRegister, as the expected copy numbers and list labels
// count from 1.
class StockRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once, after the last test function, so the database shared by the rows
    // isn't dropped between them.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // The seed: three books without copies; Tóth Béla (2) has "R.U.R." (3) on a loan
    // that names no copy. Copies are numbered from 1 in the order added.
    void stepsGiveTheirOutcomes_data()
    {
        // The outcome at each position belongs to the step at the same position, so both lists
        // must have the same length. The last column is compared once, after all the steps.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QStringList>("lists");
        for (const Engine engine : dbtest::engines()) {
            // The return type is spelt out because the lambda must hand back the reference itself:
            // the values streamed after it have to land in the row QtTest keeps.
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            // Copies 1 and 2 cost 1500 and copy 3 has no price, so withdrawing 1 and 3 gives two
            // copies worth 1500. Copy 2 is refused for its reason and adds nothing. The second
            // list of 2027 gets /2, while 2028 starts again at /1.
            row("a list numbered per year, with its total value")
                << QStringList{"add 1 2 price 1500", "add 2 1",          "new list 2027-01-05", "withdraw 1 worn",
                               "withdraw 3 elavult", "withdraw 2 lopás", "new list 2027-02-01", "new list 2028-01-01"}
                << QStringList{"added",       "added",      "list 2027/1",
                               "withdrawn",   "withdrawn",  "refused: Válasszon törlési okot a listából!",
                               "list 2027/2", "list 2028/1"}
                << QStringList{"2028/1|0|0|open", "2027/2|0|0|open", "2027/1|2|1500|open"};
            // The second withdrawal gives another reason, yet the copy stays on its list once and
            // the count stays at 1.
            row("a copy withdrawn once, its number unknown otherwise")
                << QStringList{"add 1 1", "new list 2027-01-05", "withdraw 1 worn", "withdraw 1 elavult",
                               "withdraw 7 worn"}
                << QStringList{"added", "list 2027/1", "withdrawn", "on 2027/1 already", "unknown 7"}
                << QStringList{"2027/1|1|0|open"};
            // With copy 1 withdrawn, the loan gets copy 2. Withdrawing that one as lost ends the
            // loan and leaves no copy to lend, so the last step reads "withdrawn" rather than
            // "lent already".
            row("a withdrawn copy is not lent, the next free one is")
                << QStringList{"add 1 2",  "new list 2027-01-05", "withdraw 1 worn", "lend 1 1",
                               "lend 1 1", "withdraw 2 lost",     "lend again 2 1"}
                << QStringList{"added",    "list 2027/1",  "withdrawn",
                               "lent 2",   "lent already", "withdrawn, loan closed",
                               "withdrawn"}
                << QStringList{"2027/1|2|0|open"};
            // The refusal for "worn" must leave the loan open, or the following "lost" would have
            // none to close. The list then holds the copy at its price, 900.
            row("a lent copy goes only as lost, its loan into the history")
                << QStringList{"add 1 1 price 900", "lend 1 1",        "new list 2027-01-05",
                               "withdraw 1 worn",   "withdraw 1 lost", "lend 1 1"}
                << QStringList{"added",    "lent 1", "list 2027/1", "on loan: Kiss Anna", "withdrawn, loan closed",
                               "withdrawn"}
                << QStringList{"2027/1|1|900|open"};
            // The first "close list" finds nothing on the list and must leave it open, which the
            // next withdrawal proves. Copy 1 goes on and off again, copy 2 stays, so the list
            // closes with one copy. After that, adding, removing and closing are each turned down.
            row("a closed list cannot be changed")
                << QStringList{"add 1 2",  "new list 2027-01-05", "close list", "withdraw 1 worn",
                               "remove 1", "withdraw 2 worn",     "close list", "withdraw 1 worn",
                               "remove 2", "close list"}
                << QStringList{"added",
                               "list 2027/1",
                               "empty",
                               "withdrawn",
                               "removed",
                               "withdrawn",
                               "closed",
                               "list 2027/1 closed",
                               "list 2027/1 closed",
                               "closed already"}
                << QStringList{"2027/1|1|0|closed"};
            // Copy 2, on no list, shows that deletion works in the same register, so the refusal
            // for copy 1 comes from its list.
            row("a withdrawn copy stays in the stock's records")
                << QStringList{"add 1 2", "new list 2027-01-05", "withdraw 1 worn", "delete 1", "delete 2"}
                << QStringList{"added", "list 2027/1", "withdrawn", "kept, on 2027/1", "deleted"}
                << QStringList{"2027/1|1|0|open"};
            // Copies 1 to 3 cost 1000, copies 4 and 5 cost 500. Copy 1 is lent but was entered, so
            // it counts as seen and the loan list is empty. Copy 5 is withdrawn, which leaves 3
            // and 4 missing: 1000 + 500 = 1500.
            row("a check: seen, on loan, missing and unknown, a number twice counted once")
                << QStringList{"add 1 3 price 1000",
                               "add 2 2 price 500",
                               "lend 1 1",
                               "new list 2027-01-05",
                               "withdraw 5 worn",
                               "start check",
                               "see 2",
                               "see 2",
                               "see 99",
                               "see 5",
                               "see 1",
                               "lists"}
                << QStringList{"added",     "added",
                               "lent 1",    "list 2027/1",
                               "withdrawn", "started",
                               "seen",      "seen already",
                               "unknown",   "withdrawn",
                               "on loan",   "seen 1,2 | loan  | missing 3,4 (1500 Ft) | unknown 99 | withdrawn 5"}
                << QStringList{"2027/1|1|500|open"};
            // At closing, copies 3 and 4 are missing. Copies 2 and 3 are lent afterwards: the
            // check's lists don't move, but the new list passes over copy 3 and takes copy 4
            // alone, worth 1000. Asked again, nothing is left, as 3 is out and 4 is already on a
            // list.
            row("a closed check keeps its record; its missing copies to a list in one step")
                << QStringList{"add 1 4 price 1000", "lend 1 1",    "start check",     "see 2",
                               "missing to list",    "close check", "see 3",           "lend 2 1",
                               "lend 2 1",           "lists",       "missing to list", "missing to list"}
                << QStringList{"added",
                               "lent 1",
                               "started",
                               "seen",
                               "not closed",
                               "closed",
                               "check closed",
                               "lent 2",
                               "lent 3",
                               "seen 2 | loan 1 | missing 3,4 (2000 Ft) | unknown  | withdrawn ",
                               "list 2027/1 of 1",
                               "nothing missing"}
                << QStringList{"2027/1|1|1000|open"};
            // Copies 1 and 4 both belong to the reading room, but 4 wasn't entered and so is
            // missing like any other, together with 3. Copy 2 stands among the loans with the
            // institution in its note. The lists and notes read the same before and after closing.
            row("a reading-room copy is checked as any other; one on an exhibition is out, never missing")
                << QStringList{"add 1 4 price 1000", "reading room 1", "reading room 4", "exhibit 2",
                               "start check",        "see 1",          "lists",          "loan notes",
                               "close check",        "lists",          "loan notes",     "missing to list"}
                << QStringList{"added",
                               "reading room",
                               "reading room",
                               "exhibited",
                               "started",
                               "seen",
                               "seen 1 | loan 2 | missing 3,4 (2000 Ft) | unknown  | withdrawn ",
                               "2: kiállításon: Ferenczy Múzeum",
                               "closed",
                               "seen 1 | loan 2 | missing 3,4 (2000 Ft) | unknown  | withdrawn ",
                               "2: kiállításon: Ferenczy Múzeum",
                               "list 2027/1 of 2"}
                << QStringList{"2027/1|2|2000|open"};
            // Copies 2 and 3 belong to the book the seed has out. That one loan doesn't say which
            // of them is gone, so it keeps both off the missing list, and copy 1 alone goes to the
            // new list.
            row("copies of a title out on a loan naming no copy are lent, never missing")
                << QStringList{"add 1 1 price 100", "add 3 2 price 900", "start check", "lists", "close check", "lists",
                               "missing to list"}
                << QStringList{"added",           "added",
                               "started",         "seen  | loan 2,3 | missing 1 (100 Ft) | unknown  | withdrawn ",
                               "closed",          "seen  | loan 2,3 | missing 1 (100 Ft) | unknown  | withdrawn ",
                               "list 2027/1 of 1"}
                << QStringList{"2027/1|1|100|open"};
            // Both copies were missing at closing, and the closed check goes on saying so. The
            // loan made since names just the title, which is enough to hold both back, so no list
            // is made and the summary is empty.
            row("a shortage list takes no copy lent by its title since the check")
                << QStringList{"add 1 2 price 100", "start check",     "close check",
                               "old loan 1 1",      "missing to list", "lists"}
                << QStringList{"added",           "started",
                               "closed",          "lent by title",
                               "nothing missing", "seen  | loan  | missing 1,2 (200 Ft) | unknown  | withdrawn "}
                << QStringList{};
            // The third copy added gets number 3, which was entered earlier as unknown. It stays
            // in the unknown list but isn't missing, so the missing value is copy 2's 100 and not
            // 800. The check is still open when it keeps copy 1 from being deleted.
            row("a number entered unknown accounts for the copy given it later; a copy seen is not deleted")
                << QStringList{"add 1 2 price 100", "start check", "see 3", "add 2 1 price 700", "see 1",
                               "delete 1",          "lists"}
                << QStringList{"added",
                               "started",
                               "unknown",
                               "added",
                               "seen",
                               "kept, in check Polcok",
                               "seen 1 | loan  | missing 2 (100 Ft) | unknown 3 | withdrawn "}
                << QStringList{};
        }
    }

    void stepsGiveTheirOutcomes()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QStringList, lists);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();

        // One walk serves the whole case, since the current list and check are carried from step
        // to step inside it.
        Steps walk(reg);
        QStringList seen;
        for (const QString& words : steps)
            seen.append(walk.step(words));
        // Outcomes are compared after the last step, so a wrong one doesn't stop the walk; the
        // failure names the first position that differs.
        QCOMPARE(seen, outcomes);
        QCOMPARE(listsSummary(reg.database()), lists);
    }

    // A check left on one computer is taken up on another (or after a restart): the
    // numbers entered stay, and one entered again still counts once.
    void checkTakenUpAgain_data() { dbtest::addEngineRows(); }

    void checkTakenUpAgain()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        Steps walk(reg);
        for (const char* words : {"add 1 3", "start check", "see 1"})
            walk.step(QString::fromUtf8(words));

        // A second connection plays the other computer. It has to find the check in the register
        // itself, as nothing of the walk's state is handed to it.
        db::Database other(QStringLiteral("masik"), QStringLiteral("_vendira"), {QStringLiteral("USER NAME=ulmara")});
        const std::vector<rules::StockCheck> checks = rules::stockChecks(other);
        QCOMPARE(checks.size(), std::size_t(1));
        QCOMPARE(checks.front().name, QStringLiteral("Polcok"));
        // An invalid closing date marks a check that is still open.
        QVERIFY(!checks.front().closed.isValid());
        // Number 1 was entered over the first connection and 3 is new, so the two answers show
        // that the second connection knows the earlier entry and can carry on with the check.
        QCOMPARE(described(rules::enterInventoryNumber(other, checks.front().id, 1)), QStringLiteral("seen already"));
        QCOMPARE(described(rules::enterInventoryNumber(other, checks.front().id, 3)), QStringLiteral("seen"));
        // Read back over the first connection, which must now see the 3 entered over the other.
        // Copy 2 was added without a price, hence 0 Ft.
        QCOMPARE(listsOf(reg.database(), walk.check()),
                 QStringLiteral("seen 1,3 | loan  | missing 2 (0 Ft) | unknown  | withdrawn "));
    }

    // A closed list and a closed check read as they were closed: a copy re-shelved or
    // re-priced since changes neither; the copies they name keep their numbers and
    // rows, and their book stays.
    void closedRecordsKeepWhatTheyRecorded_data() { dbtest::addEngineRows(); }

    void closedRecordsKeepWhatTheyRecorded()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        Steps walk(reg);
        // Gives each copy a different tie to a record: copy 1 is on the list, copy 2 is missing
        // from the check and copy 3 was seen in it.
        for (const char* words :
             {"add 1 3 price 1000", "new list 2027-01-05", "withdraw 1 worn", "start check", "see 3", "close check"})
            walk.step(QString::fromUtf8(words));
        db::Database& database = reg.database();
        const std::int32_t list = rules::withdrawalLists(database).front().id;
        // Closed through the rules and not by a step, because the list's id is needed below
        // anyway. The list must be closed before the changes that follow, as those are what its
        // record has to withstand.
        QVERIFY(std::holds_alternative<rules::withdrawal::Closed>(
            rules::closeWithdrawalList(database, list, rules::withdrawnCopies(database, list))));
        const auto copyOf = [&reg](int number) {
            return reg
                .rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=:szam")},
                      {QStringLiteral("peldanyazon")}, {{"szam", number}})
                .value(0)
                .toInt();
        };
        // Puts the list's copies first and the check's missing ones after, so one comparison
        // covers both records. The values are dereferenced without a check, which relies on the
        // copies having been added with a price.
        const auto rowsOf = [&database, &walk, list] {
            QStringList rows;
            for (const rules::WithdrawnCopy& copy : rules::withdrawnCopies(database, list))
                rows.append(
                    QStringLiteral("%1|%2|%3|%4").arg(copy.number).arg(copy.title, copy.shelfMark).arg(*copy.value));
            for (const rules::CheckedCopy& copy : rules::stockCheckLists(database, walk.check()).missing)
                rows.append(
                    QStringLiteral("%1|%2|%3|%4").arg(copy.number).arg(copy.title, copy.shelfMark).arg(*copy.value));
            return rows;
        };
        const QStringList closed{"1|Az arany ember||1000", "2|Az arany ember||1000"};
        // Compared once before any change, so a later difference can be put down to the change.
        // The empty part between the bars is the shelf mark, which the copies didn't have yet.
        QCOMPARE(rowsOf(), closed);

        // Each copy is passed its own number, so this edit is accepted, while the shelf mark and
        // the price of 5 are new. If the records read the copies live, "Z 9" and 5 would show up
        // in the rows.
        for (const int number : {1, 2})
            QVERIFY(std::holds_alternative<rules::copies::Changed>(rules::changeCopy(
                database, {copyOf(number), number, {QStringLiteral("Z 9"), {}, QStringLiteral("egyéb"), 5, {}}})));
        // The title belongs to the book and not to the copy, so it is changed on its own, directly
        // in the table.
        reg.execute({QStringLiteral("update tkonyvek set cim='Más cím' where konyvazon=1")});
        QCOMPARE(rowsOf(), closed);
        QCOMPARE(listsOf(database, walk.check()),
                 QStringLiteral("seen 3 | loan  | missing 2 (1000 Ft) | unknown  | withdrawn "));

        // Asks for 9001, 9002 and 9003. All three are refused, so being listed, missing or seen
        // each ties a copy to its number.
        for (const int number : {1, 2, 3})
            QVERIFY(std::holds_alternative<rules::copies::NumberKept>(rules::changeCopy(
                database, {copyOf(number), 9000 + number, {QString(), {}, QStringLiteral("egyéb"), {}, {}}})));
        // Copy 1 is held by the list and copy 3 by the check, so each refusal must name its own
        // cause.
        QVERIFY(std::holds_alternative<rules::copies::Withdrawn>(rules::deleteCopy(database, copyOf(1))));
        QVERIFY(std::holds_alternative<rules::copies::InCheck>(rules::deleteCopy(database, copyOf(3))));
        // The book can't go while its copies are kept, or the closed records would name copies
        // without a title.
        QVERIFY(std::holds_alternative<rules::removal::CopiesKept>(
            rules::removeRecord(database, rules::LoansOf::Book, 1, true)));
        // The refusals must also have left the table alone: all three rows are there under their
        // first numbers. The expected list stands in extra parentheses because the macro would
        // otherwise split it at its commas.
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam from tpeldany order by leltariszam")},
                          {QStringLiteral("leltariszam")}),
                 (QStringList{"1", "2", "3"}));
        QCOMPARE(rowsOf(), closed);
    }

    // Whoever writes, even the register's owner outside the program, a closed record
    // and the copies it names stay as they are: the register itself refuses.
    void registerRefusesChangesToClosedRecords_data()
    {
        // Each row is one SQL statement and a piece of the error text it must bring. Some pieces
        // are whole sentences and others just a few words, as the test looks for the text inside
        // the error.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        const QString listClosed = QStringLiteral("A lezárt törlési jegyzék nem módosítható.");
        const QString checkClosed = QStringLiteral("A lezárt állományellenőrzés nem módosítható.");
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            // With no condition, the statement reaches every row of the table; the test's set-up
            // makes a single list and closes it, so no open list is involved.
            row("a list's copy re-valued") << "update ttorlesijegyzek_tetel set ertek=1" << listClosed;
            row("a list's copy taken off") << "delete from ttorlesijegyzek_tetel" << listClosed;
            // The list's id is selected from its table, so the statement needs no number from the
            // run. Copy 4 was seen in the check and is on no list, which leaves the closed list as
            // the ground for refusal.
            row("a copy put on a closed list")
                << "insert into ttorlesijegyzek_tetel (jegyzek,peldany,ok) select jegyzekazon,4,'elavult' from "
                   "ttorlesijegyzek"
                << listClosed;
            row("a list's note changed") << "update ttorlesijegyzek set megjegyzes='más'" << listClosed;
            row("a list reopened") << "update ttorlesijegyzek set lezarva=0" << listClosed;
            row("a list deleted") << "delete from ttorlesijegyzek"
                                  << QStringLiteral("A lezárt törlési jegyzék nem törölhető.");
            row("a check's finding changed") << "update tellenorzes_latott set allapot='látott'" << checkClosed;
            row("a check's entry deleted") << "delete from tellenorzes_latott" << checkClosed;
            row("a number entered into a closed check")
                << "insert into tellenorzes_latott (ellenorzes,leltariszam,allapot) select ellenorzesazon,99,"
                   "'ismeretlen' from tellenorzes"
                << checkClosed;
            // An open check has null here, whereas an open list has 0, so the two reopening
            // statements differ.
            row("a check reopened") << "update tellenorzes set lezarva=null" << checkClosed;
            row("a check deleted") << "delete from tellenorzes"
                                   << QStringLiteral("A lezárt állományellenőrzés nem törölhető.");
            row("a listed copy renumbered")
                << "update tpeldany set leltariszam=9001 where leltariszam=1" << QStringLiteral("nem számozható át");
            // Copy 2 is missing from the closed check and was lent after it, so two records hold
            // it. Copy 3 in the next row has no loan, which shows that the check is enough by
            // itself.
            row("a copy lent and checked deleted")
                << "delete from tpeldany where leltariszam=2" << QStringLiteral("nem törölhető");
            row("a copy missing from a check deleted")
                << "delete from tpeldany where leltariszam=3" << QStringLiteral("nem törölhető");
            row("the copies' book deleted")
                << "delete from tkonyvek where konyvazon=1" << QStringLiteral("A könyvnek példányai vannak");
        }
    }

    void registerRefusesChangesToClosedRecords()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        Steps walk(reg);
        // Copy 1 is lent and then withdrawn as lost, which ends its loan. Copy 4 is seen, so
        // copies 2 and 3 are left missing when the check closes.
        for (const char* words : {"add 1 4 price 1000", "lend 1 1", "new list 2027-01-05", "withdraw 1 lost",
                                  "start check", "see 4", "close check"})
            walk.step(QString::fromUtf8(words));
        db::Database& database = reg.database();
        const std::int32_t list = rules::withdrawalLists(database).front().id;
        // Without this the list would still be open, and the statements against it wouldn't meet
        // the refusals for a closed one.
        QVERIFY(std::holds_alternative<rules::withdrawal::Closed>(
            rules::closeWithdrawalList(database, list, rules::withdrawnCopies(database, list))));
        // Lent after the check has closed, so that copy 2, the first one free, stays recorded as
        // missing. Lent earlier, it would have counted as on loan.
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(database, {2, 1, 0, false})));
        // The lists, the check and the copies are noted down after the set-up is complete, so the
        // comparisons at the end measure the one statement alone.
        const QStringList lists = listsSummary(database);
        const QString check = listsOf(database, walk.check());
        const QStringList copies{QStringLiteral("select leltariszam,konyv from tpeldany order by leltariszam")};
        const QStringList copyColumns{QStringLiteral("leltariszam"), QStringLiteral("konyv")};
        const QStringList copiesBefore = reg.rows(copies, copyColumns);

        // The statement goes to the database as plain SQL, past the rules, so the refusal has to
        // come from the register itself.
        const QString failure = dbtest::failureOf([&reg, &statement] { reg.execute({statement}); });
        // Prints the error actually received when the expected text isn't in it.
        QVERIFY2(failure.contains(refusal), qPrintable(failure));
        // An error isn't enough: the statement must also have changed nothing, so all three
        // readings are repeated and compared with those taken before it.
        QCOMPARE(listsSummary(database), lists);
        QCOMPARE(listsOf(database, walk.check()), check);
        QCOMPARE(reg.rows(copies, copyColumns), copiesBefore);
    }
};

// Runs the tests with a core application and no display. The generated moc code has to be included
// after the class, because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(StockRulesTest)
#include "tst_stockrules.moc"
