// MARC 21 from the windows as a librarian meets it: "Mentés MARC-ba…" of the book grid
// saves the titles it lists, "Fájl → Betöltés MARC-ból…" brings a file in through the
// import's preview, and a round trip into an empty register gives the same record and
// copies; on SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "importwindow/importwindow.h"
#include "mainwindow/tform1.h"
#include "marc/marcreading.h"
#include "marc/marcwriting.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// One title with its whole record and two copies, and a second title without either.
void seedCatalogue(ProgramFixture& program)
{
    // The rows below refer to author 1, publisher 1 and title 1 by number, so this has to run on
    // an empty register and in this order.
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Szabó Magda', '', 'magyar')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
    // The -1 for the second author is the register's mark for none, not an id.
    program.run(QStringLiteral(
        "insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras, isbn, szerzosegikozles, kiadashelye, eto) "
        "values ('Abigél', 1, -1, 1, 1970, '', '9789631193701', 'Szabó Magda', 'Budapest', '894.511-31')"));
    program.run(
        QStringLiteral("insert into tkonyvek (cim, szerzo, kiadev, leiras) values ('Őszi űrlap', 1, 1999, '')"));
    // A pattern for both headings: each arg() fills the lowest place left, so the first gives the
    // order number and the second the text.
    const QString heading = QStringLiteral("insert into ttargyszavak (konyv, sorszam, targyszo) values (1, %1, '%2')");
    program.run(heading.arg(1).arg(QStringLiteral("ifjúsági regény")));
    program.run(heading.arg(2).arg(QStringLiteral("leánynevelés")));
    // The two copies differ in their inventory number alone, which is what the round trip tells
    // them apart by.
    const QString copy =
        QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet, beszerzes, forras, ar) values (1, %1, "
                       "'SZ 12', '2020-01-02', 'vétel', 2500)");
    program.run(copy.arg(101));
    program.run(copy.arg(102));
}

// Gives empty bytes where the file cannot be opened, so a file not written shows in the caller's
// checks on the content.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The file is closed as the function returns, so the import that follows finds all the bytes on
// the disk. A check that fails here marks the test failed but leaves only this function.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class MarcWindowsTest : public QObject {
    Q_OBJECT

