/*
 * Checks the yearly statistics of a library register: the figures, the lists of titles and members
 * without loans, the charts, and the window that shows, saves and prints them. Several tests fill
 * a fresh register through yearsFixture, whose dates sit on or near the ends of years, and compare
 * the results with rows joined by "|". Data functions repeat a test for each database engine. The
 * window tests fix today's date before the window is built, since it opens on that year. The last
 * tests follow members' joining days into new and upgraded registers.
 */
#include "outsidestatements.h"
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "core/clock.h"
#include "db/database.h"
#include "figures/yearfigures.h"
#include "figures/yearlists.h"
#include "rules/copies.h"
#include "rules/members.h"
#include "rules/withdrawals.h"
#include "settings/usersettings.h"
#include "statistics/statisticswindow.h"
#include "statistics/yearcharts.h"
#include "statistics/yearreport.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Days a loan may last when it has no due date of its own. With 30, the loan of 2026-03-05 falls
// due on 2026-04-04, and its return on 2026-04-20 counts as late.
constexpr int loanPeriodDays = 30;

// Adds one copy through the program's own rule, not by SQL. An empty accession leaves the copy
// undated, and a missing price counts as 0 in the sums. In yearsFixture the copies get the numbers
// 1 to 7 in the order they are added, which the calls of withdraw rely on. A failed QVERIFY
// returns only from this helper: the test is marked failed, but its next line still runs.
void addCopy(TestRegister& reg, std::int32_t book, const QString& accession, const QString& source,
             std::optional<std::int32_t> price)
{
    rules::NewCopies copies{
        book, 1, std::nullopt, {QString(), rules::accessionDate(accession), source, price, QString()}};
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), copies)));
}

// Each call opens a withdrawal list of its own, and listDate decides the year in which the copy
// counts as withdrawn. std::get throws when no list was created, so list.list can be used below
// without a check.
void withdraw(TestRegister& reg, QDate listDate, std::int32_t number, const QString& reason)
{
    const auto list =
        std::get<rules::withdrawal::Created>(rules::newWithdrawalList(reg.database(), listDate, QString()));
    QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
        rules::withdrawCopy(reg.database(), list.list, number, reason)));
}

// Inserted by SQL, past the rule for saving a member, so the joining day is stored as given. In
// yearsFixture the new members follow the two seeded ones as 3 and 4, and addReturned names them
// by those ids.
void addMember(TestRegister& reg, const QString& name, const QString& joined)
{
    reg.execute({QStringLiteral("Insert into tagok (nev,cim,belepes) values (:nev,:cim,:belepes)")},
                {{"nev", name}, {"cim", "Eger"}, {"belepes", joined}});
}

void addReturned(TestRegister& reg, int member, int book, const QString& lent, const QString& extended,
                 const QString& back)
{
    // A loan that was not extended gets a literal null in the statement and no bound value; an
    // extended one gets the placeholder and its value. The two must change together, or the
    // statement and its values no longer match. A stored hatarido is what makes a loan count as
    // extended.
    const QString due = extended.isEmpty() ? QStringLiteral("null") : QStringLiteral(":hatarido");
    QVariantMap values{{"tag", member}, {"konyv", book}, {"kolcsdatum", lent}, {"visszahozva", back}};
    if (!extended.isEmpty())
        values.insert(QStringLiteral("hatarido"), extended);
    reg.execute({QStringLiteral("Insert into tkolcsonzes_elozmeny (tag,konyv,kolcsdatum,hatarido,visszahozva)"),
                 QStringLiteral("values (:tag,:konyv,:kolcsdatum,%1,:visszahozva)").arg(due)},
                values);
}

