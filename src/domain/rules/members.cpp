/*
 * Saves a new or changed library member and keeps the shared description of the member table.
 * saveMember runs its checks and its writes in one transaction on one query: the card number
 * first, then consent for the phone, then the details, and only after these the insert or update.
 * The answer to each check is an outcome returned before the commit, so nothing is committed for a
 * refused save. Typed and loaded values travel as plain lists, matched to their columns by
 * position in memberColumns.
 */
#include "rules/members.h"

#include "core/clock.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "records/statement.h"
#include "rules/loandates.h"

namespace rules {

// The parameters carry the column names, because bindTyped binds by the names in memberColumns.
// The change statement ends with its where clause, and changeIfAsLoaded relies on that to append
// further conditions.
const records::Table& tagtabla()
{
    static const records::Table table{
        QStringLiteral("tagazon"),
        QStringLiteral("nev"),
        {QStringLiteral("Select nev,tagazon from tagok")},
        {QStringLiteral("Select * from tagok where tagazon=:tagazon")},
        {QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam)"),
         QStringLiteral(" VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)")},
        {QStringLiteral("Update tagok set nev=:nev,"), QStringLiteral("anyjanev=:anyjanev, cim=:cim,"),
         QStringLiteral("telszam=:telszam,szemigszam=:szemigszam "), QStringLiteral("where tagazon=:tagazon")},
        {QStringLiteral("Delete from tagok where tagazon=:tagazon")},
    };
    return table;
}

// The order is a contract with MemberSave: typed and loaded hold their values at these indexes, so
// a column moved here must move in the lists too.
const QStringList& memberColumns()
{
    static const QStringList columns{QStringLiteral("nev"), QStringLiteral("anyjanev"), QStringLiteral("cim"),
                                     QStringLiteral("telszam"), QStringLiteral("szemigszam")};
    return columns;
}

