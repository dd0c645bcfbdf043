#pragma once

#include "records/table.h"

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
} // namespace membersave

using MemberSaveOutcome =
    std::variant<membersave::Saved, membersave::CardHeld, membersave::Gone, membersave::ChangedMeanwhile>;

MemberSaveOutcome saveMember(db::Database& database, const MemberSave& save);

} // namespace rules
