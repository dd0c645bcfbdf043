/*
 * Tests the rules for members' personal details, renewals, data access, erasure, history
 * anonymisation and expired memberships against a real register. Except for the table-driven check
 * of details, every test runs once per database engine row: it builds its own TestRegister, seeds
 * it, adds members or loans through SQL, calls the rules and reads the tables back. The
 * described() overloads turn each outcome variant into a short text, so one comparison covers both
 * the kind of outcome and what it carries. Ids are written out as numbers, so the tests rely on
 * the seed's two members and on inserts keeping their order.
 */
#include "testregister.h"

#include "core/clock.h"
#include "core/overloaded.h"
#include "db/database.h"
#include "figures/yearfigures.h"
#include "figures/yearlists.h"
#include "rules/expiredmemberships.h"
#include "rules/historyanonymisation.h"
#include "rules/memberaccess.h"
#include "rules/memberdetails.h"
#include "rules/membererasure.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// The visitor has one lambda per alternative, so a new outcome added to the variant stops this
// from compiling until it gets a text here. The using directive stays inside the function because
// Gone exists both in rules::details and in rules::erasure; at file level the plain name would be
// ambiguous.
QString described(const rules::DetailsOutcome& outcome)
{
    using namespace rules::details;
    return std::visit(core::Overloaded{
                          [](const Saved&) { return QStringLiteral("saved"); },
                          [](const Refused& refused) { return QStringLiteral("refused: ") + refused.reason; },
                          [](const Gone&) { return QStringLiteral("gone"); },
                      },
                      outcome);
}

// Kinds and titles are joined with a bar in the order the rule gives them, so comparing the text
// also fixes that order. A refused erasure of a member holding one book reads "holds: A fekete
// város".
QString described(const rules::ErasureOutcome& outcome)
{
    using namespace rules::erasure;
    return std::visit(core::Overloaded{
                          [](const Erased& erased) { return QStringLiteral("erased: ") + erased.kinds.join(u'|'); },
                          [](const HoldsBooks& holds) { return QStringLiteral("holds: ") + holds.titles.join(u'|'); },
                          [](const AlreadyErased&) { return QStringLiteral("already erased"); },
                          [](const Gone&) { return QStringLiteral("gone"); },
                      },
                      outcome);
}

// Read once when the program starts, so that every relative date in the tests (a consent three
// days ago, a renewal in a year) is counted from the same day.
const QDate today = QDate::currentDate();

// A set of details that passes every check, used as the starting point from which the tests spoil
// one field at a time. The phone number itself is no part of MemberDetails, only the consent for
// it; the number stands in the member's own row and is given to the check separately.
rules::MemberDetails fullDetails()
{
    rules::MemberDetails details;
    details.birthName = QStringLiteral("Kertész Zsófia Lili");
    details.birthPlace = QStringLiteral("Kaposvár");
    details.birthDate = QDate(1984, 5, 17);
    details.email = QStringLiteral("zsofi.erdos@pelda.hu");
    details.emailConsent = {today.addDays(-3), QStringLiteral("írásban")};
    details.phoneConsent = {today.addDays(-3), QStringLiteral("szóban")};
    return details;
}

// The values of the member the erasure tests erase: long enough that no other byte
// run of the file holds them by chance.
const QStringList erasedValues{QStringLiteral("Erdős Zsófia Lili"),  QStringLiteral("Kertész Zsófia Lili"),
                               QStringLiteral("987654QX"),           QStringLiteral("zsofi.erdos@pelda.hu"),
                               QStringLiteral("Vörösmarty utca 31"), QStringLiteral("Kaposvár")};

// Member 3, with every kind of data, and a loan given back.
void addErasedMember(TestRegister& reg)
{
    // The row gets id 3 because the seed leaves two members, and the calls below write that 3 out.
    // The phone number goes in here, before the details are saved, so the save passes only because
    // fullDetails() brings a consent for the phone as well.
    reg.execute({QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam) "
                                "VALUES ('Erdős Zsófia Lili','Balogh Irén','Vörösmarty utca 31','+36 30 555 1234',"
                                "'987654QX')")});
    QCOMPARE(described(rules::saveMemberDetails(reg.database(), 3, fullDetails())), QStringLiteral("saved"));
    QCOMPARE(described(rules::renewMembership(reg.database(), 3, today.addYears(1))), QStringLiteral("saved"));
    // Deleting the row from tkolcsonzes is how a book is given back: the loan leaves the open ones
    // and remains in the history with its day of return.
    reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (3,1)")});
    reg.execute({QStringLiteral("Delete from tkolcsonzes where tag=3")});
    // This second loan stays open on purpose. The access test expects it among the open loans, and
    // the erasure test needs it to see the erasure refused; a test that wants the erasure to
    // succeed must delete it first.
    reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (3,2)")});
}