namespace {

const QString cardColumn = QStringLiteral("szemigszam");

// The first other member with the number; a number of blanks alone is no number.
std::optional<QString> cardHolder(db::Query& query, const QString& card, std::optional<std::int32_t> member)
{
    if (card.trimmed().isEmpty())
        return std::nullopt;
    query.clear();
    query.add(QStringLiteral("Select nev from tagok where szemigszam=:szemigszam and tagazon<>:tagazon"));
    // With several holders, the member with the lowest id is the one named.
    query.add(QStringLiteral("order by tagazon"));
    query.bindText(QStringLiteral("szemigszam"), card);
    // Ids start at 1: a new member is no one.
    query.bindInteger(QStringLiteral("tagazon"), member.value_or(0));
    query.open();
    std::optional<QString> holder;
    if (!query.eof())
        holder = query.fieldText(QStringLiteral("nev"));
    query.close();
    return holder;
}

void bindTyped(db::Query& query, const MemberSave& save)
{
    // A list shorter than the columns gives an empty string for the missing places, not an access
    // out of range.
    for (qsizetype index = 0; index < memberColumns().size(); ++index)
        query.bindText(memberColumns()[index], save.typed.value(index));
    // The insert statements have no id parameter, so the id is bound for an existing member alone.
    if (save.member)
        query.bindInteger(tagtabla().idColumn, *save.member);
}

// A value stored as none loads as empty text, which may bind as none again: both
// sides count as empty.
int changeIfAsLoaded(db::Query& query, const MemberSave& save)
{
    records::setStatement(query, tagtabla().change);
    // For nev this appends "and coalesce(nev,'')=coalesce(:regi_nev,'')". The regi_ prefix keeps
    // the loaded value apart from the typed one, which is bound as :nev in the same statement.
    for (const QString& column : memberColumns())
        query.add(QStringLiteral("and coalesce(%1,'')=coalesce(:regi_%1,'')").arg(column));
    bindTyped(query, save);
    for (qsizetype index = 0; index < memberColumns().size(); ++index)
        query.bindText(QStringLiteral("regi_") + memberColumns()[index], save.loaded.value(index));
    return query.execute();
}

// Gives the values in the order of memberColumns, so they line up with typed and loaded; none when
// no row has the id.
std::optional<QStringList> storedMember(db::Query& query, std::int32_t member)
{
    records::setStatement(query, tagtabla().load);
    query.bindInteger(tagtabla().idColumn, member);
    query.open();
    std::optional<QStringList> values;
    if (!query.eof()) {
        values.emplace();
        for (const QString& column : memberColumns())
            values->append(query.fieldText(column));
    }
    query.close();
    return values;
}

QString typedPhone(const MemberSave& save)
{
    return save.typed.value(memberColumns().indexOf(QStringLiteral("telszam")));
}

bool phoneConsentStored(db::Query& query, std::int32_t member)
{
    query.clear();
    query.add(QStringLiteral("Select telefon_hozzajarulas,telefon_hozzajarulas_modja from tagok "
                             "where tagazon=:tagazon"));
    query.bindInteger(tagtabla().idColumn, member);
    query.open();
    const bool given = !query.eof() && !query.isNull(QStringLiteral("telefon_hozzajarulas"))
        && !query.fieldText(QStringLiteral("telefon_hozzajarulas_modja")).trimmed().isEmpty();
    query.close();
    return given;
}

// Details that come with the save end the question here, since detailsProblem judges them
// afterwards. A new member with a phone number always needs consent. For an existing one, a number
// equal to the loaded one passes without a query, and a different one passes only if consent is
// stored.
bool needsConsent(db::Query& query, const MemberSave& save)
{
    const QString phone = typedPhone(save);
    if (phone.trimmed().isEmpty() || save.details)
        return false;
    if (!save.member)
        return true;
    return phone != save.loaded.value(memberColumns().indexOf(QStringLiteral("telszam")))
        && !phoneConsentStored(query, *save.member);
}

// The new member is dated by the day given; the page's editor knows the insert
// without the date, which a save without a day keeps.
void insertMember(db::Query& query, const MemberSave& save)
{
    if (save.details) {
        // One list makes both halves of the statement, so names and parameters cannot drift apart.
        // The columns nev and anyjanev, for example, become "nev,anyjanev" and ":nev,:anyjanev":
        // the first colon stands in the pattern and the separator brings the others.
        QStringList columns = memberColumns();
        if (save.joined.isValid())
            columns.append(QStringLiteral("belepes"));
        columns += detailColumns();
        query.clear();
        query.add(QStringLiteral("INSERT INTO tagok (%1)").arg(columns.join(u',')));
        query.add(QStringLiteral(" VALUES (:%1)").arg(columns.join(QStringLiteral(",:"))));
        bindTyped(query, save);
        // The same test as for the column above: the parameter exists only when the joining day is
        // valid.
        if (save.joined.isValid())
            query.bindText(QStringLiteral("belepes"), loanDateValue(save.joined));
        bindDetails(query, *save.details);
        query.execute();
        return;
    }
    if (!save.joined.isValid()) {
        records::setStatement(query, tagtabla().insert);
        bindTyped(query, save);
        query.execute();
        return;
    }
    query.clear();
    query.add(QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam,belepes)"));
    query.add(QStringLiteral(" VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam,:belepes)"));
    bindTyped(query, save);
    query.bindText(QStringLiteral("belepes"), loanDateValue(save.joined));
    query.execute();
}

} // namespace

MemberSaveOutcome saveMember(db::Database& database, const MemberSave& save)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("tagment"), database.name());
    if (!save.cardConfirmed) {
        if (std::optional<QString> holder =
                cardHolder(query, save.typed.value(memberColumns().indexOf(cardColumn)), save.member))
            return membersave::CardHeld{*holder};
    }
    if (needsConsent(query, save))
        return membersave::ConsentNeeded{};
    // The details are judged against the phone number as typed, which is the one about to be
    // stored.
    if (save.details) {
        if (std::optional<QString> problem = detailsProblem(*save.details, typedPhone(save), wallclock::today()))
            return membersave::DetailsRefused{*problem};
    }
    if (!save.member) {
        insertMember(query, save);
    } else if (save.overwrite) {
        // This update has the id as its sole condition, so no row changed means the member is
        // gone.
        records::setStatement(query, tagtabla().change);
        bindTyped(query, save);
        if (query.execute() == 0)
            return membersave::Gone{};
    } else if (changeIfAsLoaded(query, save) == 0) {
        // No row held the id with the values loaded: gone, or changed by another program.
        const std::optional<QStringList> now = storedMember(query, *save.member);
        if (!now)
            return membersave::Gone{};
        return membersave::ChangedMeanwhile{*now};
    }
    // A new member's details went in with the insert; an existing member's are written here,
    // before the commit, so that they and the member's fields are kept together.
    if (save.member && save.details)
        updateDetails(query, *save.member, *save.details);
    transaction.commit();
    return membersave::Saved{};
}

} // namespace rules
