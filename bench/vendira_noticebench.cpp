// 1,000 e-mail notices sent to an SMTP server on loopback as "Értesítések küldése"
// sends them (found due, composed, sent and recorded one by one), against a bound that
// sends the same letters through libcurl alone on one connection, recording nothing.
// The server is the tests' own (Debian's python3-aiosmtpd), started here.

#include "benchsupport.h"

#include "db/database.h"
#include "mail/mailmessage.h"
#include "mail/smtpsender.h"
#include "notices/duenotices.h"
#include "notices/noticesending.h"
#include "notices/noticetext.h"
#include "rules/loandates.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <curl/curl.h>

#include <cstring>
#include <stdexcept>

namespace {

// Times two ways of sending 1,000 mails, round by round, and prints both medians and their ratio.
// Each round makes a new SQLite register, seeds it with overdue loans and times dueNotices and
// sendNotices together; then it builds matching letters by hand and times sendThroughCurl with
// them. Both sides get a Sink of their own, started before the clock. The count sets the members
// seeded, the letters of the bound and the number that must be sent, which keeps the two sides
// comparable.
constexpr int noticeCount = 1000;

// Runs the SMTP server as a child process for as long as the object lives. The constructor waits
// for the server's first output, so port() can be used at once.
class Sink {
public:
    Sink()
    {
        // Errors go to the bench's own stderr, which leaves the server's standard output free for
        // the line with the port.
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VENDIRA_SMTP_SINK), m_folder.path()});
        if (!m_server.waitForStarted() || !m_server.waitForReadyRead(20000))
            throw std::runtime_error("the SMTP sink did not start");
        // The first five characters of the line are dropped and the rest is read as the number:
        // five characters followed by 8025 give 8025.
        m_port = m_server.readLine().trimmed().mid(5).toInt();
    }
    ~Sink()
    {
        // The end of its standard input is the only sign the server gets to stop. Waiting lets it
        // finish by itself, as destroying a running QProcess kills the child.
        m_server.closeWriteChannel();
        m_server.waitForFinished();
    }
    int port() const { return m_port; }

private:
    // Declared before m_server and so destroyed after it: the folder handed to the server is
    // removed once the process is gone.
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
};

// A failed statement becomes an exception that main does not catch, so a half seeded register is
// never timed.
void run(QSqlQuery& query, const QString& statement)
{
    if (!query.exec(statement))
        throw std::runtime_error(query.lastError().text().toStdString());
}

