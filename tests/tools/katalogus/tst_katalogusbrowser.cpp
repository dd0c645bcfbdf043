/*
 * Runs the catalogue's web server on a small register and checks in a real headless Chromium that
 * a reader can search and open a record by keyboard alone. The test fills the register, starts the
 * server, then starts the browser and sends it DevTools commands over a web socket. Replies and
 * events both arrive through one message handler, which runs only while a wait loop turns the Qt
 * event loop. The socket must be connected with connectToPage() before any command is sent, and
 * each check reads the page back as a string from a JavaScript expression.
 */
#include "catalogueprocess.h"
#include "testregister.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QWebSocket>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// A headless Chromium driven over its DevTools protocol, one page, as a reader with
// a keyboard would use it.
class Browser {
public:
    explicit Browser(const QString& program)
    {
        // With both channels merged, readAll() in connectToPage() also returns what Chromium wrote
        // to standard error.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // A group of its own, so that the browser the launcher script starts ends with it.
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        // Port 0 lets Chromium pick a free port, which it writes to DevToolsActivePort in the
        // profile folder. The fresh profile keeps runs apart.
        m_process.start(program,
                        {QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                         QStringLiteral("--remote-debugging-port=0"),
                         QStringLiteral("--user-data-dir=") + m_profile.path(),
                         QStringLiteral("--window-size=1000,900"), QStringLiteral("about:blank")});
    }
    ~Browser()
    {
        m_socket.close();
        // The negative number signals the whole group. The process id is 0 where nothing was
        // started, and kill(0) would hit the test's own group, hence the check.
        if (m_process.processId() > 0)
            ::kill(-pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

    // Connects to the page; the reason where it cannot.
    QString connectToPage()
    {
        QFile portFile(m_profile.filePath(QStringLiteral("DevToolsActivePort")));
        QElapsedTimer clock;
        clock.start();
        // The wait ends early if the process exits, so a browser that fails at launch is reported
        // without using up the 20 seconds.
        while (!portFile.exists() && clock.elapsed() < 20000 && m_process.state() != QProcess::NotRunning)
            QTest::qWait(100);
        if (!portFile.open(QIODevice::ReadOnly))
            return QStringLiteral("Chromium did not start: ") + QString::fromUtf8(m_process.readAll());
        // Only the first line of the file is the port.
        const quint16 port = quint16(portFile.readLine().trimmed().toUInt());
        const QJsonArray targets = QJsonDocument::fromJson(fetch(port, "/json/list").body).array();
        QString page;
        for (const QJsonValue& target : targets)
            if (target[QStringLiteral("type")].toString() == u"page")
                page = target[QStringLiteral("webSocketDebuggerUrl")].toString();
        if (page.isEmpty())
            return QStringLiteral("Chromium has no page");
        // Connected before the socket opens, so that no message is missed. A reply carries the id
        // of its command and is kept for call(); a message without one is an event, of which only
        // the name is kept.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket, [this](const QString& message) {
            const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
            if (object.contains(QStringLiteral("id")))
                m_results.insert(object[QStringLiteral("id")].toInt(), object);
            else
                m_events.append(object[QStringLiteral("method")].toString());
        });
        // It names the host and port as the request for the list did.
        QUrl address(page);
        address.setHost(QStringLiteral("127.0.0.1"));
        address.setPort(port);
        m_socket.open(address);
        clock.restart();
        while (m_socket.state() != QAbstractSocket::ConnectedState && clock.elapsed() < 10000)
            QTest::qWait(50);
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return QStringLiteral("cannot reach the page %1: %2").arg(address.toString(), m_socket.errorString());
        // Chromium sends Page events only after this, and loads() depends on them.
        call(QStringLiteral("Page.enable"));
        return {};
    }

    // Sends one command and waits for the reply with the same id, so events arriving in between do
    // not disturb it. The result is an empty object after 20 seconds without a reply, and also
    // where the reply holds an error instead of a result.
    QJsonObject call(const QString& method, const QJsonObject& parameters = {})
    {
        const int id = ++m_lastId;
        m_socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", parameters}}).toJson()));
        QElapsedTimer clock;
        clock.start();
        while (!m_results.contains(id) && clock.elapsed() < 20000)
            QTest::qWait(20);
        return m_results.take(id)[QStringLiteral("result")].toObject();
    }

    // Runs the action and waits for the page it leads to.
    bool loads(const std::function<void()>& action)
    {
        // Cleared before the action, not after: the load event may arrive while the action still
        // waits in call(), and one left from an earlier page would end the wait too soon.
        m_events.clear();
        action();
        QElapsedTimer clock;
        clock.start();
        while (!m_events.contains(QStringLiteral("Page.loadEventFired")) && clock.elapsed() < 20000)
            QTest::qWait(20);
        return m_events.contains(QStringLiteral("Page.loadEventFired"));
    }

    // The expression must yield a string. A number, a boolean or undefined comes back as an empty
    // string.
    QString evaluated(const QString& expression)
    {
        return call(QStringLiteral("Runtime.evaluate"),
                    {{"expression", expression},
                     {"returnByValue", true}})[QStringLiteral("result")][QStringLiteral("value")]
            .toString();
    }

