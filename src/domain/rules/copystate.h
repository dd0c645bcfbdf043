#pragma once

#include "rules/copystatus.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Database;
class Query;
} // namespace db

// The rules' own read of a copy by its inventory number, for the desk's scans, the
// withdrawal lists and the stock checks' entries; not for the windows. One statement,
// whatever the register holds: each of its parts is a look-up by a key, so that a scan
// costs the same on a copy of any number.
namespace rules {

// A copy's use as the register keeps it.
extern const QString readingRoomUse;
extern const QString lendableUse;

struct CopyState {
    std::int32_t copy = 0;
    // None where the book's row is gone and the copy stayed behind.
    std::optional<std::int32_t> book;
    QString title;
    QString shelfMark;
    std::optional<std::int32_t> price;
    // The label of the withdrawal list that holds the copy ("2027/1"); none while the
    // copy is in the stock, or where the list was not asked for.
    std::optional<QString> withdrawnOn;
    // The first loan that names the copy, and its member's name (empty where the
    // member is gone).
    std::optional<std::int32_t> loan;
    QString holder;
    // The copy is read in the reading room only, never lent.
    bool readingRoomOnly = false;
    // The institution that holds the copy on an exhibition loan not yet back.
    std::optional<QString> onExhibitionAt;
    // The member the copy is held for, who reserved its title: her id, name and the
    // day she reserved it; none while no one waits for it.
    std::optional<std::int32_t> heldFor;
    QString heldForName;
    QDate heldSince;
    // The ground on which the copy is a museum-grade document; empty where it is none.
    QString museumGround;
    // The same facts as the rules read a copy's state by, withdrawn only where the
    // withdrawal list was asked for.
    CopyStatusFacts facts;

    CopyStatus status() const { return facts.status(); }
};

// The copy that has the number, as this transaction sees it now, locking nothing. The
// withdrawal list is read only where asked for: a return takes a copy back whether or
// not a list withdrew it.
std::optional<CopyState> copyState(db::Query& query, std::int32_t number, bool withWithdrawal);

// The same under the locks that make it hold until the transaction ends: the copy's
// book, which every lending of the title locks, then the copy itself, so that a rule
// that locks a member or a list first and then calls this waits in the lending's
// order and never holds what a lending waits for. None where the number names no copy
// any more, or names another one than it did when the book was looked up.
std::optional<CopyState> lockedCopyState(db::Query& query, const db::Database& database, std::int32_t number,
                                         bool withWithdrawal);

} // namespace rules
