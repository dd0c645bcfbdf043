/*
 * Checks the program's message boxes, its title, the guard that turns exceptions into error
 * messages, and the design font. The boxes are tested in three ways: built and inspected without
 * being shown, shown for real and answered by a ModalScript, or replaced by a ScriptedAnswerer
 * that logs each message. A script or answerer has to exist before the call that asks, because a
 * real question does not return until it is answered.
 */
#include "core/failure.h"
#include "modalscript.h"
#include "scriptedanswerer.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/guard.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// Sorted, because the order of a message box's buttons follows the platform's style. The texts
// keep their "&" shortcut marks, so "&No" comes before "&Yes".
QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts.append(button->text());
    texts.sort();
    return texts;
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void title_data();
    void title();
    void errorText_data();
    void errorText();
    void errorBox();
    void questionBox();
    void noticeBox();
    void realQuestionIsAnswered_data();
    void realQuestionIsAnswered();
    void guardShowsFailure_data();
    void guardShowsFailure();
    void answererScopeRestoresPrevious();
    void designFontHasStandIn();
};

// The name is cut at its first dot, and all letters but the first are lowered: "VENDIRA.EXE" gives
// "Vendira". The first letter is kept as it is and not raised, so "nYilvanTARTO" starts with a
// small n.
void DialogsTest::title_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "vendira"
                           << "vendira";
    QTest::newRow("first letter kept, rest lowered") << "VENDIRA.EXE"
                                                     << "Vendira";
    QTest::newRow("cut at the first dot") << "Project1.old.exe"
                                          << "Project1";
    QTest::newRow("mixed case") << "nYilvanTARTO"
                                << "nyilvantarto";
    QTest::newRow("nothing before the dot") << ".hidden"
                                            << "";
}

void DialogsTest::title()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(ui::Application::titleFor(programFile), title);
}

// A full stop is added when the last character's code is above that of the full stop itself, not
// only after letters. So "/" and "?" get one, while "!", ")", "'" and "-", which lie below it, do
// not. An empty message stays empty.
void DialogsTest::errorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Integer overflow"
                            << "Integer overflow.";
    QTest::newRow("accented letter") << "Nincs kiválasztott könyv"
                                     << "Nincs kiválasztott könyv.";
    QTest::newRow("digit") << "List index out of bounds 3"
                           << "List index out of bounds 3.";
    QTest::newRow("question mark") << "Biztos?"
                                   << "Biztos?.";
    QTest::newRow("colon") << "Hiba:"
                           << "Hiba:.";
    QTest::newRow("slash, just above the dot") << "a/"
                                               << "a/.";
    QTest::newRow("full stop") << "Kész."
                               << "Kész.";
    QTest::newRow("exclamation mark") << "Hiba!"
                                      << "Hiba!";
    QTest::newRow("closing parenthesis") << "List index out of bounds (-1)"
                                         << "List index out of bounds (-1)";
    QTest::newRow("apostrophe") << "No value for parameter 'mezo'"
                                << "No value for parameter 'mezo'";
    QTest::newRow("hyphen, just below the dot") << "a-"
                                                << "a-";
    QTest::newRow("empty") << ""
                           << "";
}

void DialogsTest::errorText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ui::errorText(message), shown);
    // The box must show the completed text, so the caller passes the message without adding the
    // stop itself.
    QCOMPARE(ui::makeErrorBox(message)->text(), shown);
}

