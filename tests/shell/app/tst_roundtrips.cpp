// Every list costs the same few statements whatever its length, each a round trip over
// a link to a shared server: a list of three rows and one of 150 (more distinct names
// than any memo once looked up one by one) are counted alike, on SQLite and on
// PostgreSQL. Each library has a book naming an author and a publisher that are gone,
// and a loan naming a member and a book that are gone: their names are empty.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "books/searchbasis.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "core/clock.h"
#include "db/query.h"
#include "loans/loanspage.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "recordeditor/lookup.h"
#include "recordeditor/names.h"
#include "ui/combobox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;

namespace {

const QDate fixedToday(2027, 3, 10);
constexpr int missing = 9999;

enum class List { Everything, ByTitle, ByAuthor, MemberPage, LoansPage, OverdueLoans, AuthorDialog, PublisherDialog };

// Rows 1..size of each table, each book and loan naming the rows of its number, every
// tenth book without a second author; then one book and one loan naming rows that are
// not there. Every loan was lent forty days ago.
void seedLibrary(ProgramFixture& program, int size)
{
    QStringList authors, publishers, books, members, loans;
    for (int i = 1; i <= size; ++i) {
        authors.append(QStringLiteral("('Szerző %1', '1900', '')").arg(i));
        publishers.append(QStringLiteral("('Kiadó %1')").arg(i));
        const QString second = i % 10 == 0 ? QStringLiteral("null") : QString::number(i % size + 1);
        books.append(QStringLiteral("('Könyv %1', %1, %2, %1, 1900, '')").arg(i).arg(second));
        members.append(QStringLiteral("('Tag %1', '', '', '', '')").arg(i));
        loans.append(QStringLiteral("(%1, %1, '%2')").arg(i).arg(fixedToday.addDays(-40).toString(Qt::ISODate)));
    }
    books.append(QStringLiteral("('Könyv árva', %1, %1, %1, 1900, '')").arg(missing));
    loans.append(QStringLiteral("(%1, %1, '%2')").arg(missing).arg(fixedToday.addDays(-40).toString(Qt::ISODate)));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ") + authors.join(u','));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ") + publishers.join(u','));
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ")
                + books.join(u','));
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values ")
                + members.join(u','));
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv, kolcsdatum) values ") + loans.join(u','));
}

} // namespace

Q_DECLARE_METATYPE(List)

class RoundTripsTest : public QObject {
    Q_OBJECT

private:
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<wallclock::FixedToday> m_today;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    void startOn(Engine engine, int size)
    {
        m_boxes.emplace();
        m_today.emplace(fixedToday);
        m_program.emplace(engine);
        m_program->start();
        seedLibrary(*m_program, size);
        // The day's work queued at the first connect runs before anything is counted.
        user::settle();
    }

    void search(int basis, const QString& text)
    {
        user::chooseItem(*form().books->keresesalapja, basis);
        form().books->keresedit->setText(text);
        user::click(*form().books->KeresButton1);
    }

    // Opens the modal window, counts the statements until it is up and filled, and
    // closes it with the button.
    std::uint64_t statementsOfModal(const std::function<void()>& open, const std::function<void(QWidget&)>& close)
    {
        std::uint64_t shown = 0;
        ModalScript script([&](QWidget& modal) {
            shown = db::statementsRun();
            close(modal);
        });
        const std::uint64_t before = db::statementsRun();
        open();
        if (!script.ran())
            qFatal("the window did not open");
        return shown - before;
    }

    // The statements the list costs, and a check that it shows every row, the rows
    // naming what is gone with empty names.
    std::uint64_t statementsOf(List list, int size)
    {
        const std::uint64_t before = db::statementsRun();
        switch (list) {
        case List::Everything:
        case List::ByTitle:
        case List::ByAuthor: {
            if (list == List::Everything)
                search(Everything, QString());
            else if (list == List::ByTitle)
                search(ByTitle, QStringLiteral("Könyv"));
            else
                search(ByAuthor, QStringLiteral("Szerző"));
            const std::uint64_t count = db::statementsRun() - before;
            ui::StringGrid& grid = *form().books->tablazat;
            const int books = list == List::ByAuthor ? size : size + 1;
            if (grid.rowCount() != books + 1 || grid.cell(1, 1) != QStringLiteral("Szerző 1")
                || grid.cell(3, size) != QStringLiteral("Kiadó %1").arg(size))
                qFatal("the book list is not the library");
            if (list != List::ByAuthor && (grid.cell(1, books) != QString() || grid.cell(3, books) != QString()))
                qFatal("a book names an author or a publisher that is gone");
            return count;
        }
        case List::MemberPage:
            user::clickTab(*form().Lapkezelo, 1);
            return db::statementsRun() - before;
        case List::LoansPage: {
            user::clickTab(*form().Lapkezelo, 2);
            const std::uint64_t count = db::statementsRun() - before;
            ui::StringGrid& loans = *form().loans->kolcsonzes;
            if (loans.rowCount() != size + 2 || loans.cell(0, size) != QStringLiteral("Tag %1").arg(size)
                || loans.cell(1, size) != QStringLiteral("Könyv %1").arg(size) || loans.cell(0, size + 1) != QString()
                || loans.cell(1, size + 1) != QString())
                qFatal("the loans page is not the library");
            return count;
        }
        case List::OverdueLoans:
            user::clickTab(*form().Lapkezelo, 2);
            return statementsOfModal(
                [this] {
                    user::chooseMenuEntry(user::rightClickCell(*form().loans->kolcsonzes, 0, 1),
                                          QStringLiteral("Lejárt kölcsönzések…"));
                },
                [](QWidget& modal) { user::click(*dynamic_cast<OverdueLoansWindow&>(modal).bezarButton); });
        case List::AuthorDialog:
            return statementsOfModal([this] { user::click(*form().books->Button1); },
                                     [](QWidget&) { user::click(*Uszerzokeres::Form2->Button3); });
        case List::PublisherDialog:
            return statementsOfModal([this] { user::click(*form().books->Button3); },
                                     [](QWidget&) { user::click(*UKiadKeres::Form3->buttoncancel); });
        }
        return 0;
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        m_program.reset();
        m_today.reset();
        m_boxes.reset();
    }

