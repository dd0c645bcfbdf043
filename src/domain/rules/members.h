#pragma once

#include "records/table.h"
#include "rules/memberdetails.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Database;
}

namespace rules {

// The member table as the member page's editor and the member rules work on it.
const records::Table& tagtabla();
// The member's columns in the order the values below list them.
const QStringList& memberColumns();

struct MemberSave {
    // None for a new member.
    std::optional<std::int32_t> member;
    QStringList typed;
    // What a changed member held as it was loaded: it is changed only where it still
    // holds that, unless overwrite says otherwise.
    QStringList loaded;
    // The librarian was told the identity card number is another member's already.
    bool cardConfirmed = false;
    bool overwrite = false;
    // The day a new member joins; none (invalid) keeps none.
    QDate joined{};
    // The registration data saved with her, with the consent a phone number typed
    // anew needs; none keeps what she has.
    std::optional<MemberDetails> details{};
};

namespace membersave {
struct Saved { };
// Another member has the identity card number as typed; an empty number, or one of
// blanks alone, is never anyone's.
struct CardHeld {
    QString holder;
};
struct Gone { };
struct ChangedMeanwhile {
    QStringList now;
};
// A phone number typed anew (for a new member, or other than the one loaded) is kept
// only with her consent, which is not stored: it is to come with the details. A
// number she had before consents were kept stays as it is.
struct ConsentNeeded { };
// The details came with the save, and their rules refuse them.
struct DetailsRefused {
    QString reason;
};
} // namespace membersave

using MemberSaveOutcome =
    std::variant<membersave::Saved, membersave::CardHeld, membersave::Gone, membersave::ChangedMeanwhile,
                 membersave::ConsentNeeded, membersave::DetailsRefused>;

MemberSaveOutcome saveMember(db::Database& database, const MemberSave& save);

} // namespace rules
