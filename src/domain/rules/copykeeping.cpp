/*
 * Reads and writes how a copy is kept and the provenance marks it bears. Use, museum ground and
 * condition are columns of the copy's own row, written through one shared update text either to a
 * range of inventory numbers or to one copy by its id; the marks are rows of their own that name
 * the copy by id. changeCopyKeeping runs keepingRefusal before it writes, while writeKeeping does
 * not, so its caller has to check the values first and commit afterwards.
 */
#include "rules/copykeeping.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

// Built at the first call and not at namespace level: the two texts are defined in another source
// file, and a list built at start-up might be made before them. keepingRefusal accepts just these
// texts.
const QStringList& copyUses()
{
    static const QStringList uses{lendableUse, readingRoomUse};
    return uses;
}

// keepingRefusal compares a ground with these texts exactly. If one is reworded, a copy that still
// holds the old wording is refused at its next change until another ground is chosen.
const QStringList& museumGrounds()
{
    static const QStringList grounds{QStringLiteral("kézirat"),
                                     QStringLiteral("1701 előtti nyomtatvány"),
                                     QStringLiteral("1851 előtti magyar nyomtatvány"),
                                     QStringLiteral("1851 előtti külföldi hungarikum"),
                                     QStringLiteral("kötése miatt"),
                                     QStringLiteral("possessora miatt"),
                                     QStringLiteral("ritkasága miatt")};
    return grounds;
}

// addProvenance checks a new mark's kind against this list; reading the marks does not, so a mark
// of a kind no longer listed is still shown.
const QStringList& provenanceKinds()
{
    static const QStringList kinds{QStringLiteral("ex libris"), QStringLiteral("bélyegző"), QStringLiteral("ajánlás"),
                                   QStringLiteral("megjegyzés")};
    return kinds;
}

// An id that names no copy is no error here: it gives the lendable use with everything else empty
// and the date invalid.
CopyKeeping copyKeeping(db::Database& database, std::int32_t copy)
{
    db::Query query(QStringLiteral("megorzes"), database.name());
    query.add(QStringLiteral("Select hasznalat,muzealis,allapot,allapot_megjegyzes,allapot_datum from tpeldany"));
    query.add(QStringLiteral("where peldanyazon=:peldanyazon"));
    query.bindInteger(QStringLiteral("peldanyazon"), copy);
    query.open();
    CopyKeeping keeping{lendableUse, {}, {}, {}, {}};
    if (!query.eof())
        keeping = CopyKeeping{query.fieldText(QStringLiteral("hasznalat")), query.fieldText(QStringLiteral("muzealis")),
                              query.fieldText(QStringLiteral("allapot")),
                              query.fieldText(QStringLiteral("allapot_megjegyzes")),
                              lentOn(query, QStringLiteral("allapot_datum"))};
    query.close();
    return keeping;
}

// Gives the first reason found, in the order use, ground, condition. An empty ground passes, as
// does a condition without a day; a day without a condition does not: 2026-12-16 with a condition
// of blanks alone is refused, because the condition is trimmed first.
std::optional<QString> keepingRefusal(const CopyKeeping& keeping)
{
    if (!copyUses().contains(keeping.use))
        return QStringLiteral("Válassza ki, hogyan használható a példány!");
    if (!keeping.museumGround.isEmpty() && !museumGrounds().contains(keeping.museumGround))
        return QStringLiteral("Ismeretlen muzeális jelleg: %1").arg(keeping.museumGround);
    if (keeping.conditionDate.isValid() && keeping.condition.trimmed().isEmpty())
        return QStringLiteral("Az állapot dátumához adja meg az állapotot is!");
    return std::nullopt;
}

