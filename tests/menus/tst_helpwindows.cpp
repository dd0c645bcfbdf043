// "Súgó": the manual is the README's part for the librarian with its pictures, built
// in; the about window names the version, the register and its engine's version, on
// both engines, and still shows when the register cannot be reached.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "help/aboutwindow.h"
#include "help/manualwindow.h"
#include "mainwindow/tform1.h"
#include "ui/widgets.h"

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// The README of the sources the program was built from.
QString readme()
{
    // The directory macro is joined to the path at compile time, so the build has to define it as
    // a string literal.
    QFile file(QStringLiteral(VENDIRA_SOURCE_DIR "/README.md"));
    // A helper that returns a value cannot use QVERIFY, which returns nothing, so an unreadable
    // README ends the whole run.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the README");
    return QString::fromUtf8(file.readAll());
}

// The names of the pictures the document shows, in order.
QStringList pictureNames(const QTextDocument& document)
{
    // Collected in reading order and with repeats kept, because the manual test compares the size
    // of this list with a count of links.
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A picture is a fragment of its block whose character format is an image format, and that
        // format carries the name the document looks the picture up by.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                names << fragment.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}

} // namespace

// Each test builds its own fixtures instead of sharing an init(), because the engine and the
// register's address have to be settled before the program starts.
class HelpWindowsTest : public QObject {
    Q_OBJECT

private:
    // Built before the program and dropped after it, so that a box raised while starting or
    // closing still finds its answerer.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    // Opens an entry of the "Súgó" menu and runs the action on the window that comes up. The
    // script is set before the keys are pressed, since a modal window may hold up the key press
    // until it closes. A failed check inside the action returns from the action alone, so the
    // window is still closed. The QVERIFY here likewise leaves just this helper, and callers must
    // check what they collected.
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

    // Qt Test runs this after each test and each data row, failed ones too.
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void manualIsTheLibrariansPartWithItsPictures()
    {
        m_boxes.emplace();
        m_program.emplace();
        m_program->start();
        const QString source = readme();
        const qsizetype start = source.indexOf(QStringLiteral("# For the librarian\n"));
        const qsizetype end = source.indexOf(QStringLiteral("\n## For the administrator"));
        // indexOf gives -1 for a missing heading, and both cases are caught here before mid() cuts
        // the text.
        QVERIFY(start >= 0 && end > start);
        QCOMPARE(manualText().trimmed(), source.mid(start, end - start).trimmed());

        inHelpWindow(Qt::Key_K, [&source](QWidget& modal) {
            auto& window = dynamic_cast<ManualWindow&>(modal);
            QCOMPARE(window.windowTitle(), QStringLiteral("Kézikönyv"));
            const QString shown = window.szoveg->toPlainText();
            QVERIFY(shown.contains(QStringLiteral("What the program does")));
            QVERIFY(shown.contains(QStringLiteral("Lejárt kölcsönzések")));
            QVERIFY(!shown.contains(QStringLiteral("For the administrator")));
            // Read as Markdown: no heading mark or table rule is left in the text.
            QVERIFY(!shown.contains(QStringLiteral("## ")));
            QVERIFY(!shown.contains(QStringLiteral("|---|")));
            const QStringList pictures = pictureNames(*window.szoveg->document());
            // The expected number is that of Markdown links into docs/screenshots, so a picture
            // linked from another folder would upset the equality.
            QCOMPARE(pictures.size(), source.left(source.indexOf(QStringLiteral("\n## For the administrator")))
                                          .count(QStringLiteral("](docs/screenshots/")));
            for (const QString& picture : pictures) {
                // The resource may be held as an image or as a pixmap. The cast to the wrong one
                // gives a null object, so one of the two being filled is enough.
                const QVariant image =
                    window.szoveg->document()->resource(QTextDocument::ImageResource, QUrl(picture));
                QVERIFY2(!qvariant_cast<QImage>(image).isNull() || !qvariant_cast<QPixmap>(image).isNull(),
                         qPrintable(picture));
            }
        });
        QCOMPARE(m_boxes->log(), QStringList());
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
            lines = dynamic_cast<AboutWindow&>(modal).adatokLabel->text().split(u'\n');
        });
        // Guards the indexing below: had no window opened, the list would be empty and the test
        // would stop here.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Változat: " VENDIRA_VERSION));
        if (engine == Engine::Sqlite) {
            QCOMPARE(lines[1], QStringLiteral("Nyilvántartás: ") + m_program->aliases().path("vendira.sqlite"));
            QVERIFY2(lines[2].startsWith(QStringLiteral("Adatbázismotor: SQLite 3.")), qPrintable(lines[2]));
        } else {
            QVERIFY2(lines[1].startsWith(QStringLiteral("Nyilvántartás: PostgreSQL-kiszolgáló: ") + testdb::postgresHost())
                         && lines[1].contains(QStringLiteral(", adatbázis: ")),
                     qPrintable(lines[1]));
            // Matches the two-digit major versions from 10 to 19.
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
        // value() gives an empty string for a missing line, so a short text fails the comparison
        // instead of reading past the end.
        QCOMPARE(lines.value(1), QStringLiteral("Nyilvántartás: PostgreSQL-kiszolgáló: 127.0.0.1:1, adatbázis: vendira"));
        // The reason after the bracket is left out of the comparison.
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("Adatbázismotor: nem érhető el (")), qPrintable(lines.value(2)));
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

QTEST_MAIN(HelpWindowsTest)
#include "tst_helpwindows.moc"
