// The copies' labels and the members' cards as printed into a PDF: each barcode read
// back at 300 dpi by zbarimg, as a reader at the desk reads it, and the labels placed
// where the label sheet's settings put them. On SQLite and on PostgreSQL.

#include "modalscript.h"
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "labels/labelprint.h"
#include "labels/labelwindow.h"
#include "labels/membercards.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/withdrawals.h"
#include "settings/labelsheet.h"
#include "settings/usersettings.h"
#include "settingswindow/settingswindow.h"
#include "ui/spinbox.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <optional>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// initTestCase() stores this name, and settingsMoveTheLabels() finds a label on the page by its
// first word, so a new name here needs the same change in the word looked up there.
const QString library = QStringLiteral("Helytörténeti Múzeum");

// Gives back what the program wrote to its standard output, or an empty string when it doesn't
// start, crashes or takes longer than 60 seconds. The exit code is not looked at, so a zbarimg
// that finds no barcode on a page just adds no codes.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every barcode zbarimg reads on the PDF's pages rendered at 300 dpi, sorted.
QStringList decodedCodes(const QString& pdf)
{
    QTemporaryDir pages;
    // -gray makes pdftoppm write one .pgm file for each page, which is the ending the loop below
    // lists; the folder goes with its files when the function returns.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf,
         pages.filePath(QStringLiteral("oldal"))});
    QStringList codes;
    // --raw leaves out the barcode type that zbarimg otherwise puts before each code, so a line is
    // the code alone, and the empty piece after the last newline is skipped.
    for (const QString& page : QDir(pages.path()).entryList({QStringLiteral("*.pgm")}, QDir::Files, QDir::Name))
        codes += run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), pages.filePath(page)})
                     .split(u'\n', Qt::SkipEmptyParts);
    // The order in which zbarimg finds the codes on a page doesn't matter to the tests. The sort
    // is by text, so "10" would come before "2", and expected lists must be written in that order.
    codes.sort();
    return codes;
}

// Where the first word of the text lies on the first page, in points from its top left.
QPointF wordPlace(const QString& pdf, const QString& word)
{
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Only the left and top edges and the word itself are captured. pdftotext puts each word in an
    // element of its own, so the text looked for must be one word without a space.
    static const QRegularExpression placed(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& match : placed.globalMatch(boxes)) {
        if (match.captured(3) == word)
            return {match.captured(1).toDouble(), match.captured(2).toDouble()};
    }
    // The pattern takes no minus sign, so a negative place can't come from the page and means that
    // the word was not found.
    return {-1, -1};
}

// Every copy of one call gets the same accession date and shelf mark. The QVERIFY ends only this
// helper when it fails: the test is marked as failed, but its caller runs on.
void addCopies(TestRegister& reg, std::int32_t book, int count, const QString& accession, const QString& shelfMark)
{
    const rules::NewCopies copies{
        book,
        count,
        std::nullopt,
        {shelfMark, rules::accessionDate(accession), rules::unknownCopySource(), std::nullopt, QString()}};
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), copies)));
}

// The click puts the focus in the box and Ctrl+A selects what it holds, so the first key typed
// replaces the old text instead of adding to it.
void retype(QWidget& box, const QString& text)
{
    user::clickInto(box);
    user::pressKey(box, Qt::Key_A, Qt::ControlModifier);
    user::type(box, text);
}

// Which of the label window's three radio buttons printLabels() clicks. The range and the day are
// fixed there, and the numbers handed over matter only to Chosen.
enum class Choice { Chosen, Range, Since };

} // namespace

// QTest carries the values of its data columns in QVariant, which needs these types declared, and
// the macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

class LabelsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    // Takes the PDFs of all the tests and is removed with the test object.
    QTemporaryDir m_files;

    // Copies 1 and 2 of "Az arany ember" come in 2026, 3 of "A fekete város" in 2025,
    // 4 of "R.U.R." in 2026, withdrawn since.
    void seed(TestRegister& reg)
    {
        reg.seed();
        // The order of these calls gives the copies their numbers, 1 to 4, which the tests expect
        // in the barcodes and the withdrawal below relies on. A copy added in between would shift
        // them.
        addCopies(reg, 1, 2, QStringLiteral("2026-03-01"), QStringLiteral("J 12"));
        addCopies(reg, 2, 1, QStringLiteral("2025-05-20"), QStringLiteral("M 3"));
        addCopies(reg, 3, 1, QStringLiteral("2026-04-02"), QStringLiteral("C 1"));
        // std::get throws if the rule refuses the list, so the seed can't go on without one.
        const auto list = std::get<rules::withdrawal::Created>(
            rules::newWithdrawalList(reg.database(), QDate(2026, 6, 1), QString()));
        // Copy 4 falls both in the range 2 to 9 and after the first day of 2026, so it would turn
        // up in both of those prints if withdrawn copies were not left out.
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(reg.database(), list.list, 4, QStringLiteral("elavult"))));
    }

    // The labels the window prints into a new PDF, as the choice and the first label
    // say; the PDF's path.
    QString printLabels(db::Database& database, Choice choice, std::vector<std::int32_t> chosen, int firstLabel = 1,
                        bool withUdc = false)
    {
        // Each print gets a name of its own, so settingsMoveTheLabels() can compare two PDFs, and
        // printOfSheetTooLargeIsRefused() can take a missing file as proof that nothing was
        // printed.
        const QString pdf = m_files.filePath(QStringLiteral("cimkek-%1.pdf").arg(++m_prints));
        // Must be told the path before the print button is clicked, and has to live until the
        // click has been dealt with.
        ScriptedExport files;
        files.printToPdf(pdf);
        labels::LabelWindow window(database, std::move(chosen));
        window.show();
        user::settle();
        switch (choice) {
        case Choice::Chosen:
            user::click(*window.kivalasztottRadio);
            break;
        case Choice::Range:
            user::click(*window.tartomanyRadio);
            // The range reaches past the last copy on purpose: the numbers 5 to 9 belong to no
            // copy and must simply give no label.
            retype(*window.elsoSzam, QStringLiteral("2"));
            retype(*window.utolsoSzam, QStringLiteral("9"));
            break;
        case Choice::Since:
            user::click(*window.datumRadio);
            window.datum->setDate(QDate(2026, 1, 1));
            break;
        }
        // Typed for every print, even for 1, so that the first label is the one the caller asked
        // for whatever the box held at first.
        retype(*window.kezdes, QString::number(firstLabel));
        // A click turns the box over rather than setting it, so this counts on the window opening
        // with it unticked.
        if (withUdc)
            user::click(*window.etoCheck);
        user::click(*window.nyomtatasButton);
        // The path comes back whether or not a file was written; the caller has to look.
        return pdf;
    }
    int m_prints = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // QSettings::setPath has no effect on QSettings objects that exist already, so both calls
        // come before the library's name is set and before any window opens.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        setLibraryName(library);
    }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }
    // Runs before every test function and every data row. It puts back the default sheet, since
    // settingsMoveTheLabels() and printOfSheetTooLargeIsRefused() leave theirs behind and other
    // tests count on 3 × 8 labels from the paper's corner.
    void init() { setLabelSheet({}); }

    // Each label's barcode reads back as its copy's number; a withdrawn copy gets none
    // from a range or a day.
    void labelsReadBackAsTheirNumbers_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QStringList>("codes");
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "chosen copy") << Choice::Chosen << QStringList{"3"};
            // The range 2 to 9 holds copies 2, 3 and 4, and 4 is withdrawn.
            dbtest::newEngineRow(engine, "range") << Choice::Range << QStringList{"2", "3"};
            // Copy 3 came in 2025, before the day asked for, and copy 4 is withdrawn, which leaves
            // 1 and 2.
            dbtest::newEngineRow(engine, "since a day") << Choice::Since << QStringList{"1", "2"};
        }
    }
    void labelsReadBackAsTheirNumbers()
    {
        QFETCH(Engine, engine);
        QFETCH(Choice, choice);
        QFETCH(QStringList, codes);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);
        // Stands before the printing so that a message box shown during it ends up in the log,
        // which must be empty at the end.
        ScriptedAnswerer boxes;

        // Copy 3 is handed over in every row. The row for the day expects only 1 and 2, which
        // shows that the handed numbers count only when their own radio button is on.
        const QString pdf = printLabels(reg.database(), choice, {3});

        QCOMPARE(decodedCodes(pdf), codes);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(library), qPrintable(text));
        // Copy 2 belongs to book 1, whose author, title and shelf mark are checked here; the row
        // that prints copy 3 alone has no label of that book.
        if (codes.contains(QStringLiteral("2"))) {
            QVERIFY2(text.contains(QStringLiteral("Jókai Mór: Az arany ember")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("J 12")), qPrintable(text));
        }
        QCOMPARE(boxes.log(), QStringList());
    }

    // A copy's provenance marks are on its label, under the library's name; a copy
    // of none has no such line, and each code still reads.
    void provenanceMarksOnTheLabel()
    {
        TestRegister reg(Engine::Sqlite);
        seed(reg);
        // The marks are added by the copy's key in the table, not by the number printed on its
        // label, so the key is looked up first.
        const int copy = reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=2")},
                                  {QStringLiteral("peldanyazon")})
                             .value(0)
                             .toInt();
        // The label shows a mark's last field where it has one and otherwise the field before it:
        // this mark is printed with its last field, and the next one, whose last field is empty,
        // with its third.
        QVERIFY(std::holds_alternative<rules::keeping::Added>(rules::addProvenance(
            reg.database(), copy,
            {0, QStringLiteral("ex libris"), QStringLiteral("Ex libris"), QStringLiteral("Teleki")})));
        QVERIFY(std::holds_alternative<rules::keeping::Added>(rules::addProvenance(
            reg.database(), copy, {0, QStringLiteral("bélyegző"), QStringLiteral("Kollégium"), QString()})));
        ScriptedAnswerer boxes;
        const QString pdf = printLabels(reg.database(), Choice::Range, {});
        QCOMPARE(decodedCodes(pdf), (QStringList{"2", "3"}));
        const QString text = pdfText(pdf, PdfLines::Flowing);
        // Copies 2 and 3 are both printed, and a count of exactly one shows that the line isn't
        // repeated on the label of copy 3, which has no marks.
        QCOMPARE(text.count(QStringLiteral("ex libris: Teleki; bélyegző: Kollégium")), 1);
        QCOMPARE(boxes.log(), QStringList());
    }

    // The UDC notation goes beside the shelf mark when asked for, and the code still
    // reads; unasked, the label is as before.
    void labelCarriesTheUdcNotation_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<bool>("withUdc");
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "asked") << true;
            dbtest::newEngineRow(engine, "not asked") << false;
        }
    }
    void labelCarriesTheUdcNotation()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, withUdc);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seed(reg);
        // Copy 3, the one printed below, is the copy of book 2.
        reg.execute({QStringLiteral("update tkonyvek set eto=:eto where konyvazon=2")},
                    {{"eto", QStringLiteral("894.511-31")}});
        ScriptedAnswerer boxes;
        const QString pdf = printLabels(reg.database(), Choice::Chosen, {3}, 1, withUdc);
        QCOMPARE(decodedCodes(pdf), QStringList{"3"});
        const QString text = pdfText(pdf);
        // One comparison serves both rows: the notation must be there when asked for and must be
        // missing when not.
        QVERIFY2(text.contains(QStringLiteral("894.511-31")) == withUdc, qPrintable(text));
        QCOMPARE(boxes.log(), QStringList());
    }

    // A title too long for its label is cut to fit, and the code still reads.
    void longTitleIsCut()
    {
        TestRegister reg(Engine::Sqlite);
        seed(reg);
        // Twenty times eleven characters make a title of 220. It goes to book 2, whose copy 3 is
        // printed.
        reg.execute({QStringLiteral("update tkonyvek set cim=:cim where konyvazon=2")},
                    {{"cim", QStringLiteral("Hosszú cím ").repeated(20)}});
        ScriptedAnswerer boxes;
        const QString pdf = printLabels(reg.database(), Choice::Chosen, {3});
        QCOMPARE(decodedCodes(pdf), QStringList{"3"});
        // The ellipsis is the sign of the cut; neither the seeded texts nor the new title has one.
        QVERIFY(pdfText(pdf).contains(QStringLiteral("…")));
    }

    // The sheet's settings, kept in the settings window, and the first label chosen
    // move the labels on the paper.
    void settingsMoveTheLabels_data()
    {
        // The eight settings are columns, rows, label width, label height, top margin, left
        // margin, gap between columns and gap between rows, in the order of the boxes in the
        // test's edits array. The move is in millimetres from the first label of the default
        // sheet, which starts at the paper's corner.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("firstLabel");
        QTest::addColumn<QPointF>("moved");
        // The top margin of 30 comes before the left one of 20 in the settings, but the move has x
        // first, hence (20, 30).
        QTest::newRow("margins") << QStringList{"2", "7", "70", "37", "30", "20", "0", "0"} << 1 << QPointF(20, 30);
        // With three columns the fifth label is the second one in the second row: one width of 70
        // to the right and one height of 37 down.
        QTest::newRow("fifth label") << QStringList{"3", "8", "70", "37", "0", "0", "0", "0"} << 5 << QPointF(70, 37);
        // With two columns the fourth label is the second one in the second row, so it lies past
        // one margin, one label and one gap each way: 98 mm across and 49 mm down.
        QTest::newRow("gaps and size") << QStringList{"2", "6", "90", "40", "5", "5", "3", "4"} << 4
                                       << QPointF(5 + 90 + 3, 5 + 40 + 4);
    }
    void settingsMoveTheLabels()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, firstLabel);
        QFETCH(QPointF, moved);
        TestRegister reg(Engine::Sqlite);
        seed(reg);
        ScriptedAnswerer boxes;
        // Measured on the default sheet that init() set, so it has to come before the settings
        // window changes the sheet.
        const QPointF before =
            wordPlace(printLabels(reg.database(), Choice::Chosen, {3}), QStringLiteral("Helytörténeti"));

        // showSettings() doesn't return until its window is closed, so the script that fills the
        // window must be in place before the call.
        ModalScript window([&settings](QWidget& modal) {
            auto* shown = dynamic_cast<SettingsWindow*>(&modal);
            QVERIFY(shown);
            // The order of the boxes is the order of the data rows' settings; the loop pairs them
            // by index alone.
            const std::array edits{shown->cimkeoszlop, shown->cimkesor, shown->cimkeszel,      shown->cimkemag,
                                   shown->cimkefelso,  shown->cimkebal, shown->cimkeoszlopkoz, shown->cimkesorkoz};
            for (std::size_t edit = 0; edit < edits.size(); ++edit)
                retype(*edits[edit], settings[int(edit)]);
            user::click(*shown->okButton);
        });
        QVERIFY(showSettings());
        const QPointF after =
            wordPlace(printLabels(reg.database(), Choice::Chosen, {3}, firstLabel), QStringLiteral("Helytörténeti"));

        // A point is 1/72 inch and an inch 25.4 mm, so a move of 70 mm is about 198.4 points. The
        // half point allowed below is less than 0.2 mm.
        constexpr qreal pointsPerMillimetre = 72 / 25.4;
        // Rules out the (-1, -1) of a word not found, which must not enter the differences below
        // as a place.
        QVERIFY(before.x() >= 0 && after.x() >= 0);
        QVERIFY2(qAbs(after.x() - before.x() - moved.x() * pointsPerMillimetre) < 0.5,
                 qPrintable(QStringLiteral("%1 → %2").arg(before.x()).arg(after.x())));
        QVERIFY2(qAbs(after.y() - before.y() - moved.y() * pointsPerMillimetre) < 0.5,
                 qPrintable(QStringLiteral("%1 → %2").arg(before.y()).arg(after.y())));
        QCOMPARE(boxes.log(), QStringList());
    }

    // A sheet whose labels, margins and gaps overflow A4 is refused by the settings
    // window, naming the overflow, and keeps the sheet that was set.
    void sheetTooLargeIsRefused_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("told");
        QTest::newRow("three columns of 100 mm")
            << QStringList{"3", "8", "100", "37", "0", "0", "0", "0"}
            << QStringLiteral(
                   "Az ív szélességében nem férnek el a címkék: 0 mm bal margó, 3 × 100 mm címke és 2 × 0 mm "
                   "köz együtt 300 mm, 90 mm-rel több az ív 210 mm-énél.");
        // Both directions overflow, and one notice tells of both, width first: 10 × 210 − 210 =
        // 1890 mm and 30 × 297 − 297 = 8613 mm.
        QTest::newRow("10 × 30 labels of the sheet's size")
            << QStringList{"10", "30", "210", "297", "0", "0", "0", "0"}
            << QStringLiteral(
                   "Az ív szélességében nem férnek el a címkék: 0 mm bal margó, 10 × 210 mm címke és 9 × 0 mm "
                   "köz együtt 2100 mm, 1890 mm-rel több az ív 210 mm-énél. Az ív magasságában nem férnek el "
                   "a címkék: 0 mm felső margó, 30 × 297 mm címke és 29 × 0 mm köz együtt 8910 mm, 8613 mm-rel "
                   "több az ív 297 mm-énél.");
        // Eight labels of 37 mm take 296 of the 297 mm, so a top margin of 1 would still fit and 2
        // is the first that doesn't.
        QTest::newRow("a margin one millimetre too many")
            << QStringList{"3", "8", "70", "37", "2", "0", "0", "0"}
            << QStringLiteral(
                   "Az ív magasságában nem férnek el a címkék: 2 mm felső margó, 8 × 37 mm címke és 7 × 0 mm "
                   "köz együtt 298 mm, 1 mm-rel több az ív 297 mm-énél.");
        // Two columns have one gap between them, so 200 + 11 mm is one millimetre over the width;
        // a gap of 10 would just fit.
        QTest::newRow("gaps too many")
            << QStringList{"2", "7", "100", "37", "0", "0", "11", "0"}
            << QStringLiteral(
                   "Az ív szélességében nem férnek el a címkék: 0 mm bal margó, 2 × 100 mm címke és 1 × 11 mm "
                   "köz együtt 211 mm, 1 mm-rel több az ív 210 mm-énél.");
    }
    void sheetTooLargeIsRefused()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, told);
        ScriptedAnswerer boxes;
        ModalScript window([&settings](QWidget& modal) {
            auto* shown = dynamic_cast<SettingsWindow*>(&modal);
            QVERIFY(shown);
            const std::array edits{shown->cimkeoszlop, shown->cimkesor, shown->cimkeszel,      shown->cimkemag,
                                   shown->cimkefelso,  shown->cimkebal, shown->cimkeoszlopkoz, shown->cimkesorkoz};
            for (std::size_t edit = 0; edit < edits.size(); ++edit)
                retype(*edits[edit], settings[int(edit)]);
            user::click(*shown->okButton);
            // A refused OK leaves the window open with what was typed; Cancel then closes it, and
            // showSettings() returns false.
            QVERIFY(shown->isVisible());
            user::click(*shown->megsemButton);
        });
        QVERIFY(!showSettings());
        QCOMPARE(boxes.log(), QStringList{QStringLiteral("notice: ") + told});
        const LabelSheet kept = labelSheet();
        const LabelSheet usual;
        // The sheet in force is the default one that init() set. Each data row changes at least
        // one of these five fields, such as the label width of 100 or the top margin of 2, so a
        // refused sheet that was kept all the same would show.
        QCOMPARE(std::tie(kept.columns, kept.rows, kept.labelWidth, kept.labelHeight, kept.topMargin),
                 std::tie(usual.columns, usual.rows, usual.labelWidth, usual.labelHeight, usual.topMargin));
    }

    // A sheet kept before its fit was checked prints nothing, and says why.
    void printOfSheetTooLargeIsRefused()
    {
        TestRegister reg(Engine::Sqlite);
        seed(reg);
        // Sets the sheet directly, past the check the settings window makes, so that the printing
        // itself has to refuse it.
        setLabelSheet({3, 8, 100, 37, 0, 0, 0, 0});
        ScriptedAnswerer boxes;
        const QString pdf = printLabels(reg.database(), Choice::Chosen, {3});
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(
            boxes.log(),
            QStringList{QStringLiteral("notice: Az ív szélességében nem férnek el a címkék: 0 mm bal margó, 3 × 100 mm "
                                       "címke és 2 × 0 mm köz együtt 300 mm, 90 mm-rel több az ív 210 mm-énél. "
                                       "Javítsa a címkeívet a Beállításokban.")});
    }

    // Labels past the sheet's last one go on to a new sheet, from its first label.
    void labelsGoOnToTheNextSheet()
    {
        const LabelSheet sheet;
        // Labels are numbered from 1 and the default sheet has 3 × 8 = 24. Number 24 is in the
        // third column and eighth row: 2 × 70 = 140 and 7 × 37 = 259.
        QCOMPARE(labels::labelBounds(sheet, 24), QRectF(140, 259, 70, 37));
        QCOMPARE(labels::labelBounds(sheet, 25), QRectF(0, 0, 70, 37));
    }

    // Every member's card, or the one chosen, reads back as "T" and the member's id.
    void cardsReadBackAsMembersCodes_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<std::optional<std::int32_t>>("member");
        QTest::addColumn<QStringList>("codes");
        for (const Engine engine : dbtest::engines()) {
            // An empty optional asks for the cards of all members; the seed has members 1 and 2.
            dbtest::newEngineRow(engine, "every member") << std::optional<std::int32_t>() << QStringList{"T1", "T2"};
            dbtest::newEngineRow(engine, "one member") << std::optional<std::int32_t>(2) << QStringList{"T2"};
        }
    }
    void cardsReadBackAsMembersCodes()
    {
        QFETCH(Engine, engine);
        QFETCH(std::optional<std::int32_t>, member);
        QFETCH(QStringList, codes);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        ScriptedAnswerer boxes;
        // All rows print to this one path, and since neighbouring rows expect different codes, a
        // row can't pass by reading the file of the row before it.
        const QString pdf = m_files.filePath(QStringLiteral("olvasojegyek.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);

        labels::printCardsOfMembers(nullptr, reg.database(), member);

        QCOMPARE(decodedCodes(pdf), codes);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(library) && text.contains(QStringLiteral("Tóth Béla")), qPrintable(text));
        // Member 1 may appear only when no single member was asked for; member 2, checked above,
        // is on the cards in both cases.
        QCOMPARE(text.contains(QStringLiteral("Kiss Anna")), !member);
        QCOMPARE(boxes.log(), QStringList());
    }
};

QTEST_MAIN(LabelsTest)
#include "tst_labels.moc"