private:
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ScriptedExport> m_files;
    std::optional<ProgramFixture> m_program;
    // Belongs to the whole test class and not to one program, so a file saved from the first
    // register is still there for the second one to load.
    QTemporaryDir m_folder;

    TForm1& form() { return m_program->form1(); }

    // A round trip calls this twice in one test. The running program has to go before the answerer
    // and the file script it works with are replaced; the new one then starts on an empty
    // register.
    void startOn(Engine engine)
    {
        m_program.reset();
        m_boxes.emplace();
        m_files.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    void listEverything()
    {
        // The entry is chosen by its position, so a change in the order of the search box's
        // entries has to be followed here.
        user::chooseItem(*form().books->keresesalapja, 5);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

    void saveFromGrid()
    {
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 1), QStringLiteral("Mentés MARC-ba…"));
        user::settle();
    }

    // "Fájl → Betöltés MARC-ból…" on the file, the preview's lines read and "Betöltés"
    // clicked where it can be.
    QStringList importThroughMenu(const QString& path)
    {
        // The path is set before the menu is used, as the entry's file question takes its answer
        // from it.
        m_files->openFrom(path);
        QStringList preview;
        // The script is set up first and acts while the import window is open; the lines read are
        // kept in a list outside it, as the window is gone when they are compared.
        ModalScript script([&preview](QWidget& modal) {
            auto* window = dynamic_cast<bookimport::ImportWindow*>(&modal);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("Betöltés MARC-ból"));
            QVERIFY(!window->hibasMentesButton->isEnabled());
            for (int line = 0; line < window->elonezet->count(); ++line)
                preview.append(window->elonezet->itemText(line));
            // The window is closed in either case, by loading or by cancelling, since a modal
            // window left open would hold up the test.
            if (window->betoltButton->isEnabled())
                user::click(*window->betoltButton);
            else
                user::click(*window->megsemButton);
        });
        // The menu is reached by its keys, F and then A, so the access keys of the menu and its
        // entry are part of what is tested.
        user::pressEntryKey(user::pressMenuBarKey(form(), Qt::Key_F), Qt::Key_A);
        user::settle();
        // Only warns: the list returned is then empty, and both callers check that it is not.
        if (!script.ran())
            qWarning("the import window did not open");
        return preview;
    }

    QStringList rows(const QString& select, const QString& columns)
    {
        return m_program->rows(select, columns.split(u','));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_folder.isValid()); }
    void cleanupTestCase()
    {
        // The program's connection has to be closed first, as PostgreSQL does not drop a database
        // somebody is connected to.
        m_program.reset();
        testdb::dropSharedPostgresDatabase();
    }
    void cleanup()
    {
        m_program.reset();
        m_files.reset();
        m_boxes.reset();
    }

    // The register's titles saved from the grid in either form, then brought into an
    // empty register: the same record, subject headings and copies, accents kept.
    void roundTripThroughTheWindows_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("fileName");
        // Four cases where both engines are there: each engine with each form. The ending of the
        // file name is what chooses the form.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "ISO 2709") << QStringLiteral("katalogus.mrc");
            testdb::newEngineRow(engine, "MARCXML") << QStringLiteral("katalogus.xml");
        }
    }

    void roundTripThroughTheWindows()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, fileName);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedCatalogue(*m_program);
        listEverything();
        const QString path = m_folder.filePath(fileName);
        m_files->saveTo(path);
        saveFromGrid();
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: 2 cím mentve MARC 21 formában: ") + path});

        const QByteArray bytes = fileBytes(path);
        // Both sides are true for katalogus.xml and both false for katalogus.mrc, so either form
        // written in place of the other fails here.
        QCOMPARE(bytes.trimmed().startsWith("<"), fileName.endsWith(QStringLiteral(".xml")));
        const marc::MarcReading reading = marc::readMarc(bytes);
        QVERIFY(reading.bad.empty());
        QCOMPARE(reading.records.size(), std::size_t(2));
        // The letters ő and ű are missing from Latin-1, so this title shows whether the encoding
        // was kept.
        QCOMPARE(reading.records[1].cim, QStringLiteral("Őszi űrlap"));

        // Read before startOn() below, which throws the first register away.
        const QStringList before = rows(QStringLiteral("select * from tkonyvek order by cim"),
                                        QStringLiteral("cim,kiadev,isbn,szerzosegikozles,kiadashelye,eto"));
        startOn(engine);
        const QStringList preview = importThroughMenu(path);
        QVERIFY(!preview.isEmpty());
        QCOMPARE(preview.first(), QStringLiteral("MARC 21 rekordok: 2 olvasható, 0 hibás."));
        const QStringList log = m_boxes->takeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().startsWith(QStringLiteral("notice: ")), qPrintable(log.first()));

        QCOMPARE(rows(QStringLiteral("select * from tkonyvek order by cim"),
                      QStringLiteral("cim,kiadev,isbn,szerzosegikozles,kiadashelye,eto")),
                 before);
        QCOMPARE(rows(QStringLiteral("select t.targyszo from ttargyszavak t order by t.sorszam"),
                      QStringLiteral("targyszo")),
                 (QStringList{QStringLiteral("ifjúsági regény"), QStringLiteral("leánynevelés")}));
        // The copies are found through the title and not by the book's id, which the second
        // register gives out anew.
        QCOMPARE(rows(QStringLiteral("select p.leltariszam, p.jelzet, p.ar from tpeldany p join tkonyvek k on "
                                     "k.konyvazon = p.konyv where k.cim = 'Abigél' order by p.leltariszam"),
                      QStringLiteral("leltariszam,jelzet,ar")),
                 (QStringList{QStringLiteral("101|SZ 12|2500"), QStringLiteral("102|SZ 12|2500")}));
    }

    // A record that cannot be read is named in the preview by its place and its 001,
    // and the rest come in; titles the register has are skipped as the CSV import
    // skips them.
    void badRecordsAndOverlapsAreShownInThePreview_data() { testdb::addEngineRows(); }

    void badRecordsAndOverlapsAreShownInThePreview()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedCatalogue(*m_program);
        // Three records with three fates: the first agrees with a seeded title in title, author,
        // publisher and year, the second has an identifier but no title and so cannot be read, and
        // the third is new.
        marc::MarcRecord known;
        known.cim = QStringLiteral("Abigél");
        known.szerzok = {QStringLiteral("Szabó Magda")};
        known.kiado = QStringLiteral("Móra");
        known.kiadev = 1970;
        marc::MarcRecord untitled;
        untitled.azonosito = QStringLiteral("hu-77");
        marc::MarcRecord fresh;
        fresh.cim = QStringLiteral("Tündérlaki lányok");
        fresh.szerzok = {QStringLiteral("Szabó Magda")};
        fresh.kiadev = 1964;
        const QString path = m_folder.filePath(QStringLiteral("vegyes.mrc"));
        writeFile(path, marc::writeMarc({known, untitled, fresh}, marc::MarcFormat::Iso2709));

        const QStringList preview = importThroughMenu(path);
        QVERIFY(!preview.isEmpty());
        // The known title counts as readable, so the two are the first and the third record; it is
        // skipped only at the loading.
        QCOMPARE(preview.first(), QStringLiteral("MARC 21 rekordok: 2 olvasható, 1 hibás."));
        const marc::MarcReading reading = marc::readMarc(fileBytes(path));
        QCOMPARE(reading.bad.size(), std::size_t(1));
        // Places are counted from 1: the record without a title was written second.
        QCOMPARE(reading.bad.front().position, 2);
        // The sentence comes from the same function as the window's own, so the test holds its
        // place and indent and leaves the wording free.
        QVERIFY2(preview.contains(QStringLiteral("    ") + marc::badRecordSentence(reading.bad.front())),
                 qPrintable(preview.join(u'\n')));
        m_boxes->takeLog();
        // In the order of ids the new title stands last, and "Abigél" is there once, not twice.
        QCOMPARE(
            rows(QStringLiteral("select * from tkonyvek order by konyvazon"), QStringLiteral("cim")),
            (QStringList{QStringLiteral("Abigél"), QStringLiteral("Őszi űrlap"), QStringLiteral("Tündérlaki lányok")}));
    }

    // With no title listed there is nothing to save: told so, and no file is asked for.
    void savingAnEmptyListIsTold()
    {
        // The register is left unseeded and no search is made, so the right click falls on a grid
        // with no title in it.
        startOn(Engine::Sqlite);
        saveFromGrid();
        const QStringList log = m_boxes->takeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().startsWith(QStringLiteral("notice: A lista nem mutat könyvet")));
        QCOMPARE(m_files->log(), QStringList());
    }
};

QTEST_MAIN(MarcWindowsTest)
#include "tst_marcwindows.moc"