    void everyListCostsFixedStatements_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<List>("list");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("statements");
        // The walk, and the authors and publishers together.
        const std::pair<const char*, List> searches[] = {
            {"Minden kilistázása", List::Everything}, {"Cím", List::ByTitle}, {"Szerző", List::ByAuthor}};
        for (const Engine engine : testdb::engines()) {
            const char* const engineName = engine == Engine::Sqlite ? "sqlite" : "postgresql";
            for (const int size : {3, 150}) {
                const auto row = [&](const char* name, List list, int statements) {
                    QTest::addRow("%s, %s, %d rows", engineName, name, size) << engine << list << size << statements;
                };
                for (const auto& [name, list] : searches)
                    row(name, list, 2);
                row("member page", List::MemberPage, 1);
                // Members, books, the authors and publishers, the loans' inventory
                // numbers, loans, their dates; a member and a book gone cost one count
                // of both tables.
                row("loans page", List::LoansPage, 7);
                row("overdue loans", List::OverdueLoans, 1);
                // Each loads its first entry by running its statement again, so that
                // the entry selected is the one shown.
                row("author dialog", List::AuthorDialog, 2);
                row("publisher dialog", List::PublisherDialog, 2);
            }
        }
    }

    void everyListCostsFixedStatements()
    {
        QFETCH(Engine, engine);
        QFETCH(List, list);
        QFETCH(int, size);
        QFETCH(int, statements);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine, size);
        // The overdue list opens from the loans page, which is counted on its own.
        QCOMPARE(statementsOf(list, size), std::uint64_t(statements));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void idTextOutsideThePlainFormAsksTheEngine_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("statements");
        for (const Engine engine : testdb::engines()) {
            const char* const engineName = engine == Engine::Sqlite ? "sqlite" : "postgresql";
            const auto row = [&](const char* what, const char* id, const char* name, int statements) {
                QTest::addRow("%s, %s", engineName, what)
                    << engine << QString::fromUtf8(id) << QString::fromUtf8(name) << statements;
            };
            // The memo's read of every author answers the plain form.
            row("plain", "2", "Szerző 2", 0);
            row("plain, no such author", "-2", "", 0);
            row("empty", "", "", 0);
            // Any other spelling is the engine's to compare, one statement each.
            row("leading zero", "02", "Szerző 2", 1);
            row("minus zero", "-0", "", 1);
        }
    }

    // The book search hands author ids on as the text it read.
    void idTextOutsideThePlainFormAsksTheEngine()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(int, statements);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine, 3);
        db::Query lookups(QStringLiteral("lookups"));
        const LookupMemo memo;
        QCOMPARE(lookUpText(lookups, names::author, QStringLiteral("1")), QStringLiteral("Szerző 1"));
        const std::uint64_t before = db::statementsRun();
        QCOMPARE(lookUpText(lookups, names::author, id), name);
        QCOMPARE(db::statementsRun() - before, std::uint64_t(statements));
    }

    // A fill whose walk met only some members (a filtered list) still names the others:
    // the count tells the memo its walk did not see them all, and it reads the table.
    void partialWalkReadsTheRest_data() { testdb::addEngineRows(); }

    void partialWalkReadsTheRest()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine, 5);
        db::Query walk(QStringLiteral("walk"));
        db::Query lookups(QStringLiteral("lookups"));
        const std::uint64_t before = db::statementsRun();
        QStringList names;
        {
            const LookupMemo memo;
            walk.add(QStringLiteral("select * from tagok where tagazon <= 2"));
            for (walk.open(); !walk.eof(); walk.next())
                rememberName(names::member, walk.fieldInteger(QStringLiteral("tagazon")),
                             walk.fieldText(QStringLiteral("nev")));
            walk.close();
            for (const int id : {2, 1, 4, missing, 5})
                names.append(lookUpText(lookups, names::member, id));
        }
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Tag 2"), QStringLiteral("Tag 1"), QStringLiteral("Tag 4"), QString(),
                              QStringLiteral("Tag 5")}));
        // The walk, the count, the whole table.
        QCOMPARE(db::statementsRun() - before, std::uint64_t(3));
    }
};

QTEST_MAIN(RoundTripsTest)
#include "tst_roundtrips.moc"
