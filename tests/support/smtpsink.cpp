/*
 * Runs the sink script as a child process, learns its port from the first line it prints, and
 * reads the letters from the files in the temporary folder. The constructor returns only once the
 * port is known. The destructor closes the child's input and gives it ten seconds to end before
 * killing it.
 */
#include "smtpsink.h"

#include <QDir>
#include <QFile>
#include <QtTest>

SmtpSink::SmtpSink(Mode mode)
{
    QStringList arguments{QStringLiteral(VENDIRA_SMTP_SINK), m_folder.path()};
    if (mode == Mode::Refusing)
        arguments.append(QStringLiteral("--refuse"));
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's python3, which has aiosmtpd, whatever python3 comes first on the path.
    m_server.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_server.waitForStarted(10000))
        qFatal("the SMTP sink did not start: %s", qPrintable(m_server.errorString()));
    // Output can arrive in pieces, so this waits for a whole line, with a fresh 20 seconds for
    // each piece.
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(20000))
            qFatal("the SMTP sink did not listen");
    }
    const QByteArray line = m_server.readLine().trimmed();
    if (!line.startsWith("PORT "))
        qFatal("the SMTP sink said: %s", line.constData());
    // "PORT 2525" without its first five characters leaves 2525.
    m_port = line.mid(5).toInt();
}

SmtpSink::~SmtpSink()
{
    m_server.closeWriteChannel();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        // kill() does not wait, so this does, until the child is gone.
        m_server.waitForFinished();
    }
}

QStringList SmtpSink::letters() const
{
    QStringList letters;
    const QDir folder(m_folder.path());
    // The letters come in the order of their file names.
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read a letter the sink took");
        letters.append(QString::fromUtf8(file.readAll()));
    }
    return letters;
}
