#pragma once

#include "mail/mailmessage.h"

#include <QString>

#include <memory>
#include <variant>

// Letters sent by SMTP, one connection kept open from one letter to the next. The
// password travels to the server only: it is never written down, and what the sender
// keeps of the conversation is the server's side of it alone.
namespace mail {

// How the connection is protected: none (a server on this computer), STARTTLS on the
// submission port, or TLS from the first byte (port 465).
enum class Security { None, StartTls, Tls };

struct Server {
    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString login;
    QString password;
};

// The server took the letter; its last words ("250 OK").
struct Delivered {
    QString answer;
};
// The letter did not go: why, in Hungarian, with the server's own words where it
// answered.
struct Undelivered {
    QString answer;
};
using Delivery = std::variant<Delivered, Undelivered>;

class SmtpSender {
public:
    explicit SmtpSender(Server server);
    ~SmtpSender();
    SmtpSender(const SmtpSender&) = delete;
    SmtpSender& operator=(const SmtpSender&) = delete;

    Delivery send(const Message& message);

private:
    struct Handle;
    Server m_server;
    std::unique_ptr<Handle> m_handle;
};

} // namespace mail
