#include "datasets.h"
#include "testregister.h"

#include "copies/copylist.h"
#include "db/database.h"
#include "db/query.h"
#include "figures/yearfigures.h"
#include "figures/yearlists.h"
#include "publiccatalogue/foldedtitles.h"
#include "publiccatalogue/publicrecords.h"
#include "publiccatalogue/readersearch.h"
#include "rules/copystate.h"
#include "rules/lending.h"
#include "rules/loanhistory.h"
#include "rules/openloans.h"
#include "rules/scanning.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using dbtest::Engine;
using dbtest::TestRegister;
using Step = std::function<void(db::Database&)>;
Q_DECLARE_METATYPE(Step)

namespace {

// A table of data set S with at least this many rows is large: walking it on every
// scan or for every row of another is what a register of a real library feels.
constexpr int largeTable = 500;

// A register of data set S per engine, made once: every case of an engine reads it.
class SampleRegister {
public:
    db::Database& on(Engine engine)
    {
        if (!m_register || m_engine != engine) {
            m_register.reset();
            m_sizes.clear();
            m_register = std::make_unique<TestRegister>(engine);
            m_engine = engine;
            bench::generate(m_register->database().connection(), bench::dataSetSize(QStringLiteral("S")));
            if (engine == Engine::Postgres) {
                const QStringList tables =
                    m_register->rows({QStringLiteral("Select tablename from pg_tables where schemaname='public'")},
                                     {QStringLiteral("tablename")});
                m_register->execute({QStringLiteral("analyze ") + tables.join(u',')});
                // An index that can serve a look-up is then taken over a walk however
                // small the table: the test asks whether one exists for each.
                m_register->execute({QStringLiteral("set enable_seqscan = off")});
            }
        }
        return m_register->database();
    }

    void close()
    {
        m_register.reset();
        m_sizes.clear();
    }

