#pragma once

#include "mail/smtpsender.h"
#include "notices/duenotices.h"
#include "notices/noticetext.h"

#include <functional>
#include <vector>

namespace db {
class Database;
}

// Sending the notices due: each letter sent, then recorded in its own transaction,
// sent or failed with the server's words, so that what was sent stays sent when the
// sending is cancelled or fails halfway. A notice another desk has sent meanwhile is
// passed over.
namespace notices {

struct SendReport {
    int sent = 0;
    int failed = 0;
    // The failures' words, one a notice: "Kiss Anna: A levelezőkiszolgáló nem érhető el…".
    QStringList failures;
    bool cancelled = false;
};

// Whether another desk has sent the notice since it was found due.
bool sentAlready(db::Database& database, const DueNotice& notice);

// The notice tried today, as it went: sent, or failed with the server's words.
void recordDelivery(db::Database& database, const DueNotice& notice, const mail::Delivery& delivery, QDate today);

// Told after each notice with how many are done of all; false stops the sending.
using SendProgress = std::function<bool(int done, int total)>;

SendReport sendNotices(db::Database& database, const std::vector<DueNotice>& due, const Library& library,
                       mail::SmtpSender& sender, QDate today, const SendProgress& progress = {});

} // namespace notices
