/*
 * Puts one copy, number 100, into a state named by a list of step words and checks that several
 * readers of the register agree on it. The data function gives, for each engine, the steps and the
 * wording or count expected from each reader. The test then seeds a register, has OneCopy apply
 * the steps in order, partly through the rules and partly by plain SQL, and reads the same
 * database back. The steps must all be done before the stock check starts, since the check's lists
 * are read straight after it.
 */
#include "testregister.h"

#include "copies/copylist.h"
#include "copies/inventorybook.h"
#include "db/database.h"
#include "db/query.h"
#include "figures/yearfigures.h"
#include "rules/copies.h"
#include "rules/copystate.h"
#include "rules/exhibitionloans.h"
#include "rules/museumgrade.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// One copy of "Az arany ember", come in on 2 January 2027, put into its states.
class OneCopy {
public:
    // A QVERIFY that fails in here returns from the constructor alone, leaving m_id at 0, and the
    // test function goes on. It relies on its own currentTestFailed() check to stop.
    explicit OneCopy(TestRegister& reg)
        : m_reg(reg)
    {
        rules::NewCopies copies;
        copies.book = 1;
        copies.firstNumber = 100;
        copies.data.shelfMark = QStringLiteral("M 1");
        copies.data.accession = QDate(2027, 1, 2);
        copies.data.price = 1500;
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), copies)));
        // The rules' calls below name the copy by its inventory number, 100, but the rows written
        // by SQL need its peldanyazon, so that key is read back once and kept.
        m_id = reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=100")},
                        {QStringLiteral("peldanyazon")})
                   .value(0)
                   .toInt();
    }

    // "lend" (to Kiss Anna on 10 February), "hold" (for Tóth Béla), "reading room",
    // "exhibit", "withdraw" (by the rules, which refuse a lent copy but a lost one),
    // "withdrawal entry" (as lost, as another program would write it, leaving its loan
    // open: the register takes a lent copy onto a list as lost alone).
    void step(const QString& words)
    {
        db::Database& database = m_reg.database();
        if (words == u"lend") {
            // The due date is not stored here: readers work it out from the loan days they are
            // given. With 30 days, 10 February 2027 gives 12 March, the date in the expected
            // texts.
            m_reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv,peldany,kolcsdatum) "
                                          "values (1,1,:peldany,'2027-02-10')")},
                          {{"peldany", m_id}});
        } else if (words == u"hold") {
            // The hold runs from 1 to 8 March, so the stock check begun on 2 March falls inside
            // it.
            m_reg.execute({QStringLiteral("Insert into telojegyzes (tag,konyv,datum,allapot,peldany,atveheto) "
                                          "values (2,1,'2027-03-01','félretéve',:peldany,'2027-03-08')")},
                          {{"peldany", m_id}});
        } else if (words == u"reading room") {
            m_reg.execute({QStringLiteral("Update tpeldany set hasznalat=:use where peldanyazon=:peldany")},
                          {{"use", rules::readingRoomUse}, {"peldany", m_id}});
        } else if (words == u"exhibit") {
            // The loan runs from 1 February to 1 May 2027, which also spans the stock check's
            // date.
            const auto opened =
                rules::openExhibitionLoan(database,
                                          {QStringLiteral("Ferenczy Múzeum"), QStringLiteral("Régi könyvek"), QString(),
                                           QDate(2027, 2, 1), QDate(2027, 5, 1)});
            // std::get throws if the loan was refused, so a failed opening cannot pass for an
            // exhibited copy.
            const std::int32_t loan = std::get<rules::exhibition::Opened>(opened).loan;
            QVERIFY(std::holds_alternative<rules::exhibition::Added>(
                rules::addExhibitionCopy(database, {loan, 100, 50000, QString()})));
        } else if (words == u"withdraw" || words == u"withdrawal entry") {
            // Both words first make a list by the rules, dated 2027. It is the first one in a
            // fresh register, hence the "2027/1" in the expected texts. They differ only in how
            // the copy gets onto it.
            const auto list =
                std::get<rules::withdrawal::Created>(rules::newWithdrawalList(database, QDate(2027, 1, 5), QString()));
            if (words == u"withdraw")
                QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
                    rules::withdrawCopy(database, list.list, 100, rules::withdrawalReasons().first())));
            else
                m_reg.execute({QStringLiteral("Insert into ttorlesijegyzek_tetel (jegyzek,peldany,ok,ertek) "
                                              "values (:jegyzek,:peldany,:ok,1500)")},
                              {{"jegyzek", list.list}, {"peldany", m_id}, {"ok", rules::lostByReaderReason()}});
        } else {
            // A misspelt step in the data would otherwise leave the copy as it was and test the
            // wrong state.
            QFAIL("unknown step");
        }
    }