// Seven copies over the years, two withdrawn (in 2026 and in 2027), four members
// (two of no known joining day, one joined in 2026, one in 2027), loans given back
// in 2025 and 2026 (one lent in 2026 comes back extended and late in 2027), and two
// loans still out.
void yearsFixture(TestRegister& reg)
{
    // The seed brings three titles, two members without a joining day and one open loan, of title
    // 3. The calls below number on from there, so their order matters.
    reg.seed();
    addCopy(reg, 1, QStringLiteral("2020-05-01"), QStringLiteral("vétel"), 1000);
    addCopy(reg, 1, QStringLiteral("2026-02-10"), QStringLiteral("vétel"), 2000);
    addCopy(reg, 2, QStringLiteral("2026-06-01"), QStringLiteral("ajándék"), std::nullopt);
    // No accession day: the copy belongs to the stock of 2025 and of 2026 alike but to the
    // additions of neither, and it is the one found in undatedCopies.
    addCopy(reg, 3, QString(), QStringLiteral("egyéb"), 500);
    addCopy(reg, 2, QStringLiteral("2027-01-05"), QStringLiteral("csere"), 300);
    addCopy(reg, 3, QStringLiteral("2025-01-01"), QStringLiteral("csere"), 800);
    addCopy(reg, 2, QStringLiteral("2024-01-01"), QStringLiteral("vétel"), 400);
    // Copy 6 is the one of 2025-01-01 for 800, copy 7 the one of 2024-01-01 for 400. The first is
    // gone from the stock at the end of 2026; the second leaves in 2027 and still counts there.
    withdraw(reg, QDate(2026, 9, 30), 6, QStringLiteral("elavult"));
    withdraw(reg, QDate(2027, 2, 1), 7, QStringLiteral("elhasználódott"));
    addMember(reg, QStringLiteral("Varga Csaba"), QStringLiteral("2026-03-01"));
    addMember(reg, QStringLiteral("Fekete Dóra"), QStringLiteral("2027-01-10"));
    // The update has no condition, so it changes every open loan the seed left. There is one, and
    // it becomes a loan of member 1 that was not extended.
    reg.execute({QStringLiteral("Update tkolcsonzes set tag=1,kolcsdatum=:kolcsdatum")},
                {{"kolcsdatum", "2026-11-20"}});
    reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv,kolcsdatum,hatarido)"),
                 QStringLiteral("values (1,1,:kolcsdatum,:hatarido)")},
                {{"kolcsdatum", "2026-11-25"}, {"hatarido", "2027-01-10"}});
    // The four loans lent in 2026 and given back lasted 10, 46, 56 and 44 days: 156 / 4 gives the
    // expected 39,0. The second is late by the 30-day period, the fourth by its extended due date
    // (due 2027-01-25, back 2027-02-02). The third was kept longest, but came back before its
    // extended day and is not late.
    addReturned(reg, 1, 1, QStringLiteral("2026-01-10"), QString(), QStringLiteral("2026-01-20"));
    addReturned(reg, 1, 1, QStringLiteral("2026-03-05"), QString(), QStringLiteral("2026-04-20"));
    addReturned(reg, 3, 2, QStringLiteral("2026-03-15"), QStringLiteral("2026-05-15"), QStringLiteral("2026-05-10"));
    addReturned(reg, 3, 1, QStringLiteral("2026-12-20"), QStringLiteral("2027-01-25"), QStringLiteral("2027-02-02"));
    // The two loans lent in 2025, of 8 and 5 days, give the average 6,5. The second came back in
    // 2026 but belongs to 2025, as the day of lending decides the year.
    addReturned(reg, 2, 2, QStringLiteral("2025-03-02"), QString(), QStringLiteral("2025-03-10"));
    addReturned(reg, 1, 3, QStringLiteral("2025-12-31"), QString(), QStringLiteral("2026-01-05"));
    // Read in the reading room: twice in 2026, on its first and last day, once in 2025.
    for (const char* day : {"2025-12-31", "2026-01-01", "2026-12-31", "2027-01-01"})
        reg.execute({QStringLiteral("Insert into thelybenhasznalat (tag,peldany,datum) values (1,1,:datum)")},
                    {{"datum", QString::fromLatin1(day)}});
    // Reserved: three in 2026, one in 2025; one fulfilled in 2026 that was made in
    // 2025, one of 2026 fulfilled in 2027, and one cancelled in 2026.
    const auto reserve = [&](const char* day, const char* state, const char* closed) {
        // With a null closed the column is left out of the statement, so the waiting reservation
        // has no closing day. A reservation counts as made by datum and as fulfilled by lezarva,
        // which is why the one of 2025-12-30 is made in 2025 and fulfilled in 2026.
        QVariantMap values{{"datum", QString::fromLatin1(day)}, {"allapot", QString::fromUtf8(state)}};
        if (closed)
            values.insert(QStringLiteral("lezarva"), QString::fromLatin1(closed));
        reg.execute({closed ? QStringLiteral("Insert into telojegyzes (tag,konyv,datum,allapot,lezarva) "
                                             "values (1,1,:datum,:allapot,:lezarva)")
                            : QStringLiteral("Insert into telojegyzes (tag,konyv,datum,allapot) "
                                             "values (1,1,:datum,:allapot)")},
                    values);
    };
    reserve("2025-12-30", "teljesült", "2026-01-02");
    reserve("2026-01-01", "teljesült", "2027-01-01");
    reserve("2026-06-01", "törölve", "2026-06-05");
    reserve("2026-12-31", "vár", nullptr);
}

// An empty cell keeps its separator, so a row without a value ends in "|", as in "Tagok|új tag az
// évben|1|".
QStringList joined(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines.append(row.join(u'|'));
    return lines;
}

// The values come in the order of the categories; in the monthly chart index 0 is January.
QList<qreal> values(const QBarSet& set)
{
    QList<qreal> found;
    for (int index = 0; index < set.count(); ++index)
        found.append(set.at(index));
    return found;
}