void DialogsTest::errorBox()
{
    const auto box = ui::makeErrorBox(QStringLiteral("Invalid variant type conversion"));
    // The title comes from the name of the running test program, so renaming the test changes the
    // expected value here and in noticeBox.
    QCOMPARE(box->windowTitle(), QStringLiteral("tst_dialogs"));
    QCOMPARE(ui::Application::title(), QStringLiteral("tst_dialogs"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(buttonTexts(*box), QStringList{"OK"});
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

void DialogsTest::questionBox()
{
    const auto box = ui::makeQuestionBox(QStringLiteral("Biztosan törli?"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
    QCOMPARE(box->text(), QStringLiteral("Biztosan törli?"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(buttonTexts(*box), (QStringList{"&No", "&Yes"}));
    // Enter takes the default button and Esc the escape button; realQuestionIsAnswered tries both
    // on a shown box.
    QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Yes"));
    QCOMPARE(box->escapeButton()->text(), QStringLiteral("&No"));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QVERIFY(!box->parent());
}

void DialogsTest::noticeBox()
{
    const auto box = ui::makeNoticeBox(QStringLiteral("Állítsa be a keresés alapját!"));
    QCOMPARE(box->windowTitle(), QStringLiteral("tst_dialogs"));
    QCOMPARE(box->text(), QStringLiteral("Állítsa be a keresés alapját!"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(buttonTexts(*box), QStringList{"OK"});
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

// Every way to leave the box without choosing Yes must count as No, closing the window included.
void DialogsTest::realQuestionIsAnswered_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");

    QTest::newRow("Yes clicked") << "yes" << true;
    QTest::newRow("Enter takes the default") << "enter" << true;
    QTest::newRow("No clicked") << "no" << false;
    QTest::newRow("Esc") << "escape" << false;
    QTest::newRow("close box") << "close" << false;
}

void DialogsTest::realQuestionIsAnswered()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    QString seen;
    // Runs while askQuestion is waiting, so it must end the box in each branch. Title and text are
    // copied here because the box is only at hand during the script.
    ModalScript script([&](QWidget& modal) {
        // The cast to a reference throws if the modal window is not a message box, instead of
        // going on with a null pointer.
        auto& box = dynamic_cast<QMessageBox&>(modal);
        seen = box.windowTitle() + QLatin1Char('|') + box.text();
        if (how == QLatin1String("yes"))
            box.button(QMessageBox::Yes)->click();
        else if (how == QLatin1String("no"))
            box.button(QMessageBox::No)->click();
        else if (how == QLatin1String("enter"))
            QTest::keyClick(&box, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.close();
    });

    QCOMPARE(ui::askQuestion(QStringLiteral("Biztosan módosítja?")), yes);
    QVERIFY(script.ran());
    QVERIFY(!script.leftOpen());
    QCOMPARE(seen, QStringLiteral("Confirm|Biztosan módosítja?"));
}

// Kind 0 throws nothing, 1 throws the program's own Failure and 2 a standard exception. Both
// exceptions must be shown as errors with the full stop added, and make guarded return false.
void DialogsTest::guardShowsFailure_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("succeeded");

    QTest::newRow("no failure") << 0 << QStringList{} << true;
    QTest::newRow("failure") << 1 << QStringList{"error: '1900a' is not a valid integer value."} << false;
    QTest::newRow("other exception") << 2 << QStringList{"error: vector::_M_range_check."} << false;
}

void DialogsTest::guardShowsFailure()
{
    QFETCH(int, kind);
    QFETCH(QStringList, log);
    QFETCH(bool, succeeded);
    // Takes the place of the real error box, which would otherwise wait for someone to close it.
    ScriptedAnswerer answerer;

    const bool result = ui::guarded([kind] {
        if (kind == 1)
            throw Failure(QStringLiteral("'1900a' is not a valid integer value"));
        if (kind == 2)
            throw std::out_of_range("vector::_M_range_check");
    });

    QCOMPARE(result, succeeded);
    QCOMPARE(answerer.log(), log);
}

// The answerers nest like the scopes they live in: the inner one takes over the questions and
// messages, and when it is destroyed the outer one gets them again. The outer log must therefore
// hold nothing of what was said inside.
void DialogsTest::answererScopeRestoresPrevious()
{
    ScriptedAnswerer outer;
    {
        ScriptedAnswerer inner;
        inner.answer({ScriptedAnswerer::Answer::Yes});
        QVERIFY(ui::askQuestion(QStringLiteral("Menti?")));
        ui::showNotice(QStringLiteral("Kész"));
        // The notice is logged as it was given, without a full stop; only error messages are
        // completed.
        QCOMPARE(inner.log(), (QStringList{"question: Menti?", "notice: Kész"}));
    }
    outer.answer({ScriptedAnswerer::Answer::Close});
    QVERIFY(!ui::askQuestion(QStringLiteral("Törli?")));
    ui::showError(QStringLiteral("Integer overflow"));
    // takeLog hands over the entries and empties the log, which the next line checks.
    QCOMPARE(outer.takeLog(), (QStringList{"question: Törli?", "error: Integer overflow."}));
    QVERIFY(outer.log().isEmpty());
}

void DialogsTest::designFontHasStandIn()
{
    ui::installFonts();
    // The font keeps the family name it was asked for; QFontInfo below tells which family is
    // really used in its place.
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pointSize(), 8);
    const QFontInfo resolved(font);
    QCOMPARE(resolved.family(), QStringLiteral("Liberation Sans"));
    // At 96 dots per inch 8 points are 8 * 96 / 72, about 10.7 pixels, hence 11 with one pixel of
    // tolerance.
    QVERIFY2(qAbs(resolved.pixelSize() - 11) <= 1, qPrintable(QString::number(resolved.pixelSize())));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
