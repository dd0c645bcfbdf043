#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace rules {

// Everything the register keeps about one member, as she may ask to see it: her
// data and consents by their Hungarian names, her renewals, her open loans, her
// loans' history, her reservations, the e-mail notices sent or tried to her, and every
// change-log entry about her (her record's, her loans', her renewals' and her
// reservations').
struct MemberAccessData {
    std::int32_t member = 0;
    std::vector<std::pair<QString, QString>> fields;
    struct Renewal {
        QDate day{};
        QDate until{};
    };
    std::vector<Renewal> renewals;
    struct Loan {
        QString title;
        QDate lent{};
        QDate due{};
        QDate returned{};
    };
    std::vector<Loan> openLoans;
    std::vector<Loan> history;
    struct Reservation {
        QString title;
        QDate since{};
        // "vár", "félretéve", "teljesült", "lejárt", "törölve".
        QString state;
    };
    std::vector<Reservation> reservations;
    struct Notice {
        QDate day{};
        // "félretéve", "lejárat", "felszólítás".
        QString kind;
        // "elküldve", "sikertelen".
        QString state;
    };
    std::vector<Notice> notices;
    struct LogEntry {
        QString when;
        QString who;
        QString table;
        QString action;
        QString changes;
    };
    std::vector<LogEntry> log;
};

// None when no member has the id. Each give-out is written into the register of
// give-outs in the same transaction, so that it is refused where that may not be
// written (on a shared server, every role but the librarian's).
std::optional<MemberAccessData> memberAccessData(db::Database& database, std::int32_t member);

} // namespace rules