// Each member adds " idle" and the id, with the blank in front, so the text can be put straight
// after the numbers of figuresOf() without disturbing their positions.
QString idleMembersOf(db::Database& database)
{
    QString idle;
    for (const statistics::IdleMember& member : statistics::membersWithoutLoans(database, today.year(), 1))
        idle += QStringLiteral(" idle %1").arg(member.member);
    return idle;
}

// The year's figures, and the members who borrowed nothing in it.
QString figuresOf(db::Database& database)
{
    // The order of the seven numbers matters to the erasure test, which cuts the text at blanks:
    // positions 0 to 4 are members, undated members, new members, active members and loans, 5 is
    // the loans still out and 6 the late returns. Put a new figure at the end, or adjust the
    // section() calls there.
    const statistics::YearFigures figures = statistics::yearFigures(database, today.year(), 30);
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(figures.members)
               .arg(figures.undatedMembers)
               .arg(figures.newMembers)
               .arg(figures.activeMembers)
               .arg(figures.loans)
               .arg(figures.stillOut)
               .arg(figures.lateReturns)
        + idleMembersOf(database);
}

// A file that can't be opened gives empty bytes instead of a failure, because the caller also asks
// for the -journal and -wal files, which need not exist. The caller must therefore show by other
// means that the main file was really read.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every row of every table of the register, as the engine writes it as text.
QString everyRowOf(TestRegister& reg, Engine engine)
{
    // The table names come from the engine's own catalogue and not from a list kept here, so a
    // table added to the schema later is searched for leftover values without any change to the
    // test.
    const QStringList tables = engine == Engine::Sqlite
        ? reg.rows({QStringLiteral("select name from sqlite_master where type='table'")}, {QStringLiteral("name")})
        : reg.rows({QStringLiteral("select table_name as name from information_schema.tables "
                                   "where table_schema='public' and table_type='BASE TABLE'")},
                   {QStringLiteral("name")});
    QString all;
    for (const QString& table : tables) {
        // PostgreSQL can cast a whole row to text, so one expression covers all columns of any
        // table. SQLite has no such cast; there the column names are read first and the rows are
        // then fetched by those names. A table name can't be a bound parameter, hence the arg()
        // into the statement.
        if (engine == Engine::Postgres) {
            all += reg.rows({QStringLiteral("select t::text as sor from %1 t").arg(table)}, {QStringLiteral("sor")})
                       .join(u'\n');
            continue;
        }
        const QStringList columns =
            reg.rows({QStringLiteral("select name from pragma_table_info('%1')").arg(table)}, {QStringLiteral("name")});
        all += reg.rows({QStringLiteral("select * from %1").arg(table)}, columns).join(u'\n');
    }
    return all;
}

QString described(const rules::AnonymisationOutcome& outcome)
{
    using namespace rules::anonymisation;
    return std::visit(core::Overloaded{
                          [](const Off&) { return QStringLiteral("off"); },
                          [](const RanToday&) { return QStringLiteral("ran today"); },
                          [](const Ran& ran) { return QStringLiteral("ran: %1").arg(ran.loans); },
                      },
                      outcome);
}

// A loan lent and given back on the days given, through the loans' table, so that
// the change log has its entries.
void addReturnedLoan(TestRegister& reg, int member, int book, const QString& lent, const QString& back)
{
    // The lending day can be given with the insert, but the delete that gives the book back takes
    // no day, so the return is moved to the wanted day afterwards, in the history row. That update
    // picks the highest kolcsazon, which is right only while the loan just added is the newest
    // one: don't put another insert between these statements.
    reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv,kolcsdatum) values (:tag,:konyv,:nap)")},
                {{"tag", member}, {"konyv", book}, {"nap", lent}});
    reg.execute({QStringLiteral("Delete from tkolcsonzes where tag=:tag and konyv=:konyv")},
                {{"tag", member}, {"konyv", book}});
    reg.execute({QStringLiteral("Update tkolcsonzes_elozmeny set visszahozva=:nap where kolcsazon=(select "
                                "max(kolcsazon) from tkolcsonzes_elozmeny)")},
                {{"nap", back}});
}

