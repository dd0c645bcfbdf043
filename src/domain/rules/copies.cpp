/*
 * Adds, changes and deletes the copies of titles and hands out their inventory numbers. Input is
 * checked first, then the row concerned is locked, then the counter row in tpeldany_szamlalo is
 * taken before a number is tested or given, so concurrent requests for numbers run one after
 * another. The outcome comes back as a variant, and the public functions that open a transaction
 * commit it only on success. The functions ending in Within work on the caller's query and leave
 * the commit to the caller. Every helper that takes a query replaces its statement, so a result
 * must be read and closed before the next helper is called.
 */
#include "rules/copies.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/books.h"
#include "rules/rowlock.h"
#include "rules/withdrawals.h"

#include <limits>

namespace rules {

namespace {

// Gives the first broken rule as a sentence for the librarian, or none where the data may be
// stored. A missing price passes and so does 0; only a negative one is refused. Adding and
// changing copies both go through this check.
std::optional<QString> refusal(const CopyData& data)
{
    if (!copySources().contains(data.source))
        return QStringLiteral("A forrás csak %1 lehet.").arg(copySources().join(QStringLiteral(", ")));
    if (data.price && *data.price < 0)
        return QStringLiteral("Az ár nem lehet negatív.");
    return std::nullopt;
}

std::optional<QString> refusal(const NewCopies& copies)
{
    // The count is tested first because the next check subtracts it from the largest integer,
    // which needs a positive count to stay in range.
    if (copies.count < 1 || copies.count > maxCopiesAtOnce)
        return QStringLiteral("Egyszerre 1 és %1 közötti számú példány vehető fel.").arg(maxCopiesAtOnce);
    // The upper limit leaves room for the whole run of numbers: with 3 copies the highest first
    // number accepted is 2147483644, which ends the run at 2147483646.
    if (copies.firstNumber
        && (*copies.firstNumber < 1 || *copies.firstNumber > std::numeric_limits<std::int32_t>::max() - copies.count))
        return QStringLiteral("A leltári szám pozitív egész szám legyen.");
    return refusal(copies.data);
}

// Binds the five values that the insert in addWithin and the update in changeCopy have in common,
// so both statements must use these parameter names. Each value is bound on every call, also when
// it is missing; otherwise a statement run several times could keep the value of an earlier run.
void bindData(db::Query& query, const CopyData& data)
{
    query.bindText(QStringLiteral("jelzet"), data.shelfMark);
    // A missing date is bound as an empty text, which the statements turn into null with
    // nullif(:beszerzes,'').
    if (data.accession.isValid())
        query.bindText(QStringLiteral("beszerzes"), accessionValue(data.accession));
    else
        query.bindText(QStringLiteral("beszerzes"), QString());
    query.bindText(QStringLiteral("forras"), data.source);
    if (data.price)
        query.bindInteger(QStringLiteral("ar"), *data.price);
    else
        query.bindNoInteger(QStringLiteral("ar"));
    query.bindText(QStringLiteral("megjegyzes"), data.note);
}

// The highest number ever given, brought up to any copy's number that another
// program wrote without moving it. The update takes the counter's row, so that two
// librarians adding at once queue here; a counter row lost is made again.
std::int32_t highestNumberGiven(db::Query& query)
{
    query.clear();
    // With the counter at 10 and the highest copy at 14 the counter becomes 14; with the counter
    // at 14 and the highest copy at 10 it stays 14. The row is written even when its value does
    // not change, because the write is what holds it until the transaction ends.
    query.add(QStringLiteral("Update tpeldany_szamlalo set utolso=case"));
    query.add(QStringLiteral("when utolso>=(select coalesce(max(leltariszam),0) from tpeldany) then utolso"));
    query.add(QStringLiteral("else (select max(leltariszam) from tpeldany) end"));
    // No row updated means the counter row is missing. The new one starts from the highest number
    // among the copies, or from 0 where there are none.
    if (query.execute() == 0) {
        query.clear();
        query.add(
            QStringLiteral("Insert into tpeldany_szamlalo (utolso) select coalesce(max(leltariszam),0) from tpeldany"));
        query.execute();
    }
    query.clear();
    query.add(QStringLiteral("Select utolso from tpeldany_szamlalo"));
    query.open();
    const std::int32_t highest = query.fieldInteger(QStringLiteral("utolso"));
    query.close();
    return highest;
}

// Only ever moves the counter up. With the counter at 50, copies added under the chosen numbers 20
// to 22 leave it at 50, while a chosen 80 raises it to 80 and the next number given is 81.
void raiseHighestNumber(db::Query& query, std::int32_t number)
{
    query.clear();
    query.add(QStringLiteral("Update tpeldany_szamlalo set utolso=:szam where utolso<:szam"));
    query.bindInteger(QStringLiteral("szam"), number);
    query.execute();
}

// The lowest number of the range that a copy other than the one named has; none
// where the range is free.
std::optional<std::int32_t> takenNumber(db::Query& query, std::int32_t first, std::int32_t last, std::int32_t except)
{
    query.clear();
    query.add(QStringLiteral("Select min(leltariszam) as foglalt from tpeldany"));
    query.add(QStringLiteral("where leltariszam between :elso and :utolso and peldanyazon<>:kiveve"));
    query.bindInteger(QStringLiteral("elso"), first);
    query.bindInteger(QStringLiteral("utolso"), last);
    query.bindInteger(QStringLiteral("kiveve"), except);
    query.open();
    std::optional<std::int32_t> taken;
    // An aggregate without grouping returns one row even when nothing matches, so a free range
    // shows as a null minimum and not as an empty result.
    if (!query.isNull(QStringLiteral("foglalt")))
        taken = query.fieldInteger(QStringLiteral("foglalt"));
    query.close();
    return taken;
}

// The lowest number of the range that the register gave once to a copy other than
// the one named, deleted or renumbered since; none where it gave none of them.
std::optional<std::int32_t> givenBefore(db::Query& query, std::int32_t first, std::int32_t last, std::int32_t except)
{
    query.clear();
    query.add(QStringLiteral("Select min(leltariszam) as kiadott from tleltariszamok"));
    // Excepting the copy itself lets it take back a number recorded as its own: a copy renumbered
    // from 12 to 15 may return to 12, while another copy may not have 12.
    query.add(QStringLiteral("where leltariszam between :elso and :utolso and peldany<>:kiveve"));
    query.bindInteger(QStringLiteral("elso"), first);
    query.bindInteger(QStringLiteral("utolso"), last);
    query.bindInteger(QStringLiteral("kiveve"), except);
    query.open();
    std::optional<std::int32_t> given;
    if (!query.isNull(QStringLiteral("kiadott")))
        given = query.fieldInteger(QStringLiteral("kiadott"));
    query.close();
    return given;
}

QString givenBeforeText(std::int32_t number)
{
    return QStringLiteral("A(z) %1 leltári számot a nyilvántartás már kiadta egy azóta törölt vagy átszámozott "
                          "példánynak, és egy leltári szám nem adható ki újra. Adjon meg másik számot, vagy hagyja "
                          "üresen, és a program ad egyet.")
        .arg(number);
}

// Does the whole addition inside the caller's transaction. The counter may already have been
// written when NumberTaken or Refused is returned, so a caller should commit only on Added.
AddCopiesOutcome addWithin(db::Query& query, db::Database& database, const NewCopies& copies)
{
    if (const std::optional<QString> reason = refusal(copies))
        return copies::Refused{*reason};
    if (copies.keeping) {
        if (const std::optional<QString> reason = keepingRefusal(*copies.keeping))
            return copies::Refused{*reason};
    }
    // The title's row is locked before the counter's. The lock leaves its result open on the
    // query, hence the close before the next statement.
    if (!lockRow(query, database, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                 QStringLiteral("konyvazon"), copies.book))
        return copies::BookGone{};
    query.close();
    const std::int32_t highest = highestNumberGiven(query);
    std::int32_t first = highest + 1;
    if (copies.firstNumber) {
        first = *copies.firstNumber;
        // Numbers on existing copies are looked for first, so that the sentence about deleted or
        // renumbered copies is given only when no copy holds a number of the range. The 0 stands
        // for no copy to except, as the new ones have no id yet.
        if (const std::optional<std::int32_t> taken = takenNumber(query, first, first + copies.count - 1, 0))
            return copies::NumberTaken{*taken};
        if (const std::optional<std::int32_t> given = givenBefore(query, first, first + copies.count - 1, 0))
            return copies::Refused{givenBeforeText(*given)};
    } else if (highest > std::numeric_limits<std::int32_t>::max() - copies.count) {
        return copies::Refused{QStringLiteral("Elfogytak a kiadható leltári számok.")};
    }
    // Both ends belong to the range. With the counter at 120 and three copies asked for without a
    // first number, first is 121 and last is 123, and the counter is then raised to 123.
    const std::int32_t last = first + copies.count - 1;
    query.clear();
    query.add(QStringLiteral("Insert into tpeldany (konyv,leltariszam,jelzet,beszerzes,forras,ar,megjegyzes)"));
    query.add(QStringLiteral("values (:konyv,:leltariszam,:jelzet,nullif(:beszerzes,''),:forras,:ar,:megjegyzes)"));
    for (std::int32_t number = first; number <= last; ++number) {
        query.bindInteger(QStringLiteral("konyv"), copies.book);
        query.bindInteger(QStringLiteral("leltariszam"), number);
        bindData(query, copies.data);
        query.execute();
    }
    // The keeping data is addressed by inventory number, so it can be written only once the rows
    // with these numbers exist.
    if (copies.keeping)
        writeKeeping(query, first, last, *copies.keeping);
    raiseHighestNumber(query, last);
    return copies::Added{first, last};
}

// What names the copy and so keeps it, by the first that does: a loan or the loans'
// history, a withdrawal list, a stock check.
std::optional<DeleteCopyOutcome> recordNaming(db::Query& query, std::int32_t copy)
{
    query.clear();
    query.add(QStringLiteral("Select (select count(*) from tkolcsonzes where peldany=:peldany)"));
    query.add(QStringLiteral("+ (select count(*) from tkolcsonzes_elozmeny where peldany=:peldany)"));
    // Lent to an institution for an exhibition, or read in the reading room: its
    // record names the copy as a loan does.
    query.add(QStringLiteral("+ (select count(*) from tkiallitasi_tetel where peldany=:peldany)"));
    query.add(QStringLiteral("+ (select count(*) from thelybenhasznalat where peldany=:peldany) as db"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.open();
    const bool everLent = query.fieldInteger(QStringLiteral("db")) > 0;
    query.close();
    if (everLent)
        return copies::EverLent{};
    query.clear();
    query.add(QStringLiteral("Select j.ev,j.sorszam from ttorlesijegyzek_tetel t"));
    query.add(QStringLiteral("join ttorlesijegyzek j on j.jegyzekazon=t.jegyzek where t.peldany=:peldany"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.open();
    // An empty label stands for a copy on no withdrawal list, so withdrawalListLabel must give a
    // text that is not empty for every list, or the copy would pass as free to delete.
    const QString label = query.eof()
        ? QString()
        : withdrawalListLabel(query.fieldInteger(QStringLiteral("ev")), query.fieldInteger(QStringLiteral("sorszam")));
    query.close();
    if (!label.isEmpty())
        return copies::Withdrawn{label};
    query.clear();
    query.add(
        QStringLiteral("Select e.nev from tellenorzes_latott l join tellenorzes e on e.ellenorzesazon=l.ellenorzes"));
    query.add(QStringLiteral("where l.peldany=:peldany order by e.ellenorzesazon"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.open();
    // The optional, not the text, tells whether a check was found, so a check with an empty name
    // still keeps the copy. Where several name it, the one with the lowest id is reported.
    const std::optional<QString> check =
        query.eof() ? std::nullopt : std::optional(query.fieldText(QStringLiteral("nev")));
    query.close();
    if (check)
        return copies::InCheck{*check};
    return std::nullopt;
}

// Sets only the title and the accession date. The other defaults of NewCopies have to pass
// refusal(), since addBookWithFirstCopy treats every outcome but Added as a failure.
NewCopies firstCopyOf(std::int32_t book, QDate today)
{
    NewCopies first;
    first.book = book;
    first.data.accession = today;
    return first;
}

} // namespace

// Asks the same question as deleteCopyWithin without deleting anything, so a caller can decide
// beforehand. It replaces the statement on the query it is given.
bool copyKeptByRecords(db::Query& query, std::int32_t copy)
{
    return recordNaming(query, copy).has_value();
}

// Does not test whether the copy exists: an unknown id also ends in Deleted. deleteCopy locks the
// row first and so can answer CopyGone; another caller has to see to this itself, and to the
// commit.
DeleteCopyOutcome deleteCopyWithin(db::Query& query, std::int32_t copy)
{
    if (std::optional<DeleteCopyOutcome> kept = recordNaming(query, copy))
        return *kept;
    // The marks found in a copy, its earlier conditions and its restorations go with
    // it: they describe nothing else.
    for (const QString& table :
         {QStringLiteral("tproveniencia"), QStringLiteral("tallapot_elozmeny"), QStringLiteral("trestauralas")}) {
        query.clear();
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above; the id is bound.
        query.add(QStringLiteral("Delete from %1 where peldany=:peldanyazon").arg(table));
        query.bindInteger(QStringLiteral("peldanyazon"), copy);
        query.execute();
    }
    query.clear();
    query.add(QStringLiteral("Delete from tpeldany where peldanyazon=:peldanyazon"));
    query.bindInteger(QStringLiteral("peldanyazon"), copy);
    query.execute();
    return copies::Deleted{};
}

// The one list behind both the check in refusal() and the sentence that names the choices, so a
// source added here is accepted and told at once.
const QStringList& copySources()
{
    static const QStringList sources{QStringLiteral("vétel"), QStringLiteral("ajándék"), QStringLiteral("csere"),
                                     QStringLiteral("egyéb")};
    return sources;
}

// Has to stay one of copySources(), or copies given this source would be refused.
QString unknownCopySource()
{
    return QStringLiteral("egyéb");
}

AddCopiesOutcome addCopies(db::Database& database, const NewCopies& copies)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("peldanyfelvetel"), database.name());
    const AddCopiesOutcome outcome = addWithin(query, database, copies);
    // Any other outcome leaves the transaction uncommitted, including the counter update that
    // comes before a NumberTaken answer.
    if (std::holds_alternative<copies::Added>(outcome))
        transaction.commit();
    return outcome;
}

// For a caller that already has a transaction open: nothing is committed here, and the outcome
// must be looked at before the caller commits.
AddCopiesOutcome addFirstCopyWithin(db::Query& query, db::Database& database, std::int32_t book, QDate today)
{
    return addWithin(query, database, firstCopyOf(book, today));
}

AddCopiesOutcome addFirstCopy(db::Database& database, std::int32_t book, QDate today)
{
    return addCopies(database, firstCopyOf(book, today));
}

// The title and its copy share one transaction, and the throw comes before the commit, so a title
// whose first copy failed is not stored.
std::int32_t addBookWithFirstCopy(db::Database& database, const Book& book, QDate today)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("konyvfelvetel"), database.name());
    const std::int32_t id = insertBook(query, book);
    const AddCopiesOutcome outcome = addWithin(query, database, firstCopyOf(id, today));
    // The book was inserted just now, in this transaction: nothing else can come of it.
    if (!std::holds_alternative<copies::Added>(outcome))
        throw Failure(QStringLiteral("A könyv első példánya nem vehető fel."));
    transaction.commit();
    return id;
}

// Checks that need no database come before the transaction. The number's own rules apply only when
// it differs from the stored one, so the shelf mark, price or note of a copy that was lent can
// still be changed, but its number cannot.
ChangeCopyOutcome changeCopy(db::Database& database, const CopyChange& change)
{
    if (const std::optional<QString> reason = refusal(change.data))
        return copies::Refused{*reason};
    if (change.number < 1)
        return copies::Refused{QStringLiteral("A leltári szám pozitív egész szám legyen.")};
    if (change.keeping) {
        if (const std::optional<QString> reason = keepingRefusal(*change.keeping))
            return copies::Refused{*reason};
    }
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("peldanymodositas"), database.name());
    if (!lockRow(query, database, QStringLiteral("Select leltariszam from tpeldany where peldanyazon=:peldanyazon"),
                 QStringLiteral("peldanyazon"), change.copy))
        return copies::CopyGone{};
    const std::int32_t oldNumber = query.fieldInteger(QStringLiteral("leltariszam"));
    query.close();
    if (change.number != oldNumber) {
        if (recordNaming(query, change.copy))
            return copies::NumberKept{};
        // Called for its effect, with the result unused: it takes the counter row, so no one else
        // adding or renumbering through these functions can claim the number between the checks
        // below and the update.
        highestNumberGiven(query);
        if (takenNumber(query, change.number, change.number, change.copy))
            return copies::NumberTaken{change.number};
        if (givenBefore(query, change.number, change.number, change.copy))
            return copies::Refused{givenBeforeText(change.number)};
        raiseHighestNumber(query, change.number);
    }
    query.clear();
    query.add(QStringLiteral("Update tpeldany set leltariszam=:leltariszam,jelzet=:jelzet,"
                             "beszerzes=nullif(:beszerzes,''),forras=:forras,ar=:ar,megjegyzes=:megjegyzes"));
    query.add(QStringLiteral("where peldanyazon=:peldanyazon"));
    query.bindInteger(QStringLiteral("leltariszam"), change.number);
    bindData(query, change.data);
    query.bindInteger(QStringLiteral("peldanyazon"), change.copy);
    query.execute();
    // Comes after the update because writeKeeping finds the copy by its number, and the new number
    // is in the row only from then on.
    if (change.keeping)
        writeKeeping(query, change.number, change.number, *change.keeping);
    transaction.commit();
    return copies::Changed{};
}

DeleteCopyOutcome deleteCopy(db::Database& database, std::int32_t copy)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("peldanytorles"), database.name());
    if (!lockRow(query, database, QStringLiteral("Select peldanyazon from tpeldany where peldanyazon=:peldanyazon"),
                 QStringLiteral("peldanyazon"), copy))
        return copies::CopyGone{};
    query.close();
    const DeleteCopyOutcome outcome = deleteCopyWithin(query, copy);
    if (std::holds_alternative<copies::Deleted>(outcome))
        transaction.commit();
    return outcome;
}

