/*
 * Searches library catalogues over Z39.50 and SRU against servers run on this machine, and checks
 * what comes back. The servers start once before the first test and are shared by the tests, which
 * take ports and addresses from them when building a target. A test turns typed text into a query,
 * passes it with its targets to a one-off search or a session, then compares the hits as sorted
 * "target/identifier" texts and the failures by target name and exact Hungarian message. Two tests
 * also time the search, to see that a slow target or a cancel does not hold it up.
 */
#include "catalogsearch/catalogsearch.h"
#include "rules/isbn.h"

#include "catalogservers.h"

#include <QElapsedTimer>
#include <QtTest>

#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>

using catalogsearch::CatalogQuery;
using catalogsearch::IsbnQuery;
using catalogsearch::TitleAuthorQuery;

// QTest keeps the cells of a data table as QVariant, so both types are declared to the meta-type
// system before addColumn and QFETCH use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CatalogQuery)
Q_DECLARE_METATYPE(CatalogTarget)

namespace {

// The port is asked of the running servers, so this can be called only after initTestCase has made
// them. Tests that need a broken target take this one and change a single field.
CatalogTarget zebraZ3950(const CatalogServers& servers, const QString& name, const QString& database)
{
    CatalogTarget target;
    target.name = name;
    target.protocol = CatalogProtocol::Z3950;
    target.host = QStringLiteral("127.0.0.1");
    target.port = servers.zebraPort();
    target.database = database;
    target.recordSyntax = QStringLiteral("usmarc");
    // As the national library's target is shipped: offered at the start.
    target.characterSet = QStringLiteral("utf-8");
    return target;
}

// An SRU target is addressed by its URL alone: host and port stay unset, and a record schema takes
// the place of the record syntax. A test that wants it elsewhere must replace the whole URL.
CatalogTarget zebraSru(const CatalogServers& servers, const QString& name)
{
    CatalogTarget target;
    target.name = name;
    target.protocol = CatalogProtocol::Sru;
    target.url = servers.sruUrl(QStringLiteral("Default"));
    target.recordSchema = QStringLiteral("marcxml");
    return target;
}

// The query carries the value the ISBN rules read, not the typed text. A text they cannot read
// makes std::get throw std::bad_variant_access, so a mistyped number in a test ends it instead of
// searching for something else.
CatalogQuery byIsbn(const char* typed)
{
    const rules::IdentifierReading reading = rules::readIsbn(QString::fromUtf8(typed));
    return IsbnQuery{std::get<rules::identifier::Read>(reading).value};
}

// Takes the title first and the author second. Either may be empty, as in the case that searches
// by author alone.
CatalogQuery byName(const char* cim, const char* szerzo)
{
    return TitleAuthorQuery{QString::fromUtf8(cim), QString::fromUtf8(szerzo)};
}

// Sorting makes the comparison independent of which target answers first. The target's name before
// the identifier keeps the same record from two targets apart, and a hit returned twice stays
// twice in the list, so it fails the comparison.
QStringList identifiersOf(const catalogsearch::CatalogSearchResult& result)
{
    QStringList identifiers;
    for (const catalogsearch::CatalogHit& hit : result.hits)
        identifiers.append(hit.target + u'/' + hit.record.azonosito);
    identifiers.sort();
    return identifiers;
}

} // namespace

class CatalogSearchTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that the servers start in initTestCase, where a failure can be reported,
    // and not when the test object is constructed.
    std::unique_ptr<CatalogServers> m_servers;
    // The first number is the seconds a target is given to answer; the timeout test sets it to 1
    // and finds that 1 in the message.
    const catalogsearch::SearchLimits m_limits{5, 20};

