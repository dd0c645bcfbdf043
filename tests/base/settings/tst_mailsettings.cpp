/*
 * Checks that the mail server's settings are stored without any password, and that the days for
 * reminder stages are parsed strictly. The first test reads the settings file as raw bytes, then
 * asks the program's own functions for the same data. The second turns text into a list of days
 * and back again.
 */
#include "settings/mailpassword.h"
#include "settings/mailsettings.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

class MailSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passwordNeverReachesTheSettingsFile()
    {
        setMailServer({QStringLiteral("smtp.muzeum.example"), 465, mail::Security::Tls, QStringLiteral("konyvtar"),
                       QStringLiteral("ignored here")});
        setSenderAddress(QStringLiteral("konyvtar@muzeum.example"));
        const QString password = QStringLiteral("Titkos-jelszó-42");
        mailpassword::keep(QStringLiteral("konyvtar"), password);
        QSettings settings(QStringLiteral("vendira"), QStringLiteral("vendira"));
        // Writes pending changes out; without it the file read next might lack them.
        settings.sync();

        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // Shows that the file really holds the server, since the two checks below would also pass
        // on an empty one.
        QVERIFY(written.contains("smtp.muzeum.example"));
        QVERIFY(!written.contains(password.toUtf8()));
        QVERIFY(!written.contains("ignored here"));
        // Kept for this run, wherever the keyring is.
        QCOMPARE(mailpassword::find(QStringLiteral("konyvtar")), std::optional<QString>(password));
        const mail::Server server = mailServer();
        QCOMPARE(server.host, QStringLiteral("smtp.muzeum.example"));
        QCOMPARE(server.port, 465);
        QCOMPARE(server.security, mail::Security::Tls);
        QVERIFY(server.password.isEmpty());
    }

    void stagesAreReadFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stages");
        QTest::newRow("as set at first") << "1, 14, 30"
                                         << "1, 14, 30";
        // Sorted and with the second 1 dropped.
        QTest::newRow("out of order, twice") << "30,1,14,1"
                                             << "1, 14, 30";
        // Empty text is a valid, empty list, unlike the refusals below.
        QTest::newRow("none") << ""
                              << "";
        // One bad part refuses the whole text; the valid 1 is not kept.
        QTest::newRow("not a number") << "1, két hét"
                                      << "-";
        QTest::newRow("zero days") << "0, 14"
                                   << "-";
    }
    void stagesAreReadFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, stages);
        const std::optional<QList<int>> read = stagesFromText(text);
        // A dash stands for "no list", which keeps a refusal apart from an empty list.
        QCOMPARE(read ? stagesText(*read) : QStringLiteral("-"), stages);
    }
};

QTEST_GUILESS_MAIN(MailSettingsTest)
#include "tst_mailsettings.moc"