private:
    TestRegister& m_reg;
    std::int32_t m_id = 0;
};

// The copy's line in an open check's lists: "missing", "on loan: <note>" or "none".
class CopyInCheck final : public rules::StockCheckListReader {
public:
    // Called back by readStockCheckLists for the entries of the check's lists. It keeps only the
    // last entry for the copy, so an entry in two lists would show as the later one.
    void copy(rules::StockCheckList list, std::int32_t number, QStringView, QStringView, std::optional<std::int32_t>,
              QStringView note) override
    {
        if (number != 100)
            return;
        // No data row expects "other", so a copy turning up in a further list fails the
        // comparison.
        if (list == rules::StockCheckList::Missing)
            found = QStringLiteral("missing");
        else if (list == rules::StockCheckList::OnLoan)
            found = QStringLiteral("on loan: ") + note.toString();
        else
            found = QStringLiteral("other");
    }

    // Stays so when the copy is in none of the lists, which is what the withdrawn rows expect.
    QString found = QStringLiteral("none");
};

// Looks the copy up in the inventory book of 2027, its year of accession, and gives the ninth
// cell, where the shelf mark stands with any withdrawal note after it. The book also holds closing
// lines for the years, so the row is found by its number in the first cell and not by position.
QString inventoryShelfCell(db::Database& database)
{
    db::Query query(QStringLiteral("leltarkonyv"), database.name());
    const ui::TableText book = copies::readInventoryBook(query, 2027, 2027);
    for (const QStringList& row : book.rows) {
        if (row.value(0) == u"100")
            return row.value(8);
    }
    // A text of its own, so that a copy absent from the book is not taken for one with an empty
    // cell.
    return QStringLiteral("(not in the book)");
}

} // namespace

class CopyStatesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A copy in each state, and in two at once where rows written by another program
    // leave it so, read the same by every reader: the rules' own read of one copy (the
    // desk's), the title's copies, an open stock check, the inventory book and the
    // year's figures.
    void everyReaderTellsTheSameState_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("inCheck");
        QTest::addColumn<QString>("inBook");
        QTest::addColumn<int>("inStock");
        QTest::addColumn<int>("exhibited");
        QTest::addColumn<QString>("inMuseumList");
        const QString exhibition = QStringLiteral("kiállításon: Ferenczy Múzeum");
        for (const Engine engine : dbtest::engines()) {
            // The return type has to be written out: a lambda without it would return QTestData by
            // value, and that class cannot be copied.
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            // Values are streamed in the order of the addColumn calls. A copy on the shelf counts
            // as "missing" in a check just begun, because nothing has been recorded as seen yet;
            // held and reading-room copies do too.
            row("on the shelf") << QStringList{} << "a polcon"
                                << "a polcon"
                                << "missing"
                                << "M 1" << 1 << 0 << "polcon";
            // The check's note is empty for a reader's loan, so the text ends after the colon; for
            // an exhibition it names the place.
            row("lent") << QStringList{"lend"} << "kölcsönben"
                        << "kölcsönben: Kiss Anna, határidő 2027. 03. 12."
                        << "on loan: "
                        << "M 1" << 1 << 0 << "kölcsönben";
            row("held for a reservation") << QStringList{"hold"} << "félretéve"
                                          << "félretéve: Tóth Béla"
                                          << "missing"
                                          << "M 1" << 1 << 0 << "félretéve";
            row("in the reading room") << QStringList{"reading room"} << "helyben használható"
                                       << "helyben használható"
                                       << "missing"
                                       << "M 1" << 1 << 0 << "polcon";
            // An exhibited copy is still in stock, so it counts once in each of the two figures.
            row("on an exhibition loan") << QStringList{"exhibit"} << exhibition << exhibition
                                         << "on loan: " + exhibition << "M 1" << 1 << 1 << exhibition;
            // Withdrawal takes the copy out of the stock figure and the check's lists, but the
            // inventory book keeps its shelf mark and adds the list's number.
            row("withdrawn") << QStringList{"withdraw"} << "törölve: 2027/1"
                             << "törölve: 2027/1"
                             << "none"
                             << "M 1, törölve: 2027/1" << 0 << 0 << "törölve (2027/1)";
            // From here on two states meet and one must win everywhere. Exhibition and hold both
            // outrank reading-room use, a loan outranks a hold, and withdrawal outranks an open
            // loan.
            row("a reading-room copy on an exhibition loan")
                << QStringList{"reading room", "exhibit"} << exhibition << exhibition << "on loan: " + exhibition
                << "M 1" << 1 << 1 << exhibition;
            row("a reading-room copy held") << QStringList{"reading room", "hold"} << "félretéve"
                                            << "félretéve: Tóth Béla"
                                            << "missing"
                                            << "M 1" << 1 << 0 << "félretéve";
            row("a lent copy held") << QStringList{"lend", "hold"} << "kölcsönben"
                                    << "kölcsönben: Kiss Anna, határidő 2027. 03. 12."
                                    << "on loan: "
                                    << "M 1" << 1 << 0 << "kölcsönben";
            row("a lent copy on a withdrawal list as lost")
                << QStringList{"lend", "withdrawal entry"} << "törölve: 2027/1"
                << "törölve: 2027/1"
                << "none"
                << "M 1, törölve: 2027/1" << 0 << 0 << "törölve (2027/1)";
        }
    }

    void everyReaderTellsTheSameState()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, steps);
        QFETCH(QString, state);
        QFETCH(QString, listed);
        QFETCH(QString, inCheck);
        QFETCH(QString, inBook);
        QFETCH(int, inStock);
        QFETCH(int, exhibited);
        QFETCH(QString, inMuseumList);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        db::Database& database = reg.database();
        OneCopy copy(reg);
        for (const QString& words : steps)
            copy.step(words);
        // The checks inside OneCopy leave only their own function when they fail, so the test has
        // to stop here itself before comparing a copy that was never put into its state.
        if (QTest::currentTestFailed())
            return;

        db::Query query(QStringLiteral("peldany"), database.name());
        const std::optional<rules::CopyState> single = rules::copyState(query, 100, true);
        QVERIFY(single);
        QCOMPARE(single->facts.text(), state);

        // The 30 is the loan days behind the due date in the listed text. The title has this one
        // copy alone, so any second row is an error.
        const std::vector<copies::CopyRow> rows = copies::readCopies(query, 1, 30);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.front().where, listed);

        const auto started = rules::startStockCheck(database, QStringLiteral("Polcok"), QDate(2027, 3, 2));
        CopyInCheck check;
        rules::readStockCheckLists(database, std::get<rules::stockcheck::Started>(started).check, check);
        QCOMPARE(check.found, inCheck);

        QCOMPARE(inventoryShelfCell(database), inBook);

        const statistics::YearFigures figures = statistics::yearFigures(database, 2027, 30);
        QCOMPARE(figures.stock.copies, inStock);
        // The figures are kept by institution, so they are added up; with no exhibition the sum
        // stays 0.
        int out = 0;
        for (const statistics::InstitutionCopies& institution : figures.onExhibition)
            out += institution.copies;
        QCOMPARE(out, exhibited);

        // The museum-grade documents' list, in its own short words.
        reg.execute({QStringLiteral("Update tpeldany set muzealis='kézirat' where leltariszam=100")});
        // The list takes only copies with a museum grade, so the mark is set just before, after
        // the other readers have seen the copy without it.
        const std::vector<rules::MuseumGradeCopy> museumCopies = rules::museumGradeCopies(database);
        QCOMPARE(museumCopies.size(), std::size_t(1));
        QCOMPARE(museumCopies.front().whereabouts, inMuseumList);
    }
};

QTEST_GUILESS_MAIN(CopyStatesTest)
#include "tst_copystates.moc"
