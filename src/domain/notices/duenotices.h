#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// Which e-mail notices are due today: a copy held for a member, a due day coming, an
// overdue loan at a reminder stage. Only to members who gave consent for e-mail and
// whose address is known; the others are told by the printed letters as before.
namespace notices {

enum class Kind { Held, DueSoon, Overdue };

// The kind as the register records it: "félretéve", "lejárat", "felszólítás".
QString kindWord(Kind kind);

struct NoticeRule {
    QDate today;
    // The loan period, which gives a loan its due day unless it was extended.
    int loanPeriod = 30;
    // A loan is told of its due day this many days before it, and on the day; 0 tells
    // none.
    int daysBeforeDue = 3;
    // Days past due at which an overdue loan is reminded, each stage once; a loan
    // past several unsent stages hears of the latest only.
    QList<int> overdueStages{1, 14, 30};
};

struct DueNotice {
    Kind kind = Kind::Held;
    std::int32_t member = 0;
    QString name;
    QString address;
    // The reservation for a held copy, the loan otherwise.
    std::int32_t subject = 0;
    // The overdue stage in days; 0 for the other kinds.
    int stage = 0;
    // The day the hold ends, or the loan's due day.
    QDate day;
    QString title;
    std::optional<std::int32_t> copyNumber;
    // Why it failed when last tried, in the server's words; empty where never tried.
    QString lastFailure;
};

// A notice that failed today is tried again tomorrow when the program starts; the
// librarian who sends by hand may try it again at once.
enum class FailedToday { Skipped, Included };

// Every notice due today and not sent yet, the held copies first, then by member.
std::vector<DueNotice> dueNotices(db::Database& database, const NoticeRule& rule, FailedToday failed);

} // namespace notices