// A member with consent for each notice, each with one loan 14 days past due.
void seed(db::Database& database, QDate today)
{
    QSqlDatabase& connection = database.connection();
    // The 2,001 inserts are committed together; SQLite would otherwise commit after each one.
    connection.transaction();
    QSqlQuery query(connection);
    run(query, QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember')"));
    // With a loan period of 30 days, a book lent 44 days ago fell due 14 days ago, and 14 is one
    // of the stages 1, 14 and 30 in main's rule.
    const QString lent = loanDateValue(today.addDays(-44));
    for (int member = 1; member <= noticeCount; ++member) {
        run(query,
            QStringLiteral("insert into tagok (nev, email, email_hozzajarulas) values "
                           "('Olvasó %1', 'olvaso%1@example.org', '%2')")
                .arg(member)
                .arg(loanDateValue(today)));
        // Relies on an empty register whose ids count up from 1: the single title is then 1, and
        // the loop's counter is the id of the member just inserted.
        run(query,
            QStringLiteral("insert into tkolcsonzes (tag, konyv, kolcsdatum) values (%1, 1, '%2')")
                .arg(member)
                .arg(lent));
    }
    connection.commit();
}

// One letter's text and the number of bytes libcurl has taken from it so far.
struct Upload {
    QByteArray text;
    qsizetype at = 0;
};

// Hands libcurl the next piece of the letter, no more than its buffer holds. A text of 5 bytes and
// a buffer of 3 give 3, then 2, then 0, and the 0 tells libcurl that the letter has ended.
size_t readUpload(char* buffer, size_t size, size_t count, void* data)
{
    auto* const upload = static_cast<Upload*>(data);
    const size_t length = std::min(size * count, size_t(upload->text.size() - upload->at));
    std::memcpy(buffer, upload->text.constData() + upload->at, length);
    upload->at += qsizetype(length);
    return length;
}

// One handle serves all the letters, which lets libcurl keep its connection between transfers; a
// new handle for each would add connecting to every letter.
void sendThroughCurl(int port, const std::vector<mail::Message>& letters)
{
    CURL* const curl = curl_easy_init();
    const QByteArray url = QStringLiteral("smtp://127.0.0.1:%1").arg(port).toLatin1();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    for (const mail::Message& letter : letters) {
        const QByteArray from = '<' + letter.from.address.toLatin1() + '>';
        const QByteArray to = '<' + letter.to.address.toLatin1() + '>';
        // The text is made inside the timed call, so this work counts in the bound. The struct
        // must live until curl_easy_perform returns, as the handle holds just its address.
        Upload upload{mail::composed(letter, QDateTime::currentDateTime(), "bound@example.org")};
        curl_slist* recipients = curl_slist_append(nullptr, to.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
        // libcurl keeps this pointer without copying the list, so the list is freed only after the
        // transfer, and the next letter sets a new one before it is sent.
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        const CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(recipients);
        if (code != CURLE_OK)
            throw std::runtime_error(curl_easy_strerror(code));
    }
    curl_easy_cleanup(curl);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QDate today = QDate::currentDate();
    const notices::Library library{QStringLiteral("Múzeumi Könyvtár"), QStringLiteral("Pécs"),
                                   QStringLiteral("konyvtar@muzeum.example")};
    const notices::NoticeRule rule{today, 30, 3, {1, 14, 30}};
    const int runs = bench::runsWanted(3);
    std::vector<double> program;
    std::vector<double> bound;
    for (int round = 0; round < runs; ++round) {
        // Declared before the database, so at the end of the round the register is closed before
        // its folder is removed.
        const QTemporaryDir scratch;
        bench::writeAliases(scratch.filePath(QStringLiteral("aliases.ini")),
                            QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                                .arg(scratch.filePath(QStringLiteral("register.sqlite"))));
        db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"), {});
        seed(database, today);
        const Sink sink;
        mail::SmtpSender sender({QStringLiteral("127.0.0.1"), sink.port(), mail::Security::None, {}, {}});
        int sent = 0;
        program.push_back(bench::milliseconds([&] {
            const auto due = notices::dueNotices(database, rule, notices::FailedToday::Skipped);
            sent = notices::sendNotices(database, due, library, sender, today).sent;
        }));
        if (sent != noticeCount)
            throw std::runtime_error("not every notice was sent");
        // The same letters, composed before the clock starts.
        std::vector<mail::Message> letters;
        for (int member = 1; member <= noticeCount; ++member) {
            // Repeats what seed stored for this member: the due day is 44 - 30 = 14 days back,
            // which is also the stage.
            notices::DueNotice notice;
            notice.kind = notices::Kind::Overdue;
            notice.stage = 14;
            notice.name = QStringLiteral("Olvasó %1").arg(member);
            notice.address = QStringLiteral("olvaso%1@example.org").arg(member);
            notice.title = QStringLiteral("Az arany ember");
            notice.day = today.addDays(-14);
            letters.push_back(notices::noticeMessage(notice, library, today));
        }
        const Sink boundSink;
        bound.push_back(bench::milliseconds([&] { sendThroughCurl(boundSink.port(), letters); }));
    }
    const double programMs = bench::median(program);
    const double boundMs = bench::median(bound);
    QTextStream(stdout) << noticeCount << " notices to an SMTP server on loopback, median of " << runs << " runs\n"
                        << "found due, sent and recorded   " << QString::number(programMs, 'f', 1) << " ms\n"
                        << "bound, libcurl alone            " << QString::number(boundMs, 'f', 1) << " ms\n"
                        << "ratio                           " << QString::number(programMs / boundMs, 'f', 2)
                        << Qt::endl;
    return 0;
}