// A register of the time before members kept their joining day: the upgrade on
// open brings it all the way.
const QStringList registerBeforeJoiningDays{
    QStringLiteral("CREATE TABLE tkonyvek (konyvazon INTEGER PRIMARY KEY AUTOINCREMENT, cim TEXT, szerzo INTEGER, "
                   "szerzo2 INTEGER, kiado INTEGER, kiadev INTEGER, leiras TEXT)"),
    QStringLiteral(
        "CREATE TABLE tszerzo (szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, szul TEXT, nemzetisege TEXT)"),
    QStringLiteral("CREATE TABLE kiado (kiadazon INTEGER PRIMARY KEY AUTOINCREMENT, kiadnev TEXT)"),
    QStringLiteral("CREATE TABLE tagok (tagazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, anyjanev TEXT, cim TEXT, "
                   "telszam TEXT, szemigszam TEXT)"),
    QStringLiteral(
        "CREATE TABLE tkolcsonzes (kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT, tag INTEGER, konyv INTEGER)"),
    QStringLiteral("INSERT INTO tagok (nev) VALUES ('Kiss Anna')"),
};

// The member from before has no joining day; one registered now has today's, and the
// year's figures count both.
void checkJoiningDaysStored(db::Database& database)
{
    // Needs a register whose only member is Kiss Anna, without a joining day. It can run only once
    // on a register, as the save adds a second row and the rows are compared as a whole.
    rules::MemberSave save{std::nullopt, {QStringLiteral("Új Olvasó"), {}, {}, {}, {}}, {}};
    save.joined = QDate(2026, 12, 17);
    QVERIFY(std::holds_alternative<rules::membersave::Saved>(rules::saveMember(database, save)));
    QCOMPARE(testdb::registerRows({QStringLiteral("select nev, belepes from tagok order by tagazon")},
                                  {QStringLiteral("nev"), QStringLiteral("belepes")}),
             (QStringList{"Kiss Anna|", "Új Olvasó|2026-12-17"}));
    const statistics::YearFigures figures = statistics::yearFigures(database, 2026, loanPeriodDays);
    // The undated member counts among the members of the year but not among its new ones: 1
    // undated and 1 new make 2.
    QCOMPARE(figures.members, 2);
    QCOMPARE(figures.undatedMembers, 1);
    QCOMPARE(figures.newMembers, 1);
}

// What yearsFixture must give for 2026. In the stock, vétel is copies 1, 2 and 7 (1000 + 2000 +
// 400 = 3400), the gift has no price and adds 0, and csere is empty because copy 6 is withdrawn
// and copy 5 arrives in 2027. The active members are 1 and 3. A change to the fixture has to be
// worked through here, in figures2025 and in the rows of listsOfTheLastYears.
const QStringList figures2026{
    "Állomány december 31-én|vétel|3|3400",
    "Állomány december 31-én|ajándék|1|0",
    "Állomány december 31-én|csere|0|0",
    "Állomány december 31-én|egyéb|1|500",
    "Állomány december 31-én|összesen*|5|3900",
    "Gyarapodás|vétel|1|2000",
    "Gyarapodás|ajándék|1|0",
    "Gyarapodás|csere|0|0",
    "Gyarapodás|egyéb|0|0",
    "Gyarapodás|összesen|2|2000",
    "Törlés|elhasználódott|0|0",
    "Törlés|elavult|1|800",
    "Törlés|fölösleges példány|0|0",
    "Törlés|elveszett (olvasó térítette)|0|0",
    "Törlés|behajthatatlan követelés|0|0",
    "Törlés|elemi kár|0|0",
    "Törlés|bűncselekmény|0|0",
    "Törlés|hiány (állományellenőrzés)|0|0",
    "Törlés|összesen|1|800",
    "Tagok|beiratkozott tag december 31-én**|3|",
    "Tagok|új tag az évben|1|",
    "Tagok|aktív tag (kölcsönzött az évben)|2|",
    "Kölcsönzés|kölcsönzés az évben|6|",
    "Kölcsönzés|ebből hosszabbított|3|",
    "Kölcsönzés|ebből késve visszahozott|2|",
    "Kölcsönzés|ebből még kint|2|",
    "Kölcsönzés|átlagos kölcsönzési idő (nap)|39,0|",
    "Kölcsönzés|helyben használat az évben|2|",
    "Kölcsönzés|előjegyzés az évben|3|",
    "Kölcsönzés|teljesült előjegyzés az évben|1|",
};

