// "Súgó": the manual is docs/kezikonyv.md with its pictures, built in, and its window
// closes by Escape; the about window names the version, the register and its engine's
// version, on both engines, and still shows when the register cannot be reached. The
// README keeps the two commands a newcomer starts with, and every link of the
// documents leads to a file of the sources.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "help/aboutwindow.h"
#include "help/manualwindow.h"
#include "mainwindow/tform1.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// A file of the sources the program was built from.
QString sourceFile(const QString& path)
{
    // The folder macro is a string literal, joined to the slash at compile time, so the path does
    // not depend on the working directory.
    QFile file(QStringLiteral(VENDIRA_SOURCE_DIR "/") + path);
    // Ends the whole run, as no caller could go on with an empty text.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// The names of the pictures the document shows, in order.
QStringList pictureNames(const QTextDocument& document)
{
    QStringList names;
    // A picture has no block of its own: it is a fragment of a text block whose character format
    // is an image format. A picture shown twice is listed twice.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                names << fragment.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}

} // namespace

// Opens the help windows by the keys of the main window's menu and compares what they show with
// the sources, the aliases and the engine in use; two further tests read only the documents. There
// is no init(): each test that needs the program builds the answerer first, then the fixture,
// since the engine or the aliases differ from test to test. inHelpWindow() is the common path, and
// it runs a test's checks while the modal window is open.
class HelpWindowsTest : public QObject {
    Q_OBJECT

private:
    // Declared before the program so that it is destroyed after it, the same order that cleanup()
    // follows.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    // Sets up a script for the next modal window, then presses the menu key and the entry key. The
    // action runs while the window is open, and the window is closed after it. A failed check in
    // the action leaves only the action, so the window still closes.
    void inHelpWindow(Qt::Key entry, const std::function<void(QWidget&)>& action)
    {
        ModalScript script([&action](QWidget& modal) {
            action(modal);
            modal.close();
        });
        user::pressEntryKey(user::pressMenuBarKey(form(), Qt::Key_S), entry);
        QVERIFY(script.ran());
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The program goes first, so the answerer is still there for a box raised while it ends.
        m_program.reset();
        m_boxes.reset();
    }

    void manualIsTheHungarianManualWithItsPictures()
    {
        m_boxes.emplace();
        m_program.emplace();
        m_program->start();
        const QString source = sourceFile(QStringLiteral("docs/kezikonyv.md"));
        // The built-in text must equal the file in full, so a manual edited without a rebuild
        // fails here.
        QCOMPARE(manualText(), source);

        inHelpWindow(Qt::Key_K, [&source](QWidget& modal) {
            // The cast to a reference throws if the keys opened some other window.
            auto& window = dynamic_cast<ManualWindow&>(modal);
            QCOMPARE(window.windowTitle(), QStringLiteral("Kézikönyv"));
            const QString shown = window.szoveg->toPlainText();
            QVERIFY(shown.contains(QStringLiteral("Könyv kölcsönzése vonalkóddal")));
            QVERIFY(shown.contains(QStringLiteral("Állományellenőrzés (leltár)")));
            // Read as Markdown: no heading mark or table rule is left in the text.
            QVERIFY(!shown.contains(QStringLiteral("## ")));
            QVERIFY(!shown.contains(QStringLiteral("|---|")));
            const QStringList pictures = pictureNames(*window.szoveg->document());
            // Each picture link in the source must have become a picture in the document: three
            // links to the screenshots folder call for three names.
            QCOMPARE(pictures.size(), source.count(QStringLiteral("](screenshots/")));
            for (const QString& picture : pictures) {
                // The resource may be held as an image or as a pixmap, so one of the two being
                // filled is enough.
                const QVariant image = window.szoveg->document()->resource(QTextDocument::ImageResource, QUrl(picture));
                QVERIFY2(!qvariant_cast<QImage>(image).isNull() || !qvariant_cast<QPixmap>(image).isNull(),
                         qPrintable(picture));
            }
        });
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void readmeGivesTheTwoCommandsAndCiRunsTheTestOne()
    {
        const QString readme = sourceFile(QStringLiteral("README.md"));
        // The leading line break demands that the command starts its line, ready to be copied;
        // mention of it within a sentence does not count.
        QVERIFY(readme.contains(QStringLiteral("\nbash scripts/run.sh ")));
        QVERIFY(readme.contains(QStringLiteral("\nbash scripts/test.sh ")));
        // A line break on both sides means that the command stands alone on its line. Through
        // exec, the result of the script becomes the result of the run.
        QVERIFY(sourceFile(QStringLiteral(".ci/run")).contains(QStringLiteral("\nexec bash scripts/test.sh\n")));
    }

    void documentsLinkToFilesThatExist_data()
    {
        QTest::addColumn<QString>("document");
        for (const char* document :
             {"README.md", "docs/kezikonyv.md", "docs/administrator.md", "docs/development.md", "docs/performance.md"})
            QTest::newRow(document) << QString::fromLatin1(document);
    }

    void documentsLinkToFilesThatExist()
    {
        QFETCH(QString, document);
        const QString text = sourceFile(document);
        // Links count from the document's own folder: screenshots/a.png in docs/kezikonyv.md means
        // docs/screenshots/a.png.
        const QDir folder = QFileInfo(QStringLiteral(VENDIRA_SOURCE_DIR "/") + document).dir();
        // The first group stops at a bracket, a hash or a colon. So administrator.md#backup gives
        // administrator.md, while a web address, with its colon, and a bare #heading do not match
        // and are not checked.
        static const QRegularExpression link(QStringLiteral("\\]\\(([^)#:]+)(#[^)]*)?\\)"));
        // Collects the missing targets, so that one run names them all and not just the first.
        QStringList missing;
        for (auto found = link.globalMatch(text); found.hasNext();) {
            const QString target = found.next().captured(1);
            if (!QFileInfo::exists(folder.filePath(target)))
                missing.append(target);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void aboutNamesVersionRegisterAndEngine_data() { testdb::addEngineRows(); }

    void aboutNamesVersionRegisterAndEngine()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        QStringList lines;
        inHelpWindow(Qt::Key_N, [&lines](QWidget& modal) {
            // The text is copied out here because the window is closed before the helper returns.
            lines = dynamic_cast<AboutWindow&>(modal).adatokLabel->text().split(u'\n');
        });
        // Guards the indexing below: with fewer lines the test ends here.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Változat: " VENDIRA_VERSION));
        if (engine == Engine::Sqlite) {
            QCOMPARE(lines[1], QStringLiteral("Nyilvántartás: ") + m_program->aliases().path("vendira.sqlite"));
            QVERIFY2(lines[2].startsWith(QStringLiteral("Adatbázismotor: SQLite 3.")), qPrintable(lines[2]));
        } else {
            QVERIFY2(
                lines[1].startsWith(QStringLiteral("Nyilvántartás: PostgreSQL-kiszolgáló: ") + testdb::postgresHost())
                    && lines[1].contains(QStringLiteral(", adatbázis: ")),
                qPrintable(lines[1]));
            // Only the first digit is fixed, so versions 10 to 19 pass.
            QVERIFY2(lines[2].startsWith(QStringLiteral("Adatbázismotor: PostgreSQL 1")), qPrintable(lines[2]));
        }
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void aboutShowsWhenTheRegisterCannotBeReached()
    {
        m_boxes.emplace();
        m_program.emplace();
        // A port where nothing listens.
        m_program->aliases().writeAliases(
            QStringLiteral("[_vendira]\ndriver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=vendira\n"));
        m_program->start();
        QStringList lines;
        inHelpWindow(Qt::Key_N, [&lines](QWidget& modal) {
            lines = dynamic_cast<AboutWindow&>(modal).adatokLabel->text().split(u'\n');
        });
        // value() gives an empty text for a missing line, so a short answer fails the comparison
        // and does not index past the end.
        QCOMPARE(lines.value(1),
                 QStringLiteral("Nyilvántartás: PostgreSQL-kiszolgáló: 127.0.0.1:1, adatbázis: vendira"));
        // The text after the bracket is left open; only the fixed part before it is compared.
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("Adatbázismotor: nem érhető el (")),
                 qPrintable(lines.value(2)));
        // The failed connection is told in the window itself and must raise no error box.
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

QTEST_MAIN(HelpWindowsTest)
#include "tst_helpwindows.moc"