    // The rows of the table; 0 for what is no table (a view, a sub-select's name).
    int rowsOf(const QString& table)
    {
        if (const auto known = m_sizes.find(table); known != m_sizes.end())
            return known->second;
        const QStringList exists = m_register->rows(
            {m_engine == Engine::Sqlite
                 ? QStringLiteral("Select count(*) as db from sqlite_master where type='table' and name=:nev")
                 : QStringLiteral("Select count(*) as db from pg_tables where schemaname='public' and tablename=:nev")},
            {QStringLiteral("db")}, {{QStringLiteral("nev"), table}});
        int rows = 0;
        if (exists == QStringList{QStringLiteral("1")})
            rows =
                m_register->rows({QStringLiteral("Select count(*) as db from %1").arg(table)}, {QStringLiteral("db")})
                    .first()
                    .toInt();
        m_sizes.emplace(table, rows);
        return rows;
    }

private:
    std::unique_ptr<TestRegister> m_register;
    Engine m_engine = Engine::Sqlite;
    std::map<QString, int> m_sizes;
};

// How the engine reaches one table in a statement's plan.
struct TableWalk {
    QString table;
    bool whole = false; // every row, not a look-up by a key
    bool repeated = false; // once for each row of another table, or of the statement's result
};

void bindRecorded(db::Query& query, const db::StatementRecording::Statement& statement)
{
    for (qsizetype i = 0; i < statement.parameters.size(); ++i) {
        const QVariant& value = statement.values.at(i);
        const QString& name = statement.parameters.at(i);
        if (value.typeId() == QMetaType::Int)
            value.isNull() ? query.bindNoInteger(name) : query.bindInteger(name, value.toInt());
        else
            query.bindTextOrNone(name, value.toString());
    }
}

// The statement's names for its tables: "tkolcsonzes k" names it k.
std::map<QString, QString> tableNames(const QString& text)
{
    static const QRegularExpression named(
        QStringLiteral(
            "\\b(?:from|join)\\s+(\\w+)(?:\\s+(?:as\\s+)?(?!where\\b|on\\b|join\\b|left\\b|inner\\b|order\\b|"
            "group\\b|union\\b|except\\b|limit\\b|natural\\b|cross\\b)(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QString> names;
    for (const QRegularExpressionMatch& match : named.globalMatch(text)) {
        names[match.captured(1)] = match.captured(1);
        if (match.hasCaptured(2))
            names[match.captured(2)] = match.captured(1);
    }
    return names;
}

// SQLite's plan: a tree of rows, "SCAN" a walk, "SEARCH" a look-up; a loop under the
// first of its parent's loops runs for each of that loop's rows, and a correlated
// sub-query for each row of the statement.
std::vector<TableWalk> sqliteWalks(const db::StatementRecording::Statement& statement)
{
    db::Query query(QStringLiteral("Terv"));
    query.add(QStringLiteral("explain query plan ") + statement.text);
    bindRecorded(query, statement);
    query.open();
    struct Row {
        int parent;
        QString detail;
    };
    std::map<int, Row> rows;
    for (; !query.eof(); query.next())
        rows[query.fieldInteger(QStringLiteral("id"))] = {query.fieldInteger(QStringLiteral("parent")),
                                                          query.fieldText(QStringLiteral("detail"))};
    query.close();

    const auto isLoop = [](const QString& detail) {
        return detail.startsWith(u"SCAN ") || detail.startsWith(u"SEARCH ");
    };
    const std::map<QString, QString> names = tableNames(statement.text);
    static const QRegularExpression reached(QStringLiteral("^(SCAN|SEARCH) (\\w+)"));
    std::vector<TableWalk> walks;
    for (const auto& [id, row] : rows) {
        const QRegularExpressionMatch match = reached.match(row.detail);
        if (!match.hasMatch())
            continue;
        TableWalk walk;
        const auto name = names.find(match.captured(2));
        walk.table = name == names.end() ? match.captured(2) : name->second;
        // A virtual table's scan with a plan of its own ("INDEX 0:M4", a full-text
        // query) is its index's look-up; without one ("INDEX 0:") it reads every row.
        static const QRegularExpression virtualLookUp(QStringLiteral("VIRTUAL TABLE INDEX \\d+:\\S"));
        walk.whole = (match.captured(1) == u"SCAN" && !virtualLookUp.match(row.detail).hasMatch())
            || row.detail.contains(u"AUTOMATIC");
        for (const auto& [otherId, other] : rows)
            if (otherId < id && other.parent == row.parent && isLoop(other.detail))
                walk.repeated = true;
        for (int up = row.parent; up != 0 && rows.contains(up); up = rows.at(up).parent)
            if (rows.at(up).detail.startsWith(u"CORRELATED"))
                walk.repeated = true;
        walks.push_back(walk);
    }
    return walks;
}

// PostgreSQL's plan: a table read by a sequential scan, or by an index without a
// condition, is walked; one on the inner side of a nested loop, or in a sub-plan, for
// each row of the outer side.
void postgresWalks(const QJsonObject& plan, bool repeated, std::vector<TableWalk>& walks)
{
    const QString type = plan.value(u"Node Type").toString();
    const QString relationship = plan.value(u"Parent Relationship").toString();
    repeated = repeated || relationship == u"SubPlan";
    if (plan.contains(u"Relation Name")) {
        const bool byIndex = type.contains(u"Index");
        walks.push_back({plan.value(u"Relation Name").toString(),
                         type == u"Seq Scan" || (byIndex && !plan.contains(u"Index Cond")), repeated});
    }
    const bool nestedLoop = type == u"Nested Loop";
    for (const QJsonValue child : plan.value(u"Plans").toArray()) {
        const QJsonObject childPlan = child.toObject();
        postgresWalks(childPlan,
                      repeated || (nestedLoop && childPlan.value(u"Parent Relationship").toString() == u"Inner"),
                      walks);
    }
}

std::vector<TableWalk> postgresWalks(const db::StatementRecording::Statement& statement)
{
    db::Query query(QStringLiteral("Terv"));
    query.add(QStringLiteral("explain (format json) ") + statement.text);
    bindRecorded(query, statement);
    query.open();
    const QJsonDocument plan = QJsonDocument::fromJson(query.fieldText(QStringLiteral("QUERY PLAN")).toUtf8());
    query.close();
    std::vector<TableWalk> walks;
    postgresWalks(plan.array().first().toObject().value(u"Plan").toObject(), false, walks);
    return walks;
}

bool planned(const QString& text)
{
    const QString first = text.trimmed().section(u' ', 0, 0).toLower();
    return first == u"select" || first == u"update" || first == u"delete";
}

} // namespace

class TestStatementPlans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the windows and the rules run on a register of data set S, each statement
    // as the engine plans it: a look-up (a scan, a title's copies, a member at the
    // desk) walks no large table; a list walks each large table it reads at most
    // once, never once for each row of another.
    void cleanupTestCase() { sample.close(); }

    void statementsUseIndexes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("lookUp");
        const QDate today = bench::today();
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            row("a title's copies") << Step([](db::Database&) {
                db::Query query(QStringLiteral("Peldanyok"));
                copies::bookCaption(query, 5);
                copies::readCopies(query, 5, 30);
            }) << true;
            row("a member at the desk") << Step([today](db::Database& database) {
                rules::memberAtDesk(database, 3, today, 30);
            }) << true;
            row("a scan lends and returns a copy") << Step([today](db::Database& database) {
                rules::lendCopy(database, {3, 7, 5, {today, 30, false}});
                rules::returnCopy(database, 7, {today, 7});
                rules::lendCopy(database, {4, 8, 0});
            }) << true;
            row("lending a title and giving it back") << Step([](db::Database& database) {
                const auto outcome = rules::lend(database, {3, 9, 0, true});
                if (const auto* lent = std::get_if<rules::lent::Recorded>(&outcome))
                    rules::giveBack(database, lent->loan, {bench::today(), 7});
            }) << true;
            row("a member's and a title's open loans and history") << Step([](db::Database&) {
                db::Query query(QStringLiteral("Kolcsonzesek"));
                rules::openLoans(query, rules::LoansOf::Member, 3);
                rules::openLoans(query, rules::LoansOf::Book, 5);
                rules::loanHistory(query, rules::HistoryOf::Member, 3, 30);
                rules::loanHistory(query, rules::HistoryOf::Book, 5, 30);
            }) << true;
            row("a stock check's entries") << Step([today](db::Database& database) {
                const auto started = rules::startStockCheck(database, QStringLiteral("Próba"), today);
                const std::int32_t check = std::get<rules::stockcheck::Started>(started).check;
                for (const std::int32_t number : {1, 2, 3, 99999})
                    rules::enterInventoryNumber(database, check, number);
            }) << true;
            row("a stock check's lists and closing") << Step([today](db::Database& database) {
                const auto started = rules::startStockCheck(database, QStringLiteral("Lista"), today);
                const std::int32_t check = std::get<rules::stockcheck::Started>(started).check;
                rules::enterInventoryNumber(database, check, 4);
                rules::stockCheckLists(database, check);
                rules::closeStockCheck(database, check, today);
                rules::stockCheckLists(database, check);
            }) << false;
            row("a reader's search of words") << Step([](db::Database& database) {
                for (const auto& [basis, text] : {std::pair{"cim", "ember"}, std::pair{"", "kert ház"},
                                                  std::pair{"szerzo", "jókai"}, std::pair{"targyszo", "TÖRTÉNET"}}) {
                    const auto reading =
                        publiccatalogue::readSearch(QString::fromUtf8(basis), QString::fromUtf8(text), QString());
                    publiccatalogue::searchCatalogue(database, std::get<publiccatalogue::search::Read>(reading).search,
                                                     30);
                }
            }) << true;
            row("the librarian's book search without accents") << Step([](db::Database& database) {
                using publiccatalogue::TitleTexts;
                db::Query query(QStringLiteral("altalanosq"));
                for (const auto& [texts, phrases] :
                     {std::pair{TitleTexts::Titles, QStringList{QStringLiteral("kosziv")}},
                      std::pair{TitleTexts::AuthorsOrTitles,
                                QStringList{QStringLiteral("jokai"), QStringLiteral("ember")}},
                      std::pair{TitleTexts::Description, QStringList{QStringLiteral("ELSO kiadas")}},
                      std::pair{TitleTexts::Subjects, QStringList{QStringLiteral("tortenet")}}}) {
                    publiccatalogue::prepareFoldedTitles(database, query, texts, phrases);
                    query.open();
                    query.close();
                }
            }) << true;
            row("the year's figures and lists") << Step([](db::Database& database) {
                statistics::yearFigures(database, 2026, 30);
                statistics::titlesNotLent(database, 2026, 3);
                statistics::membersWithoutLoans(database, 2026, 3);
            }) << false;
        }
    }

    void statementsUseIndexes()
    {
        QFETCH(Engine, engine);
        QFETCH(Step, step);
        QFETCH(bool, lookUp);
        VENDIRA_REQUIRE_ENGINE(engine);

        QStringList faults;
        const QString failure = dbtest::failureOf([&] { faults = walksOfLargeTables(engine, step, lookUp); });
        QCOMPARE(failure, QStringLiteral("(no failure)"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private:
    QStringList walksOfLargeTables(Engine engine, const Step& step, bool lookUp)
    {
        db::Database& database = sample.on(engine);
        std::vector<db::StatementRecording::Statement> statements;
        {
            const db::StatementRecording recording;
            step(database);
            statements = recording.statements();
        }
        if (statements.empty())
            return {QStringLiteral("no statement run")};

        QStringList faults;
        for (const db::StatementRecording::Statement& statement : statements) {
            if (!planned(statement.text))
                continue;
            const std::vector<TableWalk> walks =
                engine == Engine::Sqlite ? sqliteWalks(statement) : postgresWalks(statement);
            for (const TableWalk& walk : walks) {
                if (!walk.whole || sample.rowsOf(walk.table) < largeTable)
                    continue;
                if (lookUp || walk.repeated)
                    faults.append(QStringLiteral("%1 walked%2 in: %3")
                                      .arg(walk.table, walk.repeated ? QStringLiteral(" for each row") : QString(),
                                           statement.text.simplified()));
            }
        }
        return faults;
    }

    SampleRegister sample;
};

QTEST_GUILESS_MAIN(TestStatementPlans)
#include "tst_statementplans.moc"
