// The e-mail notices' settings as the librarian types them: kept on "OK", refused
// with the reason where a value cannot be used, and the password never in the
// settings file.

#include "scriptedanswerer.h"
#include "useractions.h"

#include "settings/mailpassword.h"
#include "settings/mailsettings.h"
#include "settingswindow/mailsettingswindow.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {

// The field is cleared before the keys are sent, so the typed text replaces whatever it already
// shows instead of being added to it.
void retype(ui::Edit& edit, const QString& text)
{
    edit.clear();
    user::type(edit, text);
}

// sync() writes pending changes out before the raw bytes are read. A file that cannot be opened
// gives an empty array, in which a search for the password would find nothing either, so a caller
// also needs to look for text that must be there.
QByteArray settingsFile()
{
    QSettings settings(QStringLiteral("vendira"), QStringLiteral("vendira"));
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MailSettingsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedSettingsAreKeptThePasswordApart()
    {
        ScriptedAnswerer boxes;
        MailSettingsWindow window;
        window.show();
        retype(*window.kiszolgalo, QStringLiteral("smtp.muzeum.example"));
        retype(*window.port, QStringLiteral("465"));
        window.biztonsag->setCurrentText(QStringLiteral("TLS"));
        retype(*window.felhasznalo, QStringLiteral("konyvtar"));
        retype(*window.jelszo, QStringLiteral("Titkos-42"));
        retype(*window.felado, QStringLiteral("konyvtar@muzeum.example"));
        retype(*window.lejaratElott, QStringLiteral("2"));
        // Typed with the larger number first and a space after the comma; below it comes back as
        // 7, 30, in rising order and not as typed.
        retype(*window.felszolitasok, QStringLiteral("30, 7"));
        user::click(*window.okButton);
        // No keyring answers in a test's own home: the password is kept for the run.
        QCOMPARE(boxes.takeLog(),
                 QStringList{QStringLiteral("notice: A gépen nem érhető el kulcstartó: a program a jelszót csak a "
                                            "bezárásáig jegyzi meg, utána újra kéri.")});

        const mail::Server server = mailServer();
        QCOMPARE(server.host, QStringLiteral("smtp.muzeum.example"));
        QCOMPARE(server.port, 465);
        QCOMPARE(server.security, mail::Security::Tls);
        QCOMPARE(server.login, QStringLiteral("konyvtar"));
        QCOMPARE(senderAddress(), QStringLiteral("konyvtar@muzeum.example"));
        QCOMPARE(daysBeforeDue(), 2);
        QCOMPARE(overdueStages(), (QList<int>{7, 30}));
        QCOMPARE(mailpassword::find(QStringLiteral("konyvtar")), std::optional<QString>(QStringLiteral("Titkos-42")));
        const QByteArray written = settingsFile();
        // The host proves that the file was found and written; only then does the missing password
        // below mean anything.
        QVERIFY(written.contains("smtp.muzeum.example"));
        QVERIFY(!written.contains("Titkos-42"));
    }

    // Each row gives the object name of a field, the text put into it and the notice expected,
    // without the "notice: " that stands before it in the log.
    void unusableValuesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("told");
        QTest::newRow("port") << "port"
                              << "70000"
                              << "A port 1 és 65535 között lehet, nem „70000”.";
        QTest::newRow("days before") << "lejaratElott"
                                     << "31"
                                     << "Az értesítés a lejárat előtt (0: nincs) 0 és 30 nap között lehet, nem „31”.";
        // The first item, 1, is within 1 to 365; the second is no number, and it makes the whole
        // list refused.
        QTest::newRow("stages") << "felszolitasok"
                                << "1, két hét"
                                << "A felszólítások napjai vesszővel elválasztott egész számok 1 és 365 között "
                                   "lehetnek, nem „1, két hét”.";
        // The line break starts a second line in the form of a mail header. Such an address is
        // refused, and the notice quotes it unchanged.
        QTest::newRow("sender") << "felado"
                                << "konyvtar@muzeum.example\r\nBcc: x@y"
                                << "A feladó e-mail címe hibás: „konyvtar@muzeum.example\r\nBcc: x@y”.";
    }
    void unusableValuesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, told);
        // A known value, stored before the window opens. In the "days before" row the field gets
        // 31, so finding 3 at the end shows that the refused number was not written.
        setDaysBeforeDue(3);
        ScriptedAnswerer boxes;
        MailSettingsWindow window;
        window.show();
        auto* const edit = window.findChild<ui::Edit*>(field);
        QVERIFY(edit);
        edit->setText(text);
        user::click(*window.okButton);
        QCOMPARE(boxes.takeLog(), QStringList{QStringLiteral("notice: ") + told});
        QVERIFY(window.isVisible());
        QCOMPARE(daysBeforeDue(), 3);
    }
};

QTEST_MAIN(MailSettingsWindowTest)
#include "tst_mailsettingswindow.moc"
