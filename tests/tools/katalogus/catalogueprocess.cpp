/*
 * Runs the catalogue program as a child process and talks HTTP to it over bare sockets. The
 * constructor reads the program's output until it names the port it got, which the caller then
 * passes to the fetch functions. All three of these end in fetchEachAtOnce(), which turns the
 * event loop itself until the answers are in and has parsed() take the bytes apart. Failure shows
 * in the values: port 0 for a program that did not start, status 0 for an answer without a
 * complete head.
 */
#include "catalogueprocess.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

CatalogueProcess::CatalogueProcess(const QStringList& options)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system pick a free one, so test programs can run side by side.
    m_process.start(QStringLiteral(VENDIRA_KATALOGUS), options + QStringList{QStringLiteral("--port"), "0"});
    static const QRegularExpression running(QStringLiteral("fut: http://127\\.0\\.0\\.1:([0-9]+)/"));
    QElapsedTimer clock;
    clock.start();
    // Gives up after ten seconds, or as soon as the program ends; m_port then stays 0 and log()
    // holds what it said.
    while (clock.elapsed() < 10000 && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(200);
        m_log += QString::fromUtf8(m_process.readAll());
        const QRegularExpressionMatch match = running.match(m_log);
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            return;
        }
    }
}

CatalogueProcess::~CatalogueProcess()
{
    // Asks politely first and kills after five seconds; the last wait lets a killed process end
    // before its QProcess is destroyed.
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QString CatalogueProcess::address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QString CatalogueProcess::log()
{
    m_log += QString::fromUtf8(m_process.readAll());
    return m_log;
}

// An exit code of -1 stands for a program that was still running after 20 seconds and had to be
// killed.
QPair<int, QString> runToEnd(const QStringList& options)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VENDIRA_KATALOGUS), options);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("still running")};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QByteArray HttpAnswer::header(const QByteArray& name) const
{
    // The first header of that name counts, in any case of letters; a missing one looks the same
    // as an empty one.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

namespace {

QByteArray request(const QByteArray& path, const QByteArray& method)
{
    // The path goes in unencoded and unnormalised, so "/../../etc/passwd" reaches the server as
    // written.
    return method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
}

HttpAnswer parsed(const QByteArray& response)
{
    HttpAnswer answer;
    const qsizetype end = response.indexOf("\r\n\r\n");
    if (end < 0)
        return answer;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off.
    // "HTTP/1.1 200 OK" then gives 200 as its second word.
    const QList<QByteArray> lines = response.left(end).split('\n');
    const QList<QByteArray> statusLine = lines.front().trimmed().split(' ');
    answer.status = statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        // The first colon divides name from value, so a value may contain colons itself.
        const qsizetype colon = lines[index].indexOf(':');
        if (colon > 0)
            answer.headers.append({lines[index].left(colon).trimmed(), lines[index].mid(colon + 1).trimmed()});
    }
    answer.body = response.mid(end + 4);
    return answer;
}

} // namespace

HttpAnswer fetch(quint16 port, const QByteArray& path, const QByteArray& method)
{
    return fetchAtOnce(port, path, 1, method).front();
}

QList<HttpAnswer> fetchAtOnce(quint16 port, const QByteArray& path, int count, const QByteArray& method)
{
    QList<QByteArray> paths;
    for (int index = 0; index < count; ++index)
        paths.append(path);
    return fetchEachAtOnce(port, paths, method);
}

QList<HttpAnswer> fetchEachAtOnce(quint16 port, const QList<QByteArray>& paths, const QByteArray& method)
{
    const qsizetype count = paths.size();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    // Both vectors get their full size here and keep it, because the handlers below hold
    // references to their elements.
    std::vector<QByteArray> received(static_cast<std::size_t>(count));
    std::vector<qint64> answeredAfter(static_cast<std::size_t>(count), -1);
    qsizetype open = count;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype index = 0; index < count; ++index) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* const raw = socket.get();
        QByteArray& into = received[std::size_t(index)];
        qint64& after = answeredAfter[std::size_t(index)];
        const QByteArray path = paths[index];
        // Done once the whole answer is in, or the server closed: the server may keep
        // the connection open for the next request.
        auto done = std::make_shared<bool>(false);
        // Several signals can end one request, such as the last bytes and then the close. The
        // shared flag lets the first one count, so "open" drops once per socket.
        const auto finish = [&open, &after, &clock, done] {
            if (!*done) {
                *done = true;
                after = clock.elapsed();
                --open;
            }
        };
        QObject::connect(raw, &QTcpSocket::connected, raw, [raw, path, method] { raw->write(request(path, method)); });
        QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw, &into, finish] {
            into += raw->readAll();
            const qsizetype end = into.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const HttpAnswer head = parsed(into);
            // With a head ending at 120 and a Content-Length of 50, the answer is whole at 174
            // bytes. Without that header the length reads as 0 and the head alone suffices.
            if (into.size() - end - 4 >= head.header("Content-Length").toLongLong())
                finish();
        });
        QObject::connect(raw, &QTcpSocket::disconnected, raw, finish);
        QObject::connect(raw, &QTcpSocket::errorOccurred, raw, finish);
        raw->connectToHost(QStringLiteral("127.0.0.1"), port);
        sockets.push_back(std::move(socket));
    }
    while (open > 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Aborting may still emit "disconnected" and run finish(), so it happens here: the sockets are
    // declared before the variables finish() writes to and would outlive them.
    for (const auto& socket : sockets)
        socket->abort();
    QList<HttpAnswer> answers;
    for (std::size_t index = 0; index < received.size(); ++index) {
        answers.append(parsed(received[index]));
        answers.back().answeredAfter = answeredAfter[index];
    }
    return answers;
}
