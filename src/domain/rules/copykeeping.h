#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace db {
class Database;
class Query;
} // namespace db

// What a museum's library keeps of a copy beside its number and price: how it may be
// used, the ground on which it is a museum-grade document, its condition, and the
// marks its former owners left in it.
namespace rules {

// The uses a copy may have, the lendable one first.
const QStringList& copyUses();
// The grounds on which the decree counts a document museum-grade.
const QStringList& museumGrounds();
// The kinds of provenance mark.
const QStringList& provenanceKinds();

struct CopyKeeping {
    QString use;
    // Empty where the copy is no museum-grade document.
    QString museumGround;
    QString condition;
    QString conditionNote;
    // Invalid where the condition was never judged.
    QDate conditionDate;
};

struct Provenance {
    std::int32_t id = 0;
    QString kind;
    QString text;
    QString formerOwner;
};

namespace keeping {
struct Changed { };
struct CopyGone { };
struct Refused {
    QString reason;
};
struct Added {
    std::int32_t id = 0;
};
} // namespace keeping

using KeepingOutcome = std::variant<keeping::Changed, keeping::CopyGone, keeping::Refused>;
using ProvenanceOutcome = std::variant<keeping::Added, keeping::CopyGone, keeping::Refused>;

// Why the register would not keep it; none where it would.
std::optional<QString> keepingRefusal(const CopyKeeping& keeping);
// Writes it to the copies numbered first to last, within the caller's transaction.
void writeKeeping(db::Query& query, std::int32_t first, std::int32_t last, const CopyKeeping& keeping);

CopyKeeping copyKeeping(db::Database& database, std::int32_t copy);
KeepingOutcome changeCopyKeeping(db::Database& database, std::int32_t copy, const CopyKeeping& keeping);

// The copy's marks in the order they were recorded.
std::vector<Provenance> provenanceOf(db::Database& database, std::int32_t copy);
ProvenanceOutcome addProvenance(db::Database& database, std::int32_t copy, const Provenance& mark);
// False where the mark was gone already.
bool removeProvenance(db::Database& database, std::int32_t mark);

// The marks as one line, as a label or a record shows them: each its kind and its
// former owner, or its text where it names no owner; empty where there are none.
QString provenanceLine(const std::vector<Provenance>& marks);
// The marks of the copy with the inventory number, as one line.
QString provenanceLineOfNumber(db::Query& query, std::int32_t number);

struct CopyProvenance {
    std::int32_t number = 0;
    QString marks;
};

// The title's copies that bear marks, by inventory number, each with its marks as one
// line.
std::vector<CopyProvenance> provenanceOfBook(db::Database& database, std::int32_t book);

} // namespace rules
