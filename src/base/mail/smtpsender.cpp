/*
 * Sends one letter per call through a libcurl handle that lives as long as the sender, so that a
 * connection can serve the next letter too. Both addresses are checked first; then libcurl pulls
 * the composed text through readUpload while keepServerLines gathers the replies. The curl code
 * decides between Delivered and Undelivered, and the gathered replies supply the words. The handle
 * and its options carry over from call to call, so one sender must not send from two threads at
 * once.
 */
#include "mail/smtpsender.h"

#include <QDateTime>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace mail {

namespace {

void initialiseOnce()
{
    static std::once_flag once;
    // Senders may be made on several threads, and libcurl's global set-up is to run once, before
    // any handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The letter and how much of it libcurl has taken so far.
struct Upload {
    QByteArray text;
    qsizetype at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* data)
{
    auto* const upload = static_cast<Upload*>(data);
    // Never more than the buffer holds or the letter has left: with a 16384-byte buffer, a letter
    // of 20000 bytes goes as 16384, then 3616, then 0, and the 0 tells libcurl that the letter is
    // over.
    const size_t length = std::min(size * count, size_t(upload->text.size() - upload->at));
    std::memcpy(buffer, upload->text.constData() + upload->at, length);
    upload->at += qsizetype(length);
    return length;
}

// Only what the server says is kept: what this side says carries the login.
int keepServerLines(CURL*, curl_infotype type, char* data, size_t size, void* lines)
{
    if (type == CURLINFO_HEADER_IN)
        static_cast<QByteArray*>(lines)->append(data, qsizetype(size));
    return 0;
}

// The server's last word, or where it refused something, its refusal (a 4xx or 5xx
// reply), not the "221 Bye" that closes the conversation after it.
QString serverAnswer(const QByteArray& lines)
{
    const QList<QByteArray> all = lines.trimmed().split('\n');
    // Read from the end, so the latest refusal wins: "550 No such user" followed by "221 Bye"
    // gives the 550 line. Without a refusal the last line is the answer, such as "250 OK". The
    // trimming also takes off the CR that splitting at LF leaves.
    for (auto line = all.crbegin(); line != all.crend(); ++line) {
        if (line->startsWith('4') || line->startsWith('5'))
            return QString::fromUtf8(line->trimmed());
    }
    return all.isEmpty() ? QString() : QString::fromUtf8(all.last().trimmed());
}

// A Hungarian sentence chosen by the curl code, then the most telling detail in brackets: the
// server's words if there are any, else libcurl's error buffer, else its general text for the
// code.
QString failureText(CURLcode code, const Server& server, const QString& serverWords, const char* detail)
{
    const QString where = QStringLiteral("%1:%2").arg(server.host).arg(server.port);
    QString text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("A levelezőkiszolgáló neve ismeretlen (%1).").arg(where);
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("A levelezőkiszolgáló nem érhető el (%1).").arg(where);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = QStringLiteral("A levelezőkiszolgáló nem válaszolt időben (%1).").arg(where);
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("A levelezőkiszolgáló nem fogadta el a felhasználónevet vagy a jelszót.");
        break;
    // The first code also covers a server that does not offer STARTTLS where encryption is
    // demanded.
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        text =
            QStringLiteral("Nem sikerült titkosított kapcsolatot létesíteni a levelezőkiszolgálóval (%1).").arg(where);
        break;
    default:
        text = QStringLiteral("A levelet a levelezőkiszolgáló nem vette át.");
        break;
    }
    const QString words = !serverWords.isEmpty() ? serverWords
        : detail && *detail                      ? QString::fromUtf8(detail)
                                                 : QString::fromUtf8(curl_easy_strerror(code));
    return text + QStringLiteral(" (") + words + u')';
}

} // namespace

// Owns the curl handle and is not copied, since two owners would clean up the same handle twice.
// The pointer is null when libcurl could not make one, which send() checks.
struct SmtpSender::Handle {
    CURL* curl = nullptr;
    Handle()
        : curl(curl_easy_init())
    {
    }
    ~Handle() { curl_easy_cleanup(curl); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

SmtpSender::SmtpSender(Server server)
    : m_server(std::move(server))
{
    // Must come before the Handle, whose constructor already calls libcurl.
    initialiseOnce();
    m_handle = std::make_unique<Handle>();
}

// Defined here, where Handle is a complete type, as the unique_ptr needs that to delete it.
SmtpSender::~SmtpSender() = default;

Delivery SmtpSender::send(const Message& message)
{
    // A plain address is printable ASCII without angle brackets, so the Latin-1 conversions and
    // the "<...>" frames below lose or break nothing.
    if (!isPlainAddress(message.to.address))
        return Undelivered{QStringLiteral("A címzett e-mail címe hibás.")};
    if (!isPlainAddress(message.from.address))
        return Undelivered{QStringLiteral("A feladó e-mail címe hibás.")};
    CURL* const curl = m_handle->curl;
    if (!curl)
        return Undelivered{QStringLiteral("A levélküldés nem indítható.")};

    // Only TLS from the first byte has the smtps scheme. STARTTLS begins as smtp, and
    // CURLUSESSL_ALL below makes the transfer fail rather than go on unencrypted.
    const QByteArray url =
        QStringLiteral("%1://%2:%3")
            .arg(m_server.security == Security::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_server.host)
            .arg(m_server.port)
            .toUtf8();
    const QByteArray from = '<' + message.from.address.toLatin1() + '>';
    const QByteArray to = '<' + message.to.address.toLatin1() + '>';
    const QByteArray login = m_server.login.toUtf8();
    QByteArray password = m_server.password.toUtf8();
    // The part after the "@", which with a fresh UUID before it makes the message id.
    const QString domain = message.from.address.section(u'@', 1);
    Upload upload{composed(message, QDateTime::currentDateTime(),
                           QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain.toLatin1())};
    QByteArray serverLines;
    char detail[CURL_ERROR_SIZE] = {};

    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(m_server.security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    // Without a login no name or password is set, for servers that ask for none.
    if (!login.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // libcurl calls the debug function only in verbose mode, so without this no server words would
    // be gathered.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, keepServerLines);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &serverLines);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    // In seconds, for the whole transfer with the connecting included, so a slow connect leaves
    // less time for the letter.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(curl);
    // The handle keeps its options after the transfer, so the list is unset before it is freed,
    // and the error buffer before it goes out of scope.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(recipients);
    password.fill('\0');

    const QString answer = serverAnswer(serverLines);
    if (code != CURLE_OK)
        return Undelivered{failureText(code, m_server, answer, detail)};
    return Delivered{answer};
}

} // namespace mail