// The same fixture one year earlier. Copy 6 is still in stock, copies 2 and 3 have not arrived,
// and 1000 + 400 + 800 + 500 makes 2700. The reservation of 2025-12-30 counts as made but not as
// fulfilled, since it was closed in 2026.
const QStringList figures2025{
    "Állomány december 31-én|vétel|2|1400",
    "Állomány december 31-én|ajándék|0|0",
    "Állomány december 31-én|csere|1|800",
    "Állomány december 31-én|egyéb|1|500",
    "Állomány december 31-én|összesen*|4|2700",
    "Gyarapodás|vétel|0|0",
    "Gyarapodás|ajándék|0|0",
    "Gyarapodás|csere|1|800",
    "Gyarapodás|egyéb|0|0",
    "Gyarapodás|összesen|1|800",
    "Törlés|elhasználódott|0|0",
    "Törlés|elavult|0|0",
    "Törlés|fölösleges példány|0|0",
    "Törlés|elveszett (olvasó térítette)|0|0",
    "Törlés|behajthatatlan követelés|0|0",
    "Törlés|elemi kár|0|0",
    "Törlés|bűncselekmény|0|0",
    "Törlés|hiány (állományellenőrzés)|0|0",
    "Törlés|összesen|0|0",
    "Tagok|beiratkozott tag december 31-én**|2|",
    "Tagok|új tag az évben|0|",
    "Tagok|aktív tag (kölcsönzött az évben)|2|",
    "Kölcsönzés|kölcsönzés az évben|2|",
    "Kölcsönzés|ebből hosszabbított|0|",
    "Kölcsönzés|ebből késve visszahozott|0|",
    "Kölcsönzés|ebből még kint|0|",
    "Kölcsönzés|átlagos kölcsönzési idő (nap)|6,5|",
    "Kölcsönzés|helyben használat az évben|1|",
    "Kölcsönzés|előjegyzés az évben|1|",
    "Kölcsönzés|teljesült előjegyzés az évben|0|",
};

} // namespace

