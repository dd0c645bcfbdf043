#pragma once

#include "db/query.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Every state a copy can be in, and how the register tells it: the one definition
// the desk, the stock check, the copies window, the inventory book and the statistics
// read, so that no two of them can tell a copy's state apart.
namespace rules {

// In the order of precedence: where the register holds more than one of them for a
// copy, the first names it. A lending and an exhibition loan refuse each other's
// copy, a hold is set aside only from the shelf and a reading-room copy is neither
// lent nor reserved, so the order settles only what rows written by another program,
// or left behind by a withdrawal, still say of a copy.
enum class CopyStatus { Withdrawn, OnExhibition, Lent, Held, ReadingRoom, OnShelf };

// What the register says of one copy, from which its state follows.
struct CopyStatusFacts {
    bool withdrawn = false;
    // The withdrawal list's label ("2027/1"); empty where the list is gone.
    QString withdrawnOn;
    // The institution the copy is out at; an empty text for a login that may see
    // that it is out but not where.
    std::optional<QString> exhibitionAt;
    bool lent = false;
    bool held = false;
    bool readingRoomOnly = false;

    CopyStatus status() const;
    // The state with what it names, as the desk and the stock check show it:
    // "kiállításon: <intézmény>", "törölve: 2027/1".
    QString text() const;
};

// "törölve", "kiállításon", "kölcsönben", "félretéve", "helyben használható", "a polcon".
QString copyStatusText(CopyStatus status);
// The state with what it names, "kiállításon: Ferenczy Múzeum"; the plain text where
// it names nothing.
QString copyStatusText(CopyStatus status, const QString& detail);

// What a reader takes of the copies' states: all; only that a copy is out (a reading
// room's login, which reads the loans' and exhibitions' marks alone and no
// reservation); or the stock's own records alone, its withdrawals and uses, for a
// record of the stock such as the inventory book, which any login may read.
enum class StatusAccess { Full, Marks, Stock };

// The state's columns of the copy whose tpeldany row the alias names, for a select
// list of one copy or of a few (a title's): allapot_torles (the withdrawal entry's
// list), allapot_jegyzek (its label), allapot_kiallitas, allapot_kolcsazon (the first
// loan that names the copy), allapot_varo (the member it is held for; none under
// Marks) and allapot_hasznalat; under Stock, none but the withdrawal's and the use.
// Each is a sub-select by a key of the copy's row, not a join: the server keeps its
// tables behind ordered views, and a join with one walks its rows, where a sub-select
// looks the key up.
QString copyStatusColumns(const QString& copy, StatusAccess access = StatusAccess::Full);

// The same columns' facts, read row by row: the columns are found once, as a walk of
// every copy reads them.
class CopyStatusRow {
public:
    // On an open query whose select list holds copyStatusColumns.
    explicit CopyStatusRow(const db::Query& query);
    CopyStatusFacts facts() const;
    // The first loan that names the copy; none where none does.
    std::optional<std::int32_t> loan() const;
    std::optional<std::int32_t> heldFor() const;

private:
    const db::Query& m_query;
    db::Query::Column m_withdrawal;
    db::Query::Column m_label;
    db::Query::Column m_exhibition;
    db::Query::Column m_loan;
    db::Query::Column m_heldFor;
    db::Query::Column m_use;
};

// The states of every copy at once, for a list that walks the whole stock: each
// state's table read once, and the copies' own walk asks here by id. A sub-select for
// each of a hundred thousand copies costs the server several times the walk itself.
// The same facts as copyStatusColumns gives, under full access.
class CopyStatuses {
public:
    // Read by the query, in its connection's transaction.
    explicit CopyStatuses(db::Query& query);
    // The copy's facts, of the use its row gives (tpeldany.hasznalat).
    CopyStatusFacts facts(std::int32_t copy, QStringView use) const;

private:
    QHash<std::int32_t, QString> m_withdrawnOn;
    QHash<std::int32_t, QString> m_exhibitedAt;
    QSet<std::int32_t> m_lent;
    QSet<std::int32_t> m_held;
};

// The same states as conditions on the copy's row, for statements that count or
// choose copies in sets; each an exists by key.
QString withdrawnCondition(const QString& copy);
QString onExhibitionCondition(const QString& copy);
QString lentCondition(const QString& copy);
// The institution the copy is out at on an exhibition loan; null where it is in.
QString exhibitionInstitutionOf(const QString& copy);
// Withdrawn on a list dated on or before the day the parameter names (":vege").
QString withdrawnByCondition(const QString& copy, const QString& dayParameter);
// Out on an exhibition loan on the day the parameter names, whose item is x and loan e.
QString onExhibitionOnCondition(const QString& item, const QString& loan, const QString& dayParameter);

} // namespace rules
