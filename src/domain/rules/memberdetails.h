#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Database;
class Query;
} // namespace db

namespace rules {

// How a member gave consent to be contacted.
const QStringList& consentWays();

// One way of contact's consent: the day it was given and how; none while the day is
// invalid.
struct Consent {
    QDate day{};
    QString way;
    bool given() const { return day.isValid() && !way.trimmed().isEmpty(); }
    bool operator==(const Consent&) const = default;
};

// The registration data kept beside the member page's fields.
struct MemberDetails {
    QString birthName;
    QString birthPlace;
    QDate birthDate{};
    QString email;
    Consent emailConsent;
    Consent phoneConsent;
    bool operator==(const MemberDetails&) const = default;
};

// Why the details cannot be kept for a member whose phone number is the one given,
// in Hungarian; none when they can.
std::optional<QString> detailsProblem(const MemberDetails& details, const QString& phone, QDate today);

// The member's details as stored, with the day her membership is valid until; none
// when no member has the id.
struct StoredDetails {
    MemberDetails details;
    QDate validUntil{};
    QDate erased{};
};
std::optional<StoredDetails> readMemberDetails(db::Database& database, std::int32_t member);

namespace details {
struct Saved { };
struct Refused {
    QString reason;
};
struct Gone { };
} // namespace details

using DetailsOutcome = std::variant<details::Saved, details::Refused, details::Gone>;

DetailsOutcome saveMemberDetails(db::Database& database, std::int32_t member, const MemberDetails& typed);

// The details' columns of the member table and their values bound by the same names,
// for a member rule's statement that writes them with the member's own fields; and
// their update for a member, checked before, inside a caller's transaction.
const QStringList& detailColumns();
void bindDetails(db::Query& query, const MemberDetails& typed);
void updateDetails(db::Query& query, std::int32_t member, const MemberDetails& typed);

// Renews the membership until the day given: a row of the renewals, and the member's
// new last day.
DetailsOutcome renewMembership(db::Database& database, std::int32_t member, QDate until);

} // namespace rules
