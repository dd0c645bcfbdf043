#pragma once

#include "mail/mailmessage.h"
#include "notices/duenotices.h"

#include <QString>

// The notices' Hungarian letters, plain text, signed with the library's name and
// address from the settings.
namespace notices {

struct Library {
    QString name;
    QString address;
    // The sender's address and the name it shows; the library's name where none.
    QString senderAddress;
};

mail::Message noticeMessage(const DueNotice& notice, const Library& library, QDate today);

} // namespace notices