namespace {

// Binds the five parameters of keepingUpdate, so the names here and there must agree; those of the
// where clause are the caller's to bind. The use and the ground go in untrimmed, as they must
// equal a listed text, while the condition and its note are typed freely and lose their outer
// blanks.
void bindKeeping(db::Query& query, const CopyKeeping& keeping)
{
    query.bindText(QStringLiteral("hasznalat"), keeping.use);
    query.bindTextOrNone(QStringLiteral("muzealis"), keeping.museumGround);
    query.bindTextOrNone(QStringLiteral("allapot"), keeping.condition.trimmed());
    query.bindTextOrNone(QStringLiteral("megjegyzes"), keeping.conditionNote.trimmed());
    query.bindTextOrNone(QStringLiteral("datum"),
                         keeping.conditionDate.isValid() ? loanDateValue(keeping.conditionDate) : QString());
}

// Has no where clause: whoever adds this text must add one before executing, or every copy in the
// register would be overwritten.
const QString keepingUpdate =
    QStringLiteral("Update tpeldany set hasznalat=:hasznalat,muzealis=:muzealis,allapot=:allapot,"
                   "allapot_megjegyzes=:megjegyzes,allapot_datum=:datum");

} // namespace

// Both ends count: 120 to 122 writes to the copies numbered 120, 121 and 122, and the same number
// twice to a single copy. All five columns are replaced, so an empty field clears what was kept.
// The query's earlier text is dropped first.
void writeKeeping(db::Query& query, std::int32_t first, std::int32_t last, const CopyKeeping& keeping)
{
    query.clear();
    query.add(keepingUpdate);
    query.add(QStringLiteral("where leltariszam between :elso and :utolso"));
    bindKeeping(query, keeping);
    query.bindInteger(QStringLiteral("elso"), first);
    query.bindInteger(QStringLiteral("utolso"), last);
    query.execute();
}

KeepingOutcome changeCopyKeeping(db::Database& database, std::int32_t copy, const CopyKeeping& keeping)
{
    if (const std::optional<QString> reason = keepingRefusal(keeping))
        return keeping::Refused{*reason};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("megorzes"), database.name());
    query.add(keepingUpdate);
    query.add(QStringLiteral("where peldanyazon=:peldanyazon"));
    bindKeeping(query, keeping);
    query.bindInteger(QStringLiteral("peldanyazon"), copy);
    // No row updated means that no copy has the id any more; the return comes before the commit.
    if (query.execute() == 0)
        return keeping::CopyGone{};
    transaction.commit();
    return keeping::Changed{};
}

