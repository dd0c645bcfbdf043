// "cmake --install", as the administrator's guide gives it, into a folder of its own, from a clone
// where only "bash scripts/run.sh" was run: the program, the import command, the
// desktop entry and the icon land where desktop menus look, and the entry names the
// program and the icon by the names they were installed under.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString entryPath = QStringLiteral("share/applications/vendira.desktop");
const QString iconPath = QStringLiteral("share/icons/hicolor/scalable/apps/vendira.svg");

// The keys of the entry's "[Desktop Entry]" group.
QHash<QString, QString> desktopEntry(const QString& path)
{
    QFile file(path);
    QHash<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]";
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_prefix;

    QString installed(const QString& path) const { return m_prefix.filePath(path); }

private Q_SLOTS:
    void initTestCase()
    {
        // The clone's targets are copied from this build, not compiled again.
        const QString clone = m_folder.filePath(QStringLiteral("vendira"));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("bash"),
                  {QStringLiteral(VENDIRA_RUN_ON_CLONE), QStringLiteral(VENDIRA_SOURCE_DIR),
                   QStringLiteral(VENDIRA_BUILD_DIR), clone});
        QVERIFY(run.waitForFinished(900000));
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());

        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VENDIRA_CMAKE),
                      {QStringLiteral("--install"), clone + QStringLiteral("/build"), QStringLiteral("--prefix"),
                       m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void programAndIconAreWhereTheEntrySays()
    {
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/vendira"))).isExecutable());
        const QHash<QString, QString> entry = desktopEntry(installed(entryPath));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Könyv nyílvántartó"));
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("vendira"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), QFileInfo(iconPath).completeBaseName());
        QVERIFY(entry.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Office")));
    }

    // The commands that bring a catalogue in and a register up to date come with the program.
    void commandsAreInstalled()
    {
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/vendira-import"))).isExecutable());
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/vendira-admin"))).isExecutable());
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/vendira-katalogus"))).isExecutable());
        QVERIFY(QFileInfo::exists(installed(QStringLiteral("lib/systemd/system/vendira-katalogus.service"))));
    }

    void iconIsAnSvgImage()
    {
        QFile icon(installed(iconPath));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&icon);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name(), QStringLiteral("svg"));
        while (!svg.atEnd())
            svg.readNext();
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    }

    void entryPassesTheDesktopValidator()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {installed(entryPath)});
        QVERIFY(validate.waitForFinished(60000));
        const QByteArray said = validate.readAll();
        QVERIFY2(validate.exitCode() == 0 && said.isEmpty(), said.constData());
    }
};

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
