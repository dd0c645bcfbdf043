// Qt's own dialogs speak Hungarian as the program does, while the program's message
// boxes keep the captions of their buttons whatever Qt's translation says.

#include "ui/application.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Installs Qt's translation once, then checks both sides of it: a file dialog built by Qt must
// show translated texts, while boxes made by the ui functions must keep their English captions.
// The second test means something only because the translation is already active.
class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failure here makes Qt Test skip the other tests, which would have no translation to look
    // at.
    void initTestCase() { QVERIFY(ui::installQtTranslation(*qApp)); }

    void fileDialogSpeaksHungarian()
    {
        QFileDialog dialog;
        // Qt's own dialog is needed: a native one has no child widgets to find by name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY(!lookIn->text().isEmpty());
        QVERIFY2(lookIn->text() != QStringLiteral("Look in:"), qPrintable(lookIn->text()));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégse"));
    }

    void messageBoxesKeepTheirButtons()
    {
        const auto question = ui::makeQuestionBox(QStringLiteral("Biztos?"));
        QCOMPARE(question->windowTitle(), QStringLiteral("Confirm"));
        // The ampersand marks the access key and is part of the compared text.
        QCOMPARE(question->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        QCOMPARE(question->button(QMessageBox::No)->text(), QStringLiteral("&No"));
        QCOMPARE(ui::makeNoticeBox(QStringLiteral("Rendben!"))->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(ui::makeErrorBox(QStringLiteral("Hiba"))->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    }
};

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