// The settings directory is a member so that it lasts as long as the tests do; QTemporaryDir
// removes it together with the object.
class StatisticsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        // setPath reaches only QSettings objects made afterwards, so it is called here, ahead of
        // the tests, for both formats.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    // The PostgreSQL database is shared by the tests, so it is dropped once, after the last of
    // them.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Every figure of a year with a withdrawal and a loan extended past its end, and of
    // the year before it.
    void figuresOfAYear_data()
    {
        // The engine column comes first because newEngineRow fills it; the values streamed after
        // it must follow the order of the other columns.
        dbtest::addEngineColumn();
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("expected");
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "2026") << 2026 << figures2026;
            dbtest::newEngineRow(engine, "2025") << 2025 << figures2025;
        }
    }

    void figuresOfAYear()
    {
        QFETCH(Engine, engine);
        QFETCH(int, year);
        QFETCH(QStringList, expected);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        yearsFixture(reg);
        const statistics::YearFigures figures = statistics::yearFigures(reg.database(), year, loanPeriodDays);
        QCOMPARE(joined(statistics::figuresTable(figures).rows), expected);
        // The undated counts do not depend on the year asked: the rows for 2025 and 2026 expect
        // the same numbers.
        QCOMPARE(figures.undatedCopies, 1);
        QCOMPARE(figures.undatedMembers, 2);
    }

    // A copy out on an exhibition loan on 31 December counts under its institution:
    // back on that day it is home, back after it it was out.
    void copiesOnExhibitionAtTheYearsEnd_data() { dbtest::addEngineRows(); }

    void copiesOnExhibitionAtTheYearsEnd()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Three copies of title 1 with no accession details. They get the numbers 1 to 3, by which
        // exhibit finds them.
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 3, std::nullopt, {}})));
        // The two calls below make loans 1 and 2, and exhibit names them by those ids, so the
        // order of the calls must stay.
        const auto openLoan = [&reg](const char* institution, const char* out, const char* due) {
            reg.execute({QStringLiteral("Insert into tkiallitasi_kolcsonzes (intezmeny,kiallitas,kiadva,hatarido) "
                                        "values (:intezmeny,'Régi könyvek',:kiadva,:hatarido)")},
                        {{"intezmeny", QString::fromUtf8(institution)},
                         {"kiadva", QString::fromLatin1(out)},
                         {"hatarido", QString::fromLatin1(due)}});
        };
        const auto exhibit = [&reg](int loan, int number, const char* back) {
            reg.execute({QStringLiteral("Insert into tkiallitasi_tetel (kolcsonzes,peldany) select :kolcsonzes,"
                                        "peldanyazon from tpeldany where leltariszam=:szam")},
                        {{"kolcsonzes", loan}, {"szam", number}});
            // The return is written by copy, not by loan, so it would mark each item of a copy
            // sent out twice. Here a copy is exhibited once.
            if (back)
                reg.execute({QStringLiteral("Update tkiallitasi_tetel set visszaerkezett=:vissza where peldany="
                                            "(select peldanyazon from tpeldany where leltariszam=:szam)")},
                            {{"vissza", QString::fromLatin1(back)}, {"szam", number}});
        };
        openLoan("Ferenczy Múzeum", "2026-11-01", "2027-02-01");
        openLoan("Petőfi Irodalmi Múzeum", "2027-01-05", "2027-03-01");
        exhibit(1, 1, "2026-12-31");
        exhibit(1, 2, "2027-01-15");
        exhibit(2, 3, nullptr);
        // Keeps the rows whose second cell names an exhibition, so an empty list means that
        // nothing was out at the end of the year. These rows have no value in the last cell, hence
        // the "|" at their end.
        const auto outAt = [&reg](int year) {
            QStringList rows;
            for (const QStringList& row :
                 statistics::figuresTable(statistics::yearFigures(reg.database(), year, loanPeriodDays)).rows) {
                if (row.value(1).startsWith(QStringLiteral("kiállításon")))
                    rows.append(row.join(u'|'));
            }
            return rows;
        };
        // Loan 1 goes out in November 2026, so nothing is out at the end of 2025. A year later
        // only copy 2 is, as copy 1 came home that very day. At the end of 2027 it is copy 3: its
        // due day passed in March, but no return is recorded, and that is what counts.
        QCOMPARE(outAt(2025), QStringList());
        QCOMPARE(outAt(2026), QStringList{"Állomány december 31-én|kiállításon: Ferenczy Múzeum|1|"});
        QCOMPARE(outAt(2027), QStringList{"Állomány december 31-én|kiállításon: Petőfi Irodalmi Múzeum|1|"});
    }

    // The stock, additions, withdrawals and loans of each document type: a map among the
    // books, and a loan of a title deleted since counted apart, so that the totals
    // still match the year's figures.
    void figuresByDocumentType_data() { dbtest::addEngineRows(); }

    void figuresByDocumentType()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        yearsFixture(reg);
        // At the end of 2026 title 2 has copy 3 (no price) and copy 7 (400), which gives the map's
        // 2 and 400; copy 5 arrives only in 2027.
        reg.execute({QStringLiteral("Update tkonyvek set dokumentumtipus=:tipus where konyvazon=2")},
                    {{"tipus", QStringLiteral("térkép")}});
        // There is no title 99, so this loan has no type to go under and lands in the row "törölt
        // cím". It brings the year's loans to 7: 5 of books, 1 of the map, 1 of the missing title.
        addReturned(reg, 1, 99, QStringLiteral("2026-05-01"), QString(), QStringLiteral("2026-05-02"));
        const statistics::YearFigures figures = statistics::yearFigures(reg.database(), 2026, loanPeriodDays);
        const ui::TableText types = statistics::typesTable(figures);
        QCOMPARE(types.header.size(), 8);
        QCOMPARE(joined(types.rows),
                 (QStringList{"könyv|3|3500|1|2000|1|800|5", "bekötött periodikum|0|0|0|0|0|0|0",
                              "térkép|2|400|1|0|0|0|1", "kotta|0|0|0|0|0|0|0", "kézirat|0|0|0|0|0|0|0",
                              "kép|0|0|0|0|0|0|0", "hangfelvétel|0|0|0|0|0|0|0", "videofelvétel|0|0|0|0|0|0|0",
                              "elektronikus dokumentum|0|0|0|0|0|0|0", "egyéb|0|0|0|0|0|0|0",
                              "törölt cím|0|0|0|0|0|0|1", "összesen|5|3900|2|2000|1|800|7"}));
        QCOMPARE(figures.byType.stock.copies, figures.stock.copies);
        QCOMPARE(figures.byType.loans.copies, figures.loans);
    }

    void listsOfTheLastYears_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("years");
        QTest::addColumn<QStringList>("unlent");
        QTest::addColumn<QStringList>("idle");
        for (const Engine engine : dbtest::engines()) {
            // Title 1 was first lent in January 2026, and at the end of 2025 it has only copy 1.
            // Title 3 is kept off the list by its loan of 2025-12-31. No member is idle: 1 and 2
            // both borrowed, and 3 and 4 had not joined yet.
            dbtest::newEngineRow(engine, "2025, one year")
                << 2025 << 1 << QStringList{"1|Az arany ember|Jókai Mór|1"} << QStringList();
            // Member 2 borrowed only in 2025. Fekete Dóra has no loan either, but she joined in
            // 2027 and so is not listed for 2026.
            dbtest::newEngineRow(engine, "2026, one year") << 2026 << 1 << QStringList() << QStringList{"2|Tóth Béla"};
            // Nothing was lent in 2027, so all titles and members appear; the loans still out and
            // the one given back in February 2027 were lent in 2026 and do not help. The copies
            // are those at the end of the year: title 2 has 3 and 5, as 7 is withdrawn, and title
            // 3 has only 4.
            dbtest::newEngineRow(engine, "2027, one year")
                << 2027 << 1
                << QStringList{"1|Az arany ember|Jókai Mór|2", "2|A fekete város|Mikszáth Kálmán|2",
                               "3|R.U.R.|Čapek Karel|1"}
                << QStringList{"1|Kiss Anna", "2|Tóth Béla", "3|Varga Csaba", "4|Fekete Dóra"};
            // The year given is the last one counted, so two years mean 2026 and 2027. All three
            // titles were lent in 2026, which empties the first list.
            dbtest::newEngineRow(engine, "2027, two years")
                << 2027 << 2 << QStringList() << QStringList{"2|Tóth Béla", "4|Fekete Dóra"};
        }
    }

    void listsOfTheLastYears()
    {
        QFETCH(Engine, engine);
        QFETCH(int, year);
        QFETCH(int, years);
        QFETCH(QStringList, unlent);
        QFETCH(QStringList, idle);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        yearsFixture(reg);
        QStringList titles;
        for (const statistics::UnlentTitle& title : statistics::titlesNotLent(reg.database(), year, years))
            titles.append(
                QStringLiteral("%1|%2|%3|%4").arg(title.book).arg(title.title, title.author).arg(title.copies));
        QCOMPARE(titles, unlent);
        QStringList members;
        for (const statistics::IdleMember& member : statistics::membersWithoutLoans(reg.database(), year, years))
            members.append(QStringLiteral("%1|%2").arg(member.member).arg(member.name));
        QCOMPARE(members, idle);
    }

    // Twenty titles, as long as the chart lets them be, each named beside its bar at the
    // size the window shows the chart: none cut down to "…" for want of height.
    void mostLentTitlesAreNamedInFull()
    {
        statistics::YearFigures figures;
        figures.year = 2026;
        for (int book = 1; book <= statistics::titlesCharted; ++book)
            figures.mostLent.push_back({book, QStringLiteral("%1. cím, amely negyven betűnél is hosszabb").arg(book),
                                        QStringLiteral("Szerző"), 40 - book});
        // QChartView takes ownership of the chart, hence the release().
        QChartView view(statistics::mostLentChart(figures).release());
        view.resize(860, 500);
        // The axis can tell whether its labels were cut only once it is laid out, so the view is
        // sized, shown and settled before it is asked. The count is checked as well, because an
        // axis with fewer titles could also have room for all its labels.
        view.show();
        user::settle();
        const auto* titles = qobject_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Vertical).value(0));
        QVERIFY(titles);
        QCOMPARE(titles->count(), statistics::titlesCharted);
        QVERIFY(!titles->labelsTruncated());
    }

    // Two books of one title among the most lent (two editions): each bar keeps a name
    // of its own, the later one told by its id.
    void mostLentTitlesOfOneNameKeepTheirBars()
    {
        statistics::YearFigures figures;
        figures.year = 2026;
        figures.mostLent = {{4, QStringLiteral("Egri csillagok"), QStringLiteral("Gárdonyi Géza"), 5},
                            {9, QStringLiteral("Tóték"), QStringLiteral("Örkény István"), 3},
                            {7, QStringLiteral("Egri csillagok"), QStringLiteral("Gárdonyi Géza"), 2}};
        // Categories run from the bottom up, so the list goes in reversed: book 7 comes first and
        // takes the plain title, and book 4, placed last, gets " (4)" added. QBarCategoryAxis
        // holds a name only once, so the same title twice would leave two names for three bars.
        const std::unique_ptr<QChart> chart = statistics::mostLentChart(figures);
        auto* titles = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(titles);
        QCOMPARE(titles->categories(), (QStringList{"Egri csillagok", "Tóték", "Egri csillagok (4)"}));
    }

    // The window opens on today's year; its charts hold the months of both years and
    // the most lent titles, the most on top; the figures save to CSV and the report
    // prints with its footnotes, charts and lists.
    void windowChartsCsvAndReport_data() { dbtest::addEngineRows(); }

    void windowChartsCsvAndReport()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        yearsFixture(reg);
        // The library's name, the date and the target files are all set before the window is built
        // or a button clicked: the window takes its year from today's date, and saving and
        // printing go to the paths given here.
        setLibraryName(QStringLiteral("Helytörténeti Múzeum Könyvtára"));
        const wallclock::FixedToday today(QDate(2026, 12, 17));
        ScriptedAnswerer boxes;
        QTemporaryDir folder;
        ScriptedExport files;
        const QString csv = folder.filePath(QStringLiteral("statisztika.csv"));
        const QString pdf = folder.filePath(QStringLiteral("statisztika.pdf"));
        files.saveTo(csv);
        files.printToPdf(pdf);

        statistics::StatisticsWindow window(reg.database());
        window.show();
        user::settle();
        QCOMPARE(window.ev->value(), 2026);
        // The figures cover the whole year although today is 17 December: the loan of 20 December
        // is among the six.
        QCOMPARE(gridRows(*window.adatok), figures2026);
        // All titles are books here, so the first row carries the whole stock and all 6 loans.
        QCOMPARE(gridRows(*window.tipusok).value(0), QStringLiteral("könyv|5|3900|2|2000|1|800|6"));
        QVERIFY(window.labjegyzet->text().contains(QStringLiteral("1 példány beszerzésének napja nem ismert")));
        QVERIFY(window.labjegyzet->text().contains(QStringLiteral("2 tag belépésének napja nem ismert")));

        const auto* monthly = qobject_cast<QBarSeries*>(window.haviDiagram->chart()->series().value(0));
        QVERIFY(monthly);
        QCOMPARE(monthly->count(), 2);
        QCOMPARE(monthly->barSets()[0]->label(), QStringLiteral("2025"));
        // Loans are counted in the month of lending, so the one of 2025-12-31 stands in December
        // 2025. In 2026 the two in November are the loans still out, and 1 + 2 + 2 + 1 makes the 6
        // of the table.
        QCOMPARE(values(*monthly->barSets()[0]), (QList<qreal>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(monthly->barSets()[1]->label(), QStringLiteral("2026"));
        QCOMPARE(values(*monthly->barSets()[1]), (QList<qreal>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 1}));
        const auto* mostLent = qobject_cast<QHorizontalBarSeries*>(window.legtobbDiagram->chart()->series().value(0));
        QVERIFY(mostLent);
        // Listed from the bottom bar up, so the largest comes last. The 4 loans of title 1 are
        // three given back and one still out.
        QCOMPARE(values(*mostLent->barSets()[0]), (QList<qreal>{1, 1, 4}));
        auto* titles = qobject_cast<QBarCategoryAxis*>(window.legtobbDiagram->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(titles);
        QCOMPARE(titles->categories(), (QStringList{"R.U.R.", "A fekete város", "Az arany ember"}));

        // A click on a header sorts the figures by it; the saved figures keep their order.
        user::click(*window.mentesButton);
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // This is the UTF-8 byte order mark. fromUtf8 drops it, so the first line below compares
        // equal without it.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Empty lines are skipped, so the indexes below count only lines with text: 0 is the
        // header, 1 to 30 are the rows of figures2026, and 31 and 32 are the footnotes.
        const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("Terület;Adat;Szám;Érték (Ft)"));
        QCOMPARE(lines.value(1), QStringLiteral("Állomány december 31-én;vétel;3;3400"));
        QCOMPARE(lines.value(5), QStringLiteral("Állomány december 31-én;összesen*;5;3900"));
        // The fields are separated by semicolons, yet the decimal comma is enough to have the
        // number put in quotes.
        QCOMPARE(lines.value(27), QStringLiteral("Kölcsönzés;átlagos kölcsönzési idő (nap);\"39,0\";"));
        QCOMPARE(lines.value(28), QStringLiteral("Kölcsönzés;helyben használat az évben;2;"));
        QCOMPARE(lines.value(29), QStringLiteral("Kölcsönzés;előjegyzés az évben;3;"));
        QCOMPARE(lines.value(30), QStringLiteral("Kölcsönzés;teljesült előjegyzés az évben;1;"));
        QVERIFY(lines.value(31).startsWith(QStringLiteral("* 1 példány beszerzésének napja nem ismert")));
        QVERIFY(lines.value(32).startsWith(QStringLiteral("** 2 tag belépésének napja nem ismert")));
        const qsizetype types = lines.indexOf(QStringLiteral("Dokumentumtípusok szerint"));
        // This also fails when the heading is missing, as indexOf then gives -1.
        QVERIFY(types > 32);
        QCOMPARE(lines.value(types + 1),
                 QStringLiteral("Dokumentumtípus;Állomány (db);Állomány (Ft);Gyarapodás (db);"
                                "Gyarapodás (Ft);Törlés (db);Törlés (Ft);Kölcsönzés"));
        QCOMPARE(lines.value(types + 2), QStringLiteral("könyv;5;3900;2;2000;1;800;6"));
        // The ten types take the lines from +2 to +11 and the total follows at once: the row
        // "törölt cím" of figuresByDocumentType is absent when no loan belongs to a missing title.
        QCOMPARE(lines.value(types + 12), QStringLiteral("összesen;5;3900;2;2000;1;800;6"));

        user::click(*window.nyomtatasButton);
        QCOMPARE(files.log(), (QStringList{"save: statisztika-2026.csv", "print: A könyvtár statisztikája, 2026"}));
        // simplified() turns line breaks and runs of spaces into single spaces, so a table row can
        // be looked for as one phrase.
        const QString text = pdfText(pdf, PdfLines::Flowing).simplified();
        for (const QString& expected :
             {QStringLiteral("Helytörténeti Múzeum Könyvtára"), QStringLiteral("A könyvtár statisztikája, 2026"),
              QStringLiteral("összesen* 5 3900"), QStringLiteral("ebből késve visszahozott 2"),
              QStringLiteral("** 2 tag belépésének napja nem ismert"), QStringLiteral("Dokumentumtípusok szerint"),
              QStringLiteral("könyv 5 3900 2 2000 1 800 6"), QStringLiteral("A 20 legtöbbet kölcsönzött cím, 2026"),
              QStringLiteral("Legtöbbet kölcsönzött címek"), QStringLiteral("Az arany ember Jókai Mór 4"),
              QStringLiteral("Az utolsó 3 évben nem kölcsönző tagok"), QStringLiteral("1. oldal")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
        // The charts are drawn, not pasted as pictures: their labels are the page's text.
        const QStringList pages = pdfPages(pdf, PdfLines::Flowing);
        // The labels are looked for only on the page that carries the chart's heading, since a
        // title can also stand in the report's list of the most lent and would be found there
        // without any chart.
        const auto chartsPage = std::find_if(pages.begin(), pages.end(), [](const QString& page) {
            return page.contains(QStringLiteral("Kölcsönzések havonta, 2025 és 2026"));
        });
        QVERIFY(chartsPage != pages.end());
        for (const QString& label : {QStringLiteral("márc."), QStringLiteral("dec."), QStringLiteral("R.U.R."),
                                     QStringLiteral("A fekete város")})
            QVERIFY2(chartsPage->contains(label), qPrintable(label));
        // An empty log means that opening, saving and printing brought up no notice.
        QCOMPARE(boxes.log(), QStringList());
    }

    // The lists sort by a click on their header, numbers as numbers.
    void listsSortByTheirHeader()
    {
        TestRegister reg(Engine::Sqlite);
        yearsFixture(reg);
        // In 2027, with a span of one year, all four members are without a loan, which gives the
        // list enough rows to show an order.
        const wallclock::FixedToday today(QDate(2027, 3, 1));
        statistics::StatisticsWindow window(reg.database());
        window.show();
        user::settle();
        window.evek->setValue(1);
        // The lists are counted again on this button, after the span has been set.
        user::click(*window.szamolButton);
        QCOMPARE(gridRows(*window.inaktivtagok).size(), 4);
        // Column 0 holds the name and row 0 the header, so rows 1 and 4 are the first and last
        // members. By id Kiss Anna would stand first and Fekete Dóra last, so the names checked
        // show that the click changed the order.
        user::clickHeader(*window.inaktivtagok, 0);
        QCOMPARE(window.inaktivtagok->cell(0, 1), QStringLiteral("Fekete Dóra"));
        QCOMPARE(window.inaktivtagok->cell(0, 4), QStringLiteral("Varga Csaba"));
    }

    // An older SQLite register gets the joining days on open, and its change log
    // keeps them.
    void olderSqliteRegisterGetsJoiningDays()
    {
        testdb::AliasDirectory aliases;
        const QString file = aliases.path(QStringLiteral("vendira.sqlite"));
        // The file is built with plain statements before the program opens it; an empty answer
        // means that they ran without an error. The aliases must point at the file before
        // db::Database is made.
        QCOMPARE(outside::runOnSqliteFile(file, registerBeforeJoiningDays), QString());
        aliases.writeAliases(testdb::sqliteAliases(file));
        db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"), {});
        checkJoiningDaysStored(database);
        // The old statements create nothing of this name, so the one entry shows that the upgrade
        // added it.
        QCOMPARE(testdb::registerRows({QStringLiteral("select count(*) as db from sqlite_master "
                                                      "where name = 'tkolcsonzes_elozmeny_kolcsdatum'")},
                                      {QStringLiteral("db")}),
                 QStringList{"1"});
        // One entry is expected, from saving the new member. Kiss Anna was put in by SQL before
        // the upgrade and has no joining day.
        QCOMPARE(testdb::registerRows({QStringLiteral("select count(*) as db from tnaplo where tabla = 'tagok' "
                                                      "and valtozasok like '%belepes%2026-12-17%'")},
                                      {QStringLiteral("db")}),
                 QStringList{"1"});
    }

    void postgresMigrationRunsTwice()
    {
        if (testdb::postgresHost().isEmpty())
            QSKIP("No PostgreSQL test server");
        const QString database = testdb::makeOldPostgresRegister(QStringLiteral("allomany"));
        // She is put in before the first connect, so the upgrade meets her as an old member, which
        // checkJoiningDaysStored expects.
        testdb::administer(database, QStringLiteral("insert into tagok (nev) values ('Kiss Anna')"));
        testdb::AliasDirectory aliases;
        aliases.writeAliases(testdb::postgresAliases(database));
        // Declared outside the loop so that it is in place for both connects.
        const testdb::ApprovingUpgrades approving;
        // Connected twice: the second connect finds nothing to do.
        for (int connect = 0; connect < 2; ++connect) {
            db::Database migrated(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                                  {QStringLiteral("USER NAME=ulmara")});
            // The check adds a member and compares all rows, so it runs on the second connect
            // alone; on the first, asking for the connection is enough to have the register
            // upgraded. Each database object is gone at the end of its round, before the database
            // itself is dropped.
            if (connect == 1)
                checkJoiningDaysStored(migrated);
            else
                migrated.connection();
        }
        testdb::dropPostgresDatabase(database);
    }

    // A new member is registered with today's date as its joining day.
    void newMemberJoinsToday_data() { dbtest::addEngineRows(); }

    void newMemberJoinsToday()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        // The register is not seeded, so the new member is its only row. The day is the one set in
        // save.joined, and it must be stored unchanged.
        rules::MemberSave save{std::nullopt, {QStringLiteral("Új Olvasó"), {}, {}, {}, {}}, {}};
        save.joined = QDate(2026, 12, 17);
        QVERIFY(std::holds_alternative<rules::membersave::Saved>(rules::saveMember(reg.database(), save)));
        QCOMPARE(reg.rows({QStringLiteral("Select nev,belepes from tagok")},
                          {QStringLiteral("nev"), QStringLiteral("belepes")}),
                 QStringList{"Új Olvasó|2026-12-17"});
    }
};

QTEST_MAIN(StatisticsTest)
#include "tst_statistics.moc"