    // The text goes to whichever element has the focus, without key events.
    void type(const QString& text) { call(QStringLiteral("Input.insertText"), {{"text", text}}); }

    // The key's name also serves as its code, which holds for Enter. The text is what makes the
    // key act as typed input: Enter needs "\r" to submit a form or follow a link.
    void press(const QString& key, int code, const QString& text = {})
    {
        QJsonObject down{{"type", "keyDown"}, {"key", key}, {"code", key}, {"windowsVirtualKeyCode", code}};
        if (!text.isEmpty())
            down.insert(QStringLiteral("text"), text);
        call(QStringLiteral("Input.dispatchKeyEvent"), down);
        call(QStringLiteral("Input.dispatchKeyEvent"),
             {{"type", "keyUp"}, {"key", key}, {"code", key}, {"windowsVirtualKeyCode", code}});
    }

    QByteArray screenshot()
    {
        return QByteArray::fromBase64(
            call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}})[QStringLiteral("data")]
                .toString()
                .toLatin1());
    }

private:
    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    int m_lastId = 0;
    QHash<int, QJsonObject> m_results;
    QStringList m_events;
};

// The first name found on the path wins; empty where there is neither.
QString chromium()
{
    for (const char* name : {"chromium-headless-shell", "chromium"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

class KatalogusBrowserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A reader opens the catalogue, types without accents, presses Enter, and the
    // results are on the page; then opens the first record from the keyboard.
    void aReaderSearchesWithTheKeyboard()
    {
        const QString program = chromium();
        if (program.isEmpty()) {
            // On CI a missing browser is a failure, since a skipped test would go unnoticed there.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("no headless Chromium on CI (chromium-headless-shell)");
            QSKIP("no headless Chromium (chromium-headless-shell)");
        }
        TestRegister reg(Engine::Sqlite);
        reg.execute({QStringLiteral("insert into tszerzo (nev) values ('Jókai Mór')")});
        for (const char* title : {"A kőszívű ember fiai", "Az arany ember", "Egy magyar nábob"}) {
            reg.execute(
                {QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiadev) values (:cim, 1, -1, 1869)")},
                {{"cim", QString::fromUtf8(title)}});
            // The highest konyvazon is the book just inserted. It doubles as the inventory number,
            // which keeps the copies' numbers distinct.
            reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet) select max(konyvazon), "
                                        "max(konyvazon), 'J 12' from tkonyvek")});
        }
        CatalogueProcess server({QStringLiteral("--register"), reg.aliases().path(QStringLiteral("register.sqlite"))});
        QVERIFY2(server.running(), qPrintable(server.log()));

        Browser browser(program);
        const QString failure = browser.connectToPage();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(browser.loads([&] { browser.call("Page.navigate", {{"url", server.address("/")}}); }));
        QCOMPARE(browser.evaluated("document.documentElement.lang"), QStringLiteral("hu"));
        // The search box has the focus and its label.
        QCOMPARE(browser.evaluated("document.activeElement.id"), QStringLiteral("q"));
        QCOMPARE(browser.evaluated("document.querySelector('label[for=q]').textContent"),
                 QStringLiteral("Keresett szöveg"));
        // "kosziv" lacks the accents and the last letter of "kőszívű". "Az arany ember" also
        // contains "ember", so the single result expected below shows that one matching word is
        // not enough.
        browser.type(QStringLiteral("kosziv ember"));
        QVERIFY(browser.loads([&] { browser.press("Enter", 13, "\r"); }));
        QCOMPARE(browser.evaluated("document.querySelector('[role=status]').textContent"),
                 QStringLiteral("1 találat."));
        QCOMPARE(browser.evaluated("[...document.querySelectorAll('.talalatok h3')].map(h => h.textContent).join('|')"),
                 QStringLiteral("A kőszívű ember fiai"));
        QCOMPARE(browser.evaluated("document.querySelector('#q').value"), QStringLiteral("kosziv ember"));
        QCOMPARE(browser.evaluated("document.querySelector('.peldanyok td:last-child').textContent"),
                 QStringLiteral("a polcon"));

        const QByteArray picture = browser.screenshot();
        // A failed capture gives an empty array, which stops here before the file is written.
        QVERIFY(picture.startsWith("\x89PNG"));
        // The environment variable overrides the folder set at build time.
        const QString folder = qEnvironmentVariable("VENDIRA_SCREENSHOTS", QStringLiteral(VENDIRA_SCREENSHOT_FOLDER));
        QFile file(QDir(folder).filePath(QStringLiteral("katalogus.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picture);
        file.close();

        // The record's own address, reached with the keyboard.
        browser.evaluated("document.querySelector('.talalatok h3 a').focus(), ''");
        QVERIFY(browser.loads([&] { browser.press("Enter", 13, "\r"); }));
        // Only the start of the path is checked, so the test does not depend on the record's
        // number.
        QVERIFY(browser.evaluated("location.pathname").startsWith(QStringLiteral("/konyv/")));
        QCOMPARE(browser.evaluated("document.querySelector('h1').textContent"), QStringLiteral("A kőszívű ember fiai"));
    }
};

// The sockets and processes need an event loop but no display.
QTEST_GUILESS_MAIN(KatalogusBrowserTest)
#include "tst_katalogusbrowser.moc"