private Q_SLOTS:
    void initTestCase()
    {
        m_servers = std::make_unique<CatalogServers>();
        // When this check fails, QtTest skips the test functions, so servers that did not start
        // are reported once with their reason and not as a row of failed searches.
        QVERIFY2(m_servers->failure().isEmpty(), qPrintable(m_servers->failure()));
    }

    void cleanupTestCase() { m_servers.reset(); }

    // These checks build query texts and need no server. An empty author leaves no trace in the
    // query: the first expected text has the title term alone, with no operator before it.
    void queriesQuoteWhatTheLibrarianTyped()
    {
        // A quote or a CQL mask typed into a box stays a character of the term.
        QCOMPARE(catalogsearch::prefixQuery(byName("Az \"ajtó\"", "")),
                 QStringLiteral("@attr 1=4 @attr 4=6 \"Az \\\"ajtó\\\"\""));
        // The backslash is doubled as well as the masks being escaped. Left single, the one ending
        // the author would escape the closing quote and the term would run on.
        QCOMPARE(catalogsearch::cqlQuery(byName("Ab*gél?", "Szabó\\")),
                 QStringLiteral("dc.title all \"Ab\\*gél\\?\" and dc.author all \"Szabó\\\\\""));
        // The ISBN-10 drops 978 and the last digit, then gets its own check digit. For 963075461
        // the weights 10 down to 2 give 271, which leaves 7 when divided by 11, and 11 - 7 = 4
        // ends the number.
        QCOMPARE(catalogsearch::isbn10Of(QStringLiteral("9789630754613")), QStringLiteral("9630754614"));
        QCOMPARE(catalogsearch::isbn10Of(QStringLiteral("9789630707220")), QStringLiteral("9630707225"));
        // Numbers under the prefix 979 have no ten-digit form, so nothing is returned to search
        // by.
        QCOMPARE(catalogsearch::isbn10Of(QStringLiteral("9791032305690")), QString());
    }

    // The rows are added once for each protocol, with the protocol in the row's name. They hold
    // bare identifiers; the test puts the target's name before them, since that differs by
    // protocol.
    void findsOverBothProtocols_data()
    {
        QTest::addColumn<bool>("sru");
        QTest::addColumn<CatalogQuery>("query");
        QTest::addColumn<QStringList>("found");
        const QStringList abigel2019{QStringLiteral("008612345")};
        const QStringList ajto{QStringLiteral("000233415")};
        // Must be written in ascending order, because it is compared with a sorted list.
        const QStringList bothAbigel{QStringLiteral("003401122"), QStringLiteral("008612345")};
        for (const bool sru : {false, true}) {
            const char* protocol = sru ? "SRU" : "Z39.50";
            QTest::addRow("%s: ISBN-13 typed with hyphens", protocol)
                << sru << byIsbn("978-963-415-470-9") << abigel2019;
            // The record carries only the ISBN-10 the book was printed with.
            QTest::addRow("%s: ISBN-13 of a record with its ISBN-10", protocol)
                << sru << byIsbn("9789630754613") << ajto;
            QTest::addRow("%s: ISBN-10 typed", protocol) << sru << byIsbn("963 07 5461 4") << ajto;
            // The author and title match two editions, where the ISBN in the first row picks out
            // one of them. The title is typed in lower case.
            QTest::addRow("%s: title and author, two editions", protocol)
                << sru << byName("abigél", "Szabó Magda") << bothAbigel;
            QTest::addRow("%s: title and author, upper case", protocol) << sru << byName("AZ AJTÓ", "SZABÓ") << ajto;
            QTest::addRow("%s: author alone", protocol)
                << sru << byName("", "Gárdonyi Géza") << QStringList{QStringLiteral("004011876")};
            // A search that finds nothing is no failure: the test requires the failures to be
            // empty for this row too.
            QTest::addRow("%s: nothing by that ISBN", protocol) << sru << byIsbn("9789631191004") << QStringList{};
            // Both words occur in the catalogue but not on one record, so this row would find
            // something if title and author were joined by "or".
            QTest::addRow("%s: nothing by that title", protocol)
                << sru << byName("Abigél", "Gárdonyi") << QStringList{};
        }
    }

    void findsOverBothProtocols()
    {
        QFETCH(bool, sru);
        QFETCH(CatalogQuery, query);
        QFETCH(QStringList, found);
        const CatalogTarget target = sru ? zebraSru(*m_servers, QStringLiteral("OSZK SRU"))
                                         : zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"));
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs({target}, query, m_limits);
        // Failures are checked before hits, so a server's own complaint is shown and not just a
        // missing record. The message may be evaluated even when the check holds, hence the guard
        // around front().
        QVERIFY2(result.failures.empty(), result.failures.empty() ? "" : qPrintable(result.failures.front().message));
        QStringList expected;
        for (const QString& identifier : found)
            expected.append(target.name + u'/' + identifier);
        QCOMPARE(identifiersOf(result), expected);
    }

    // Many searches over one session's connections, on both protocols: each finds its
    // own record, a cancelled one in between included, and a target down is named at
    // every search.
    void aSessionSearchesAgainOverItsConnections_data()
    {
        QTest::addColumn<bool>("sru");
        QTest::newRow("Z39.50") << false;
        QTest::newRow("SRU") << true;
    }

    void aSessionSearchesAgainOverItsConnections()
    {
        QFETCH(bool, sru);
        const CatalogTarget target = sru ? zebraSru(*m_servers, QStringLiteral("OSZK SRU"))
                                         : zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"));
        // A complete target whose port is then replaced, so the refused connection is the one
        // thing wrong with it.
        CatalogTarget down = zebraZ3950(*m_servers, QStringLiteral("Leállt"), QStringLiteral("Default"));
        down.port = CatalogServers::refusedPort();
        catalogsearch::CatalogSession session({target, down}, m_limits);
        // Gives the sorted hits followed by the names of the failed targets, so one comparison
        // shows both that the good target answered and that the other was named.
        const auto found = [&session](const char* isbn) {
            const catalogsearch::CatalogSearchResult result = session.search(byIsbn(isbn));
            QStringList named;
            for (const catalogsearch::TargetFailure& failure : result.failures)
                named.append(failure.target);
            return identifiersOf(result) + named;
        };
        const QString abigel = target.name + QStringLiteral("/008612345");
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
        // separator of macro arguments.
        QCOMPARE(found("9789634154709"), (QStringList{abigel, QStringLiteral("Leállt")}));
        QCOMPARE(found("9789630754613"),
                 (QStringList{target.name + QStringLiteral("/000233415"), QStringLiteral("Leállt")}));
        // The stop is requested before the search begins, so the outcome does not depend on how
        // fast the servers answer.
        std::stop_source stopped;
        stopped.request_stop();
        QVERIFY(session.search(byIsbn("9789634154709"), stopped.get_token()).cancelled);
        // Repeats the first search after another record and a cancelled search. An answer left
        // over on a kept connection would show here as a wrong or missing hit.
        QCOMPARE(found("9789634154709"), (QStringList{abigel, QStringLiteral("Leállt")}));
    }

    void aHitIsSummedUpAndMapped()
    {
        const catalogsearch::CatalogSearchResult result =
            catalogsearch::searchCatalogs({zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"))},
                                          byIsbn("9789631173451"), m_limits);
        // QCOMPARE returns from the test when it fails, so front() below is not reached with an
        // empty list. The cast gives both sides the same type, which the macro needs.
        QCOMPARE(result.hits.size(), std::size_t(1));
        const catalogsearch::CatalogHit& hit = result.hits.front();
        QCOMPARE(hit.target, QStringLiteral("OSZK"));
        QCOMPARE(hit.cim, QStringLiteral("Egri csillagok"));
        QCOMPARE(hit.szerzo, QStringLiteral("Gárdonyi Géza"));
        QCOMPARE(hit.kiado, QStringLiteral("Móra"));
        // Compared as an optional, so a missing year fails like a wrong one.
        QCOMPARE(hit.kiadev, std::optional<std::int32_t>(2005));
        QCOMPARE(hit.record.azonosito, QStringLiteral("004011876"));
        QCOMPARE(hit.record.azonositoForrasa, QStringLiteral("HU-BuOSZ"));
        QCOMPARE(hit.record.description.isbn, QStringLiteral("9789631173451"));
        QCOMPARE(hit.record.description.alcim, QStringLiteral("történelmi regény"));
        QCOMPARE(hit.record.description.kiadashelye, QStringLiteral("Budapest"));
        QCOMPARE(hit.record.description.terjedelem, QStringLiteral("516 p."));
    }

    void readsMarc8AsItsLeaderTellsOrAsTheTargetIsSet_data()
    {
        QTest::addColumn<QString>("characterSet");
        QTest::newRow("leader tells") << QString();
        QTest::newRow("target set to MARC-8") << QStringLiteral("marc8");
    }

    void readsMarc8AsItsLeaderTellsOrAsTheTargetIsSet()
    {
        QFETCH(QString, characterSet);
        CatalogTarget target = zebraZ3950(*m_servers, QStringLiteral("MARC-8"), QStringLiteral("Marc8"));
        // Replaces the utf-8 that the helper sets. Without this line both rows would run with that
        // setting, and neither the leader nor the marc8 setting would be tried.
        target.characterSet = characterSet;
        const catalogsearch::CatalogSearchResult result =
            catalogsearch::searchCatalogs({target}, byIsbn("9789630783125"), m_limits);
        QVERIFY2(result.failures.empty(), result.failures.empty() ? "" : qPrintable(result.failures.front().message));
        QCOMPARE(result.hits.size(), std::size_t(1));
        // Composed again: the register compares names as typed.
        QCOMPARE(result.hits.front().cim, QStringLiteral("A Pál utcai fiúk"));
        QCOMPARE(result.hits.front().szerzo, QStringLiteral("Molnár Ferenc"));
        QCOMPARE(result.hits.front().record.description.alcim, QStringLiteral("regény a pesti diákéletből"));
    }

    // Two dead targets stand around a live one. The failures are compared by index, so they have
    // to come in the order the targets were given, whichever connection is refused first.
    void aTargetDownIsNamedAndTheOthersAnswer()
    {
        CatalogTarget down = zebraZ3950(*m_servers, QStringLiteral("Leállt"), QStringLiteral("Default"));
        down.port = CatalogServers::refusedPort();
        CatalogTarget downSru = zebraSru(*m_servers, QStringLiteral("Leállt SRU"));
        downSru.url = QStringLiteral("http://127.0.0.1:%1/Default").arg(CatalogServers::refusedPort());
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(
            {down, zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default")), downSru},
            byIsbn("9789634154709"), m_limits);
        QCOMPARE(identifiersOf(result), QStringList{QStringLiteral("OSZK/008612345")});
        QCOMPARE(result.failures.size(), std::size_t(2));
        QCOMPARE(result.failures[0].target, QStringLiteral("Leállt"));
        QCOMPARE(result.failures[0].message,
                 QStringLiteral("„Leállt” nem érhető el: a kiszolgáló nem fogadta a kapcsolatot."));
        QCOMPARE(result.failures[1].target, QStringLiteral("Leállt SRU"));
        QCOMPARE(result.failures[1].message,
                 QStringLiteral("„Leállt SRU” nem érhető el: a kiszolgáló nem fogadta a kapcsolatot."));
    }

    void aSlowTargetTimesOutWhileAnotherAnswers()
    {
        // The protocol is not set, so this target depends on the default of CatalogTarget. The
        // delay of 4 in the database name outlasts the limit of 1 second given below.
        CatalogTarget slow;
        slow.name = QStringLiteral("Lassú");
        slow.host = QStringLiteral("127.0.0.1");
        slow.port = m_servers->ztestPort();
        slow.database = QStringLiteral("Default?search-delay=4");
        const catalogsearch::SearchLimits limits{1, 20};
        QElapsedTimer clock;
        clock.start();
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(
            {slow, zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"))}, byIsbn("9789634154709"),
            limits);
        // Read before the comparisons, so that the time measured is the search's own.
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(identifiersOf(result), QStringList{QStringLiteral("OSZK/008612345")});
        QCOMPARE(result.failures.size(), std::size_t(1));
        QCOMPARE(result.failures.front().message, QStringLiteral("„Lassú” nem válaszolt 1 másodpercen belül."));
        // The targets are asked at once, and the slow one is given up at its limit.
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    }

    void aTargetClosingTheConnectionIsNamed()
    {
        // Has to live until the search has returned, because the target below uses its port.
        const ClosingServer closing;
        QVERIFY(closing.port() != 0);
        CatalogTarget stopped = zebraZ3950(*m_servers, QStringLiteral("Leálló"), QStringLiteral("Default"));
        stopped.port = closing.port();
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(
            {stopped, zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"))},
            byIsbn("9789634154709"), m_limits);
        QCOMPARE(identifiersOf(result), QStringList{QStringLiteral("OSZK/008612345")});
        QCOMPARE(result.failures.size(), std::size_t(1));
        QCOMPARE(result.failures.front().message,
                 QStringLiteral("„Leálló” megszakította a kapcsolatot, mielőtt válaszolt volna."));
    }

    // The target finds a record, but one without a title. It becomes a failure with a count and a
    // reason instead of a hit with an empty title.
    void recordsThatCannotBeReadAreNamed()
    {
        const catalogsearch::CatalogSearchResult result =
            catalogsearch::searchCatalogs({zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"))},
                                          byIsbn("9789631199024"), m_limits);
        QVERIFY(result.hits.empty());
        QCOMPARE(result.failures.size(), std::size_t(1));
        QCOMPARE(result.failures.front().message,
                 QStringLiteral("„OSZK” 1 rekordot küldött, amelyet a program nem tud olvasni (nincs címe (245 $a))."));
    }

    void aSchemaTheServiceLacksIsNamed()
    {
        CatalogTarget dublinCore = zebraSru(*m_servers, QStringLiteral("DC"));
        // The part of the expected message in the last brackets is the server's own diagnostic,
        // passed on after the Hungarian sentence.
        dublinCore.recordSchema = QStringLiteral("dc");
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(
            {dublinCore, zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"))},
            byName("Abigél", "Szabó"), m_limits);
        QCOMPARE(identifiersOf(result),
                 (QStringList{QStringLiteral("OSZK/003401122"), QStringLiteral("OSZK/008612345")}));
        QCOMPARE(result.failures.size(), std::size_t(1));
        QCOMPARE(result.failures.front().message,
                 QStringLiteral("„DC” nem adja a rekordokat a kért formában („dc”) (Unknown schema for "
                                "retrieval: dc)."));
    }

    void aDecomposedAccentIsComposed()
    {
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(
            {zebraSru(*m_servers, QStringLiteral("OSZK SRU"))}, byIsbn("9789631199017"), m_limits);
        QCOMPARE(result.hits.size(), std::size_t(1));
        // QString compares code units, so an "ü" left as a "u" and a combining mark would look the
        // same on screen and still fail here.
        QCOMPARE(result.hits.front().cim, QStringLiteral("Tüskevár"));
        QCOMPARE(result.hits.front().szerzo, QStringLiteral("Fekete István"));
    }

    void aCancelStopsTheSearchAtOnce()
    {
        CatalogTarget slow;
        slow.name = QStringLiteral("Lassú");
        slow.host = QStringLiteral("127.0.0.1");
        slow.port = m_servers->ztestPort();
        slow.database = QStringLiteral("Default?search-delay=4");
        std::stop_source stop;
        QElapsedTimer clock;
        clock.start();
        // Declared after the stop source it refers to: locals are destroyed in reverse order, so
        // the thread is joined before the source goes away.
        std::jthread canceller([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stop.request_stop();
        });
        // The limit of 10 seconds and the delay of 4 both lie beyond the 2000 ms allowed below, so
        // a quick return can come from the stop at 300 ms alone. The second target may have
        // answered by then; a cancelled result still has to hold no hits.
        const catalogsearch::CatalogSearchResult result = catalogsearch::searchCatalogs(
            {slow, zebraZ3950(*m_servers, QStringLiteral("OSZK"), QStringLiteral("Default"))}, byIsbn("9789634154709"),
            catalogsearch::SearchLimits{10, 20}, stop.get_token());
        const qint64 elapsed = clock.elapsed();
        QVERIFY(result.cancelled);
        QVERIFY(result.hits.empty());
        QVERIFY(result.failures.empty());
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    }

    void aTargetRefusingTheSearchIsNamed()
    {
        // yaz-ztest knows no database of that name and says so.
        CatalogTarget unknown;
        unknown.name = QStringLiteral("Ismeretlen");
        unknown.host = QStringLiteral("127.0.0.1");
        unknown.port = m_servers->ztestPort();
        unknown.database = QStringLiteral("Nincsilyen");
        const catalogsearch::CatalogSearchResult result =
            catalogsearch::searchCatalogs({unknown}, byIsbn("9789634154709"), m_limits);
        QVERIFY(result.hits.empty());
        QCOMPARE(result.failures.size(), std::size_t(1));
        // Compared up to the opening bracket, since what follows is the server's wording.
        QVERIFY2(result.failures.front().message.startsWith(
                     QStringLiteral("„Ismeretlen” nem ismeri a(z) „Nincsilyen” adatbázist (")),
                 qPrintable(result.failures.front().message));
    }

    void aTargetAsSetCannotBeSearchedIsNamed_data()
    {
        QTest::addColumn<CatalogTarget>("target");
        QTest::addColumn<QString>("message");
        CatalogTarget noHost;
        noHost.name = QStringLiteral("Üres");
        noHost.database = QStringLiteral("Default");
        QTest::newRow("empty host") << noHost << QStringLiteral("„Üres”: a kiszolgáló neve vagy címe üres.");
        // The targets are built from one another, so each differs from the last by its fault. The
        // name "Üres" therefore stays in the messages of the two port rows, though their host is
        // filled in.
        CatalogTarget badPort = noHost;
        badPort.host = QStringLiteral("127.0.0.1");
        badPort.port = 70000;
        QTest::newRow("port out of range")
            << badPort << QStringLiteral("„Üres”: a port 1 és 65535 közötti szám, nem 70000.");
        CatalogTarget noPort = badPort;
        noPort.port = 0;
        QTest::newRow("port zero") << noPort << QStringLiteral("„Üres”: a port 1 és 65535 közötti szám, nem 0.");
        CatalogTarget badUrl;
        badUrl.name = QStringLiteral("Web");
        badUrl.protocol = CatalogProtocol::Sru;
        badUrl.url = QStringLiteral("oszk sru");
        QTest::newRow("not a URL") << badUrl
                                   << QStringLiteral("„Web”: „oszk sru” nem http:// vagy https:// kezdetű webcím.");
        // A well-formed address this time, refused for its scheme, where the row before has no
        // scheme at all.
        CatalogTarget ftp = badUrl;
        ftp.url = QStringLiteral("ftp://example.org/sru");
        QTest::newRow("not http") << ftp
                                  << QStringLiteral(
                                         "„Web”: „ftp://example.org/sru” nem http:// vagy https:// kezdetű webcím.");
    }

    void aTargetAsSetCannotBeSearchedIsNamed()
    {
        QFETCH(CatalogTarget, target);
        QFETCH(QString, message);
        // The fault found by looking at the settings and the failure reported by a search must be
        // the same text, so both are held against one message.
        QCOMPARE(catalogTargetFault(target), std::optional<QString>(message));
        const catalogsearch::CatalogSearchResult result =
            catalogsearch::searchCatalogs({target}, byIsbn("9789634154709"), m_limits);
        QCOMPARE(result.failures.size(), std::size_t(1));
        QCOMPARE(result.failures.front().message, message);
    }
};

// Runs the tests under a QCoreApplication, with no display needed. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(CatalogSearchTest)
#include "tst_catalogsearch.moc"