// Maps a loan's id to the inventory number of the copy lent. A loan that names no copy is absent
// from the map, so look it up with contains(): QHash::value() would give 0 for it.
QHash<std::int32_t, std::int32_t> inventoryNumbersOfLoans(db::Database& database)
{
    QHash<std::int32_t, std::int32_t> numbers;
    db::Query query(QStringLiteral("kolcsonzes_leltariszam"), database.name());
    // Said outright, so that the server knows the loans of no copy (older ones) need
    // no look at the copies: it read all of them into a hash for a register of none.
    query.add(QStringLiteral(
        "Select k.kolcsazon,p.leltariszam from tkolcsonzes k join tpeldany p on p.peldanyazon=k.peldany"));
    query.add(QStringLiteral("where k.peldany is not null"));
    query.open();
    for (; !query.eof(); query.next())
        numbers.insert(query.fieldInteger(QStringLiteral("kolcsazon")),
                       query.fieldInteger(QStringLiteral("leltariszam")));
    query.close();
    return numbers;
}

// An invalid date gives an empty text, which the insert and update store as null.
QString accessionValue(QDate date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The reverse of accessionValue: an empty text, or one not in that form, gives an invalid QDate,
// so a missing date survives the way there and back.
QDate accessionDate(const QString& value)
{
    return QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
}

} // namespace rules