// Gives a text such as "2020: 2 3 1; 2021: 2 3 1; ", that is, active members, loans and late
// returns for each year. Taken before and after anonymising, equal texts show that the statistics
// did not move.
QString yearsFiguresOf(db::Database& database)
{
    QString all;
    for (const int year : {2020, 2021}) {
        const statistics::YearFigures figures = statistics::yearFigures(database, year, 30);
        all += QStringLiteral("%1: %2 %3 %4; ")
                   .arg(year)
                   .arg(figures.activeMembers)
                   .arg(figures.loans)
                   .arg(figures.lateReturns);
    }
    return all;
}

// Only the lending days are kept, which is enough to tell the test's loans apart. A loan whose
// member has been replaced by a mark no longer shows up in that member's access data, so the text
// shows which loans still lead back to the member.
QString historyOf(const rules::MemberAccessData& data)
{
    QStringList lent;
    for (const rules::MemberAccessData::Loan& loan : data.history)
        lent.append(loan.lent.toString(Qt::ISODate));
    return lent.join(u',');
}

// The loans' ids whose change-log entries still name a member.
QStringList loansLoggedWithMember(TestRegister& reg)
{
    QStringList named;
    const QStringList entries =
        reg.rows({QStringLiteral("select azon, valtozasok from tnaplo where tabla='tkolcsonzes' order by naploazon")},
                 {QStringLiteral("azon"), QStringLiteral("valtozasok")});
    // Each entry is the loan's id, a bar and the JSON text. Taking everything from the first bar
    // on keeps the JSON whole even if a value in it contains a bar.
    for (const QString& entry : entries) {
        const QJsonArray fields = QJsonDocument::fromJson(entry.section(u'|', 1).toUtf8()).array();
        for (const QJsonValue& field : fields) {
            const QJsonObject object = field.toObject();
            // An entry counts as naming a member unless both regi and uj are present and null. One
            // null side isn't enough: with regi null and uj 1 the member can still be read. A
            // missing key isn't null to Qt either, so such an entry counts as well. The last
            // condition lists a loan once, however many entries it has.
            if (object.value(QStringLiteral("mezo")).toString() == QLatin1String("tag")
                && !(object.value(QStringLiteral("regi")).isNull() && object.value(QStringLiteral("uj")).isNull())
                && !named.contains(entry.section(u'|', 0, 0)))
                named.append(entry.section(u'|', 0, 0));
        }
    }
    return named;
}

} // namespace

class MemberDataRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, after the last test function. The PostgreSQL database is shared
    // between the tests, so it must not be dropped in any single one of them.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // An empty problem means the details are accepted; otherwise the whole message is compared, so
    // changing the wording in the rule means changing it here too. The phone is a column of its
    // own because the rule takes it apart from the details.
    void detailsAreChecked_data()
    {
        QTest::addColumn<rules::MemberDetails>("details");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("problem");
        const rules::MemberDetails full = fullDetails();
        QTest::newRow("all given") << full << "06 1 234 5678"
                                   << "";
        QTest::newRow("nothing given") << rules::MemberDetails{} << ""
                                       << "";
        // The limit lies between today and tomorrow: a birth date of today passes, one day later
        // is refused.
        rules::MemberDetails born = full;
        born.birthDate = today;
        QTest::newRow("born today") << born << ""
                                    << "";
        born.birthDate = today.addDays(1);
        QTest::newRow("born tomorrow") << born << ""
                                       << "A születési dátum nem lehet a jövőben.";
        // Each address breaks one thing: no @ at all, nothing after it, nothing before it, no dot
        // in the domain, a blank inside, two @ signs, and a domain ending in a dot. The address is
        // part of the row's name, so a failure tells which one it was.
        for (const char* wrong :
             {"zsofi", "zsofi@", "@pelda.hu", "zsofi@pelda", "zs ofi@pelda.hu", "a@b@pelda.hu", "zsofi@pelda."}) {
            rules::MemberDetails mail = full;
            mail.email = QString::fromUtf8(wrong);
            QTest::addRow("e-mail %s", wrong) << mail << "" << QStringLiteral("Ez nem e-mail cím: ") + mail.email;
        }
        // A consent counts only with both its day and its way. The empty consent and the one with
        // a day but no way must therefore give the same message.
        rules::MemberDetails unconsented = full;
        unconsented.emailConsent = {};
        QTest::newRow("e-mail without consent")
            << unconsented << ""
            << "Az e-mail cím csak a tag hozzájárulásával tárolható: adja meg a hozzájárulás napját és módját.";
        unconsented.emailConsent = {today, QString()};
        QTest::newRow("e-mail consent without a way")
            << unconsented << ""
            << "Az e-mail cím csak a tag hozzájárulásával tárolható: adja meg a hozzájárulás napját és módját.";
        unconsented = full;
        unconsented.phoneConsent = {};
        QTest::newRow("phone without consent")
            << unconsented << "06 1 234 5678"
            << "A telefonszám csak a tag hozzájárulásával tárolható: adja meg a hozzájárulás napját és módját.";
        // Two blanks count as no phone number, so the missing consent does no harm here, while the
        // same details with a real number are refused in the row above.
        QTest::newRow("no phone, no consent") << unconsented << "  "
                                              << "";
        // No phone is given in this row and the consent is refused all the same: its day is
        // checked even when there is nothing it would permit.
        rules::MemberDetails future = full;
        future.phoneConsent.day = today.addDays(1);
        QTest::newRow("consent tomorrow") << future << ""
                                          << "A hozzájárulás napja nem lehet a jövőben.";
        rules::MemberDetails unknownWay = full;
        unknownWay.emailConsent.way = QStringLiteral("telepátia");
        QTest::newRow("unknown way") << unknownWay << ""
                                     << "A hozzájárulás módja ismeretlen: telepátia (lehet: írásban, szóban, "
                                        "elektronikusan).";
    }

    void detailsAreChecked()
    {
        QFETCH(rules::MemberDetails, details);
        QFETCH(QString, phone);
        QFETCH(QString, problem);
        // The rule gives no value when nothing is wrong, which becomes an empty text to match the
        // empty problem column. The day is handed in, so the rows around today and tomorrow are
        // judged by the same date they were built from.
        QCOMPARE(rules::detailsProblem(details, phone, today).value_or(QString()), problem);
    }

    void detailsAreStoredOrRefusedWhole_data() { dbtest::addEngineRows(); }

    void detailsAreStoredOrRefusedWhole()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Kiss Anna's phone number came before consents were kept: her details wait for one.
        rules::MemberDetails details = fullDetails();
        details.phoneConsent = {};
        QCOMPARE(described(rules::saveMemberDetails(reg.database(), 1, details)),
                 QStringLiteral("refused: A telefonszám csak a tag hozzájárulásával tárolható: adja meg a "
                                "hozzájárulás napját és módját."));
        // Reading back empty details shows that the refused save stored nothing, not even the
        // fields that were fine by themselves, such as the birth name.
        QCOMPARE(rules::readMemberDetails(reg.database(), 1)->details, rules::MemberDetails{});

        details = fullDetails();
        // The blanks around the place must be gone after saving: what is read back equals
        // fullDetails(), where the place is written without them.
        details.birthPlace = QStringLiteral("  Kaposvár ");
        QCOMPARE(described(rules::saveMemberDetails(reg.database(), 1, details)), QStringLiteral("saved"));
        QCOMPARE(rules::readMemberDetails(reg.database(), 1)->details, fullDetails());
        QCOMPARE(described(rules::saveMemberDetails(reg.database(), 9, details)), QStringLiteral("gone"));
        QVERIFY(!rules::readMemberDetails(reg.database(), 9));
    }

    void renewalMovesTheLastDayOn_data() { dbtest::addEngineRows(); }

    void renewalMovesTheLastDayOn()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // The new last day must be later than today and later than the present last day. Today
        // itself fails the first rule; giving the same day a second time fails the second, where
        // only the start of the message is compared.
        QCOMPARE(described(rules::renewMembership(reg.database(), 2, today)),
                 QStringLiteral("refused: A megújított tagság utolsó napja a mai nap utáni nap legyen."));
        const QDate year = today.addYears(1);
        QCOMPARE(described(rules::renewMembership(reg.database(), 2, year)), QStringLiteral("saved"));
        QCOMPARE(rules::readMemberDetails(reg.database(), 2)->validUntil, year);
        QVERIFY(described(rules::renewMembership(reg.database(), 2, year)).startsWith("refused: A tagság már"));
        QCOMPARE(described(rules::renewMembership(reg.database(), 2, year.addYears(1))), QStringLiteral("saved"));
        // Two of the four attempts for member 2 were saved, and only those two have a row in
        // tmegujitasok; a refused renewal leaves no trace there.
        QCOMPARE(
            reg.rows({QStringLiteral("select count(*) as db from tmegujitasok where tag=2")}, {QStringLiteral("db")}),
            QStringList{"2"});
        QCOMPARE(described(rules::renewMembership(reg.database(), 9, year)), QStringLiteral("gone"));
    }

    void accessDataHoldsEverythingAboutHerAlone_data() { dbtest::addEngineRows(); }

    void accessDataHoldsEverythingAboutHerAlone()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        addErasedMember(reg);
        // Her reservation and a notice to her; another member's of each is no part of it.
        reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv, datum) values (3, 1, :nap), (1, 1, :nap)")},
                    {{"nap", today.toString(Qt::ISODate)}});
        reg.execute({QStringLiteral("insert into tertesitesek (tag, fajta, targy, hatarnap, nap, allapot) values "
                                    "(3, 'felszólítás', 1, :nap, :nap, 'elküldve'), "
                                    "(1, 'lejárat', 2, :nap, :nap, 'sikertelen')")},
                    {{"nap", today.toString(Qt::ISODate)}});
        // The call doesn't only read: it also registers that the data was given out. The test
        // therefore calls it once for member 3, and the check of tadatkiadasok at the end expects
        // exactly one row.
        const std::optional<rules::MemberAccessData> data = rules::memberAccessData(reg.database(), 3);
        QVERIFY(data);
        QCOMPARE(data->reservations.size(), std::size_t(1));
        QCOMPARE(data->reservations.front().title, QStringLiteral("Az arany ember"));
        QCOMPARE(data->reservations.front().state, QStringLiteral("vár"));
        QCOMPARE(data->notices.size(), std::size_t(1));
        QCOMPARE(data->notices.front().kind, QStringLiteral("felszólítás"));
        QCOMPARE(data->notices.front().state, QStringLiteral("elküldve"));
        // The list is searched for whole values, not for parts of them, so each must appear
        // exactly as it is given out. The birth date, for instance, is expected as "1984. 05. 17."
        // and not in its ISO form.
        QStringList values;
        for (const auto& [label, value] : data->fields)
            values.append(value);
        for (const QString& value : erasedValues)
            QVERIFY2(values.contains(value), qPrintable(value));
        QVERIFY(values.contains(QStringLiteral("írásban")));
        QVERIFY(values.contains(QStringLiteral("1984. 05. 17.")));
        QCOMPARE(data->renewals.size(), std::size_t(1));
        QCOMPARE(data->renewals.front().until, today.addYears(1));
        QCOMPARE(data->openLoans.size(), std::size_t(1));
        QCOMPARE(data->openLoans.front().title, QStringLiteral("A fekete város"));
        QCOMPARE(data->history.size(), std::size_t(1));
        QCOMPARE(data->history.front().title, QStringLiteral("Az arany ember"));
        // Giving the book back stamped the current day on the loan, as no day was set by hand
        // here.
        QCOMPARE(data->history.front().returned, today);
        // Her record's entries (added, details, renewal's day), her renewal, her loans.
        QStringList tables;
        for (const rules::MemberAccessData::LogEntry& entry : data->log) {
            tables.append(entry.table);
            // The other members and their loan are no part of it.
            QVERIFY2(!entry.changes.contains(QStringLiteral("Kiss Anna"))
                         && !entry.changes.contains(QStringLiteral("Tóth Béla")),
                     qPrintable(entry.changes));
        }
        // The order follows the steps of the set-up: member added, details saved, renewal
        // recorded, last day moved, book 1 lent, book 1 given back, book 2 lent, reservation made.
        // The notice inserted above has no entry in the list. A change to addErasedMember()
        // changes this text.
        QCOMPARE(tables.join(u','),
                 QStringLiteral("tagok,tagok,tmegujitasok,tagok,tkolcsonzes,tkolcsonzes,tkolcsonzes,telojegyzes"));
        QVERIFY(!rules::memberAccessData(reg.database(), 9));
        // The give-out is registered: the day and whose, no value; the member gone, none.
        QCOMPARE(reg.rows({QStringLiteral("select nap, tag from tadatkiadasok")},
                          {QStringLiteral("nap"), QStringLiteral("tag")}),
                 QStringList{today.toString(Qt::ISODate) + QStringLiteral("|3")});
    }

    void erasureLeavesNoValueAnywhere_data() { dbtest::addEngineRows(); }

    void erasureLeavesNoValueAnywhere()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        addErasedMember(reg);
        const QString figuresBefore = figuresOf(reg.database());

        // A member who holds a book can't be erased, and the refusal must leave everything in
        // place. Finding the identity number afterwards also proves that everyRowOf() does see
        // such values, without which the search for none further down would prove nothing.
        QCOMPARE(described(rules::eraseMemberData(reg.database(), 3)), QStringLiteral("holds: A fekete város"));
        QVERIFY(everyRowOf(reg, engine).contains(QStringLiteral("987654QX")));
        reg.execute({QStringLiteral("Delete from tkolcsonzes where tag=3")});
        // Taken again because giving the book back changes the figures by itself, for example the
        // loans still out. The erasure is measured against this second text; against the first,
        // only the five leading numbers, which a return doesn't touch, are compared.
        const QString figuresReturned = figuresOf(reg.database());

        QCOMPARE(described(rules::eraseMemberData(reg.database(), 3)),
                 QStringLiteral("erased: név|születési név|anyja neve|születési hely|születési idő|lakcím|személyi "
                                "igazolvány száma|telefonszám|telefonos hozzájárulás|e-mail cím|e-mailes "
                                "hozzájárulás|kölcsönzési előzmények tagja (anonimizálva)|változásnapló "
                                "bejegyzései"));
        QCOMPARE(described(rules::eraseMemberData(reg.database(), 3)), QStringLiteral("already erased"));
        QCOMPARE(figuresOf(reg.database()), figuresReturned);
        QCOMPARE(figuresBefore.section(u' ', 0, 4), figuresReturned.section(u' ', 0, 4));

        const QString rows = everyRowOf(reg, engine);
        for (const QString& value :
             erasedValues + QStringList{QStringLiteral("Balogh Irén"), QStringLiteral("+36 30 555 1234")})
            QVERIFY2(!rows.contains(value), qPrintable(value));
        // The others keep theirs, and the erased row stays for the figures.
        QVERIFY(rows.contains(QStringLiteral("Kiss Anna")) && rows.contains(QStringLiteral("Tóth Béla")));
        QCOMPARE(reg.rows({QStringLiteral("select nev from tagok where tagazon=3")}, {QStringLiteral("nev")}),
                 QStringList{"Törölt tag"});
        // AND binds tighter than OR, so this counts the history rows with any member id from 0 up
        // other than 2. Zero means that the erased member's loans now carry negative marks, while
        // Tóth Béla's loan keeps its member.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkolcsonzes_elozmeny where tag=3 or tag>=0 and "
                                          "tag<>2")},
                          {QStringLiteral("db")}),
                 QStringList{"0"});
        // The register of erasures: the day, whose, which kinds; no value.
        const QStringList erasures = reg.rows({QStringLiteral("select nap, tag, torolt from tadattorlesek")},
                                              {QStringLiteral("nap"), QStringLiteral("tag"), QStringLiteral("torolt")});
        // The erasure was called three times, but the refused call and the repeated one leave no
        // row in the register of erasures.
        QCOMPARE(erasures.size(), 1);
        QVERIFY2(erasures.front().startsWith(today.toString(Qt::ISODate) + QStringLiteral("|3|név, születési név, ")),
                 qPrintable(erasures.front()));

        if (engine != Engine::Sqlite)
            return;
        // Nor in the file's bytes: the freed space is overwritten, and neither a journal
        // nor a write-ahead log keeps the old pages.
        const QString file = reg.aliases().path(QStringLiteral("register.sqlite"));
        const QByteArray bytes =
            fileBytes(file) + fileBytes(file + QStringLiteral("-journal")) + fileBytes(file + QStringLiteral("-wal"));
        // The name of a member who stays must be found, or else an unreadable file, which gives
        // empty bytes, would pass the search below without having been searched.
        QVERIFY(bytes.contains("Kiss Anna"));
        for (const QString& value : erasedValues)
            QVERIFY2(!bytes.contains(value.toUtf8()), qPrintable(value));
    }

    // Kiss Anna's loans of 2020 all came back long ago; her loan of 2021 came back
    // lately. Tóth Béla's 2020 loan came back long ago, but a loan of his lent in 2021
    // is still out, so his 2021 loans wait with it.
    void historyLosesItsMembersAfterTheDays_data() { dbtest::addEngineRows(); }

    void historyLosesItsMembersAfterTheDays()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        addReturnedLoan(reg, 1, 1, QStringLiteral("2020-03-01"), QStringLiteral("2020-03-20"));
        addReturnedLoan(reg, 1, 2, QStringLiteral("2020-11-20"), QStringLiteral("2021-01-10"));
        addReturnedLoan(reg, 1, 1, QStringLiteral("2021-12-20"), QStringLiteral("2022-03-01"));
        addReturnedLoan(reg, 2, 1, QStringLiteral("2020-05-05"), QStringLiteral("2020-06-01"));
        addReturnedLoan(reg, 2, 2, QStringLiteral("2021-01-05"), QStringLiteral("2021-01-25"));
        reg.execute({QStringLiteral("Insert into tkolcsonzes (tag,konyv,kolcsdatum) values (2,1,'2021-02-02')")});
        const QString figuresBefore = yearsFiguresOf(reg.database());
        // Three loans were lent in each year, by two members. With 30 given, one in each year is
        // late: the one of 2020-11-20 came back after 51 days and the one of 2021-12-20 after 71,
        // while the others took 19, 27 and 20 days. The loan still out is no late return.
        QCOMPARE(figuresBefore, QStringLiteral("2020: 2 3 1; 2021: 2 3 1; "));
        // Five loans given back, the one still out and the seed's own make seven.
        QCOMPARE(loansLoggedWithMember(reg).size(), 7);

        // The days are counted from this fixed date, so the cut-off days below stay the same
        // whenever the test runs. Zero days turns the anonymising off, and such a call must not
        // register a run, or the real run on the same day would be turned away.
        wallclock::FixedToday moved(QDate(2022, 6, 1));
        QCOMPARE(described(rules::anonymiseHistory(reg.database(), 0, wallclock::today())), QStringLiteral("off"));
        QCOMPARE(
            reg.rows({QStringLiteral("select count(*) as db from telozmeny_anonimizalasok")}, {QStringLiteral("db")}),
            QStringList{"0"});
        // Before 2022-02-21: three loans, in two marks.
        QCOMPARE(described(rules::anonymiseHistory(reg.database(), 100, wallclock::today())), QStringLiteral("ran: 3"));
        // One run a day is the limit, even when the setting has changed: with 1 day Kiss Anna's
        // loan returned in March would be due, yet nothing happens.
        QCOMPARE(described(rules::anonymiseHistory(reg.database(), 1, wallclock::today())),
                 QStringLiteral("ran today"));

        QCOMPARE(yearsFiguresOf(reg.database()), figuresBefore);
        QCOMPARE(historyOf(*rules::memberAccessData(reg.database(), 1)), QStringLiteral("2021-12-20"));
        QCOMPARE(historyOf(*rules::memberAccessData(reg.database(), 2)), QStringLiteral("2021-01-05"));
        // Two marks, the lowest ones, given in no order that tells whose is whose.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkolcsonzes_elozmeny where tag<0 group by tag "
                                          "order by count(*)")},
                          {QStringLiteral("db")}),
                 (QStringList{"1", "2"}));
        QCOMPARE(
            reg.rows({QStringLiteral("select min(tag) as jel from tkolcsonzes_elozmeny")}, {QStringLiteral("jel")}),
            QStringList{"-2"});
        // The change log's entries of the three loans lost their member; the others'
        // (Kiss Anna's 2021 loan, Tóth Béla's 2021 loans, the seed's loan) did not.
        QCOMPARE(loansLoggedWithMember(reg).size(), 4);
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from telozmeny_jelek")}, {QStringLiteral("db")}),
                 QStringList{"0"});

        // A day later with a shorter setting: Kiss Anna's 2021 loan goes too, under a
        // mark of its own below the others.
        moved.set(QDate(2022, 6, 2));
        // Thirty days before 2022-06-02 is 2022-05-03, and Kiss Anna's last loan came back on
        // 2022-03-01. It gets -3 and not the mark of her 2020 loans, so the marks don't show that
        // the loans of the two years belong to one person.
        QCOMPARE(described(rules::anonymiseHistory(reg.database(), 30, wallclock::today())), QStringLiteral("ran: 1"));
        QCOMPARE(historyOf(*rules::memberAccessData(reg.database(), 1)), QString());
        QCOMPARE(
            reg.rows({QStringLiteral("select min(tag) as jel from tkolcsonzes_elozmeny")}, {QStringLiteral("jel")}),
            QStringList{"-3"});
        QCOMPARE(yearsFiguresOf(reg.database()), figuresBefore);
        // Only the two runs that did something are registered, each with its day, its cut-off day
        // and the number of loans; the call with zero days and the repeated one have no row.
        QCOMPARE(reg.rows({QStringLiteral("select nap, hatarnap, kolcsonzesek from telozmeny_anonimizalasok order by "
                                          "nap")},
                          {QStringLiteral("nap"), QStringLiteral("hatarnap"), QStringLiteral("kolcsonzesek")}),
                 (QStringList{"2022-06-01|2022-02-21|3", "2022-06-02|2022-05-03|1"}));
    }

    void expiredMembershipsHoldNothing_data() { dbtest::addEngineRows(); }

    void expiredMembershipsHoldNothing()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        addErasedMember(reg);
        reg.execute({QStringLiteral("Delete from tkolcsonzes where tag=3")});
        // These two become members 4 and 5. Their last days are added out of order, the later one
        // first, so the lists below show that the order goes by last day and not by id.
        reg.execute({QStringLiteral("INSERT INTO tagok (nev,ervenyes) VALUES ('Varga Gizella','2026-08-31')")});
        reg.execute({QStringLiteral("INSERT INTO tagok (nev,ervenyes) VALUES ('Fehér Ottó','2025-01-31')")});
        // Members 1 to 3 now have the earliest last day of all. If one of them is missing from a
        // list, it is for what ties them to the library or because they were erased, not for the
        // date.
        reg.execute({QStringLiteral("Update tagok set ervenyes='2024-12-31' where tagazon in (1,2,3)")});
        // Kiss Anna waits for a title; Tóth Béla holds a book; Erdős Zsófia's data is gone.
        reg.execute({QStringLiteral("Insert into telojegyzes (tag,konyv) values (1,2)")});
        QCOMPARE(described(rules::eraseMemberData(reg.database(), 3)).left(7), QStringLiteral("erased:"));
        // The months say how long ago a membership must have ended. Counted back from 2027-01-03,
        // six months reach 2026-07-03, which leaves out Varga Gizella, and twenty-four reach
        // 2025-01-03, which leaves out Fehér Ottó too. Kiss Anna's 2024-12-31 is earlier still, so
        // only her reservation keeps her out.
        const auto listed = [&reg](int months, QDate today) {
            QStringList names;
            for (const rules::ExpiredMember& member : rules::expiredMemberships(reg.database(), months, today))
                names.append(QStringLiteral("%1 %2").arg(member.name, member.validUntil.toString(Qt::ISODate)));
            return names.join(u',');
        };
        // Hides the file's own today within this test, so that the fixed last days above are
        // compared with a fixed day.
        const QDate today(2027, 1, 3);
        QCOMPARE(listed(0, today), QStringLiteral("Fehér Ottó 2025-01-31,Varga Gizella 2026-08-31"));
        QCOMPARE(listed(6, today), QStringLiteral("Fehér Ottó 2025-01-31"));
        QCOMPARE(listed(24, today), QString());
        // With the reservation cancelled, Kiss Anna appears. Tóth Béla has the same last day but
        // still holds a book, so he stays out.
        reg.execute({QStringLiteral("Update telojegyzes set allapot='törölve' where tag=1")});
        QCOMPARE(listed(12, today), QStringLiteral("Kiss Anna 2024-12-31,Fehér Ottó 2025-01-31"));

        const std::optional<rules::EndedMembership> ended = rules::membershipEnded(reg.database(), 4, today);
        QVERIFY(ended);
        QCOMPARE(ended->name, QStringLiteral("Varga Gizella"));
        QCOMPARE(ended->validUntil, QDate(2026, 8, 31));
        // The last day still belongs to the membership: on 2026-08-31 itself it has not ended. An
        // id that no member has gives no value either.
        QVERIFY(!rules::membershipEnded(reg.database(), 4, QDate(2026, 8, 31)));
        QVERIFY(!rules::membershipEnded(reg.database(), 9, today));
    }
};

// The macro supplies main() with a QCoreApplication, so the test runs without a display. The class
// is declared in a .cpp file, so its moc output has to be included after it for the Q_OBJECT code
// to be built.
QTEST_GUILESS_MAIN(MemberDataRulesTest)
#include "tst_memberdatarules.moc"
