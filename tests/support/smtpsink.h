#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server on loopback (aiosmtpd), started by the test and stopped with it:
// each letter it takes is kept as a mail reader shows it, headers decoded.
class SmtpSink {
public:
    enum class Mode { Accepting, Refusing };
    explicit SmtpSink(Mode mode = Mode::Accepting);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return m_port; }
    // Every letter taken, in the order it came: "From: …\nTo: …\nSubject: …\n
    // Envelope: <from> -> <to>\n\n<body>".
    QStringList letters() const;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
};
