/*
 * Checks the list of museum-grade copies: what it shows, what it saves as CSV, what it prints, and
 * how it behaves when empty or resized. The copies are made and marked through the rules layer
 * before the window opens. The same rows are then followed from the grid into the saved file and
 * the printed pages. Save and print targets are scripted in advance and point into a temporary
 * folder.
 */
#include "pdftext.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/copystate.h"
#include "rules/exhibitionloans.h"
#include "stock/museumdocumentswindow.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Marks one copy as museum-grade. The present keeping data is read first and written back with
// three fields changed, so the remaining fields keep their values.
void markMuseumGrade(TestRegister& reg, int number, const QString& ground)
{
    // The keeping rules want the copy's key, not its inventory number, so the key is looked up. A
    // number that no copy has would give an empty result and so the key 0; the copies must be
    // added before this is called.
    const int copy = reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=:szam")},
                              {QStringLiteral("peldanyazon")}, {{"szam", number}})
                         .value(0)
                         .toInt();
    rules::CopyKeeping keeping = rules::copyKeeping(reg.database(), copy);
    keeping.museumGround = ground;
    keeping.use = rules::readingRoomUse;
    keeping.condition = QStringLiteral("jó");
    // A failure here returns from this helper only: the test is marked as failed, but its next
    // lines still run.
    QVERIFY(std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(reg.database(), copy, keeping)));
}

} // namespace

class MuseumDocumentsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Keeps the standard paths of the tests apart from those of the person running them.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Copies 1–3 of "Az arany ember" (1872 in the seed, set to 1790 here), 1 and 3
    // museum-grade, 3 out on an exhibition: the window lists those two with where they
    // are, saves them as CSV and prints them.
    void listsSavesAndPrintsTheMuseumGradeCopies_data() { dbtest::addEngineRows(); }

    void listsSavesAndPrintsTheMuseumGradeCopies()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Numbers 1 to 3. Copy 2 is never marked, and its absence from the list shows that the
        // window filters.
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 3, std::nullopt, {}})));
        // Year and place are columns of the list, so both are set to known values before the
        // window reads them.
        reg.execute({QStringLiteral("update tkonyvek set kiadev=1790,kiadashelye='Pozsony' where konyvazon=1")});
        markMuseumGrade(reg, 1, QStringLiteral("1851 előtti magyar nyomtatvány"));
        markMuseumGrade(reg, 3, QStringLiteral("kötése miatt"));
        // Out from 1 February to 1 May; the window's date, 1 March, falls between the two.
        const auto opened = rules::openExhibitionLoan(reg.database(),
                                                      {QStringLiteral("Ferenczy Múzeum"),
                                                       QStringLiteral("Régi könyvek"),
                                                       {},
                                                       QDate(2027, 2, 1),
                                                       QDate(2027, 5, 1)});
        QVERIFY(std::holds_alternative<rules::exhibition::Added>(rules::addExhibitionCopy(
            reg.database(), {std::get<rules::exhibition::Opened>(opened).loan, 3, 50000, QStringLiteral("jó")})));
        QTemporaryDir folder;
        const QString csv = folder.filePath(QStringLiteral("muzealis.csv"));
        const QString pdf = folder.filePath(QStringLiteral("muzealis.pdf"));
        // One save and one print are answered in advance; the check at the end of the test shows
        // that both were used.
        ScriptedExport files;
        files.saveTo(csv);
        files.printToPdf(pdf);

        stock::MuseumDocumentsWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        // The cells both rows share: title, author, year, place and an empty shelf mark, which is
        // why two bars stand at the end.
        const QString book = QStringLiteral("Az arany ember|Jókai Mór|1790|Pozsony||");
        // The rows differ in their ground and in where the copy is: copy 1 is on the shelf, copy 3
        // is named with the institution that has it.
        QCOMPARE(gridRows(*window.dokumentumok),
                 (QStringList{"1|" + book + "1851 előtti magyar nyomtatvány|helyben használható|jó|polcon|0",
                              "3|" + book + "kötése miatt|helyben használható|jó|kiállításon: Ferenczy Múzeum|0"}));
        QCOMPARE(window.osszesenLabel->text(), QStringLiteral("Összesen: 2 muzeális dokumentum"));

        user::click(*window.csvButton);
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is read as UTF-8, so accented letters written in another encoding would fail
        // the comparisons below.
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY2(text.contains(QStringLiteral("Leltári szám;Cím;Szerző;Év;Hely;Jelzet;Muzeális;Használat;Állapot;"
                                              "Hol van;Bejegyzés")),
                 qPrintable(text));
        // The row seen in the grid, with semicolons for bars: the empty shelf mark shows as two
        // semicolons side by side after the place.
        QVERIFY2(text.contains(QStringLiteral("3;Az arany ember;Jókai Mór;1790;Pozsony;;kötése miatt;"
                                              "helyben használható;jó;kiállításon: Ferenczy Múzeum;0")),
                 qPrintable(text));

        user::click(*window.nyomtatButton);
        const QString printed = pdfText(pdf, PdfLines::Flowing);
        QVERIFY2(printed.contains(QStringLiteral("Muzeális dokumentumok")), qPrintable(printed));
        // The narrow columns wrap their texts between words.
        QVERIFY2(printed.simplified().contains(QStringLiteral("kötése miatt")), qPrintable(printed));
        // Only the first word of the institution's name is looked for, as the name may be broken
        // between two lines.
        QVERIFY2(printed.contains(QStringLiteral("Ferenczy")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("összesen 2 példány")), qPrintable(printed));
        // An answer left over would mean that the save or the print never asked for its file.
        QCOMPARE(files.unusedAnswers(), 0);
    }

    // A register of no museum-grade copy lists none, and offers nothing to save.
    void anEmptyListOffersNothing()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        stock::MuseumDocumentsWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        // An empty list still has one blank row: eleven empty cells, hence ten bars.
        QCOMPARE(gridRows(*window.dokumentumok), QStringList{"||||||||||"});
        // Saving and printing are both closed off, so neither can produce an empty document.
        QVERIFY(!window.csvButton->isEnabled());
        QVERIFY(!window.nyomtatButton->isEnabled());
    }

    // The window grows with its frame, and its list with it.
    void growsWithItsFrame()
    {
        TestRegister reg(Engine::Sqlite);
        stock::MuseumDocumentsWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        const QSize before = window.dokumentumok->size();
        window.resize(window.size() + QSize(200, 100));
        user::settle();
        // The list takes the whole growth in both directions, 200 in width and 100 in height, so
        // exact sizes can be asked.
        QCOMPARE(window.dokumentumok->width(), before.width() + 200);
        QCOMPARE(window.dokumentumok->height(), before.height() + 100);
    }
};

// Each of these test sources is a program of its own, with its own main() from this macro.
QTEST_MAIN(MuseumDocumentsWindowTest)
#include "tst_museumdocumentswindow.moc"