std::vector<Provenance> provenanceOf(db::Database& database, std::int32_t copy)
{
    db::Query query(QStringLiteral("megorzes"), database.name());
    query.add(QStringLiteral("Select proveazon,fajta,szoveg,tulajdonos from tproveniencia"));
    query.add(QStringLiteral("where peldany=:peldany order by proveazon"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    std::vector<Provenance> marks;
    for (query.open(); !query.eof(); query.next())
        marks.push_back({query.fieldInteger(QStringLiteral("proveazon")), query.fieldText(QStringLiteral("fajta")),
                         query.fieldText(QStringLiteral("szoveg")), query.fieldText(QStringLiteral("tulajdonos"))});
    query.close();
    return marks;
}

ProvenanceOutcome addProvenance(db::Database& database, std::int32_t copy, const Provenance& mark)
{
    if (!provenanceKinds().contains(mark.kind))
        return keeping::Refused{QStringLiteral("Válassza ki a bejegyzés fajtáját!")};
    // Either one is enough: a stamp may be legible with its owner unknown, or the owner known
    // without a text. Blanks alone count as nothing.
    if (mark.text.trimmed().isEmpty() && mark.formerOwner.trimmed().isEmpty())
        return keeping::Refused{QStringLiteral("Adja meg a bejegyzés szövegét vagy a korábbi tulajdonost!")};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("megorzes"), database.name());
    // The copy stays until the mark is written: one deleted meanwhile leaves no mark
    // naming nothing.
    if (!lockRow(query, database, QStringLiteral("Select peldanyazon from tpeldany where peldanyazon=:peldanyazon"),
                 QStringLiteral("peldanyazon"), copy))
        return keeping::CopyGone{};
    // The same query now takes the insert, so the lock's select is closed and cleared; the lock
    // itself lasts as long as the transaction.
    query.close();
    query.clear();
    query.add(QStringLiteral("Insert into tproveniencia (peldany,fajta,szoveg,tulajdonos)"));
    query.add(QStringLiteral("values (:peldany,:fajta,:szoveg,:tulajdonos) returning proveazon"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.bindText(QStringLiteral("fajta"), mark.kind);
    query.bindTextOrNone(QStringLiteral("szoveg"), mark.text.trimmed());
    query.bindTextOrNone(QStringLiteral("tulajdonos"), mark.formerOwner.trimmed());
    // The insert returns the new mark's id as a row, hence open and not execute.
    query.open();
    const keeping::Added added{query.fieldInteger(QStringLiteral("proveazon"))};
    query.close();
    transaction.commit();
    return added;
}

bool removeProvenance(db::Database& database, std::int32_t mark)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("megorzes"), database.name());
    query.add(QStringLiteral("Delete from tproveniencia where proveazon=:proveazon"));
    query.bindInteger(QStringLiteral("proveazon"), mark);
    // False when the delete found no row, as when the mark was removed twice.
    const bool removed = query.execute() > 0;
    transaction.commit();
    return removed;
}

// A mark with both an owner and a text shows only the owner. A "bélyegző" with the text A and no
// owner, then an "ex libris" of owner B, give "bélyegző: A; ex libris: B". Both values go into one
// arg call, so that a "%2" inside a mark's own text is not taken for a place to fill.
QString provenanceLine(const std::vector<Provenance>& marks)
{
    QStringList parts;
    for (const Provenance& mark : marks)
        parts.append(
            QStringLiteral("%1: %2").arg(mark.kind, mark.formerOwner.isEmpty() ? mark.text : mark.formerOwner));
    return parts.join(QStringLiteral("; "));
}

namespace {

// Expects a query whose text and parameters are set and which selects these four columns by name;
// leaves it closed, ready for another statement.
std::vector<Provenance> marksFrom(db::Query& query)
{
    std::vector<Provenance> marks;
    for (query.open(); !query.eof(); query.next())
        marks.push_back({query.fieldInteger(QStringLiteral("proveazon")), query.fieldText(QStringLiteral("fajta")),
                         query.fieldText(QStringLiteral("szoveg")), query.fieldText(QStringLiteral("tulajdonos"))});
    query.close();
    return marks;
}

} // namespace

// Replaces whatever the query held, so a caller must have finished reading its own rows. A number
// that no copy has gives an empty line.
QString provenanceLineOfNumber(db::Query& query, std::int32_t number)
{
    query.clear();
    query.add(QStringLiteral("Select v.proveazon,v.fajta,v.szoveg,v.tulajdonos from tproveniencia v"));
    query.add(QStringLiteral("join tpeldany p on p.peldanyazon=v.peldany where p.leltariszam=:leltariszam"));
    query.add(QStringLiteral("order by v.proveazon"));
    query.bindInteger(QStringLiteral("leltariszam"), number);
    return provenanceLine(marksFrom(query));
}

std::vector<CopyProvenance> provenanceOfBook(db::Database& database, std::int32_t book)
{
    db::Query query(QStringLiteral("megorzes"), database.name());
    // "exists" rather than a join, so that a copy with three marks is listed once and not three
    // times.
    query.add(QStringLiteral("Select p.leltariszam from tpeldany p where p.konyv=:konyv and exists"));
    query.add(QStringLiteral("(select 1 from tproveniencia v where v.peldany=p.peldanyazon) order by p.leltariszam"));
    query.bindInteger(QStringLiteral("konyv"), book);
    std::vector<CopyProvenance> copies;
    // The numbers are all collected before any marks are read: provenanceLineOfNumber clears and
    // reopens this same query, which would end the walk after its first row.
    for (query.open(); !query.eof(); query.next())
        copies.push_back({query.fieldInteger(QStringLiteral("leltariszam")), QString()});
    query.close();
    // One more statement for each copy found: three copies with marks cost four statements in all.
    for (CopyProvenance& copy : copies)
        copy.marks = provenanceLineOfNumber(query, copy.number);
    return copies;
}

} // namespace rules
