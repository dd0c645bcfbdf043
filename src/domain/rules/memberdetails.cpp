/*
 * Checks, stores and reads back a member's birth data, e-mail address and contact consents, and
 * renews memberships. Both operations that save open a transaction, lock the member's row, refuse
 * an erased member, test the input, then write and commit; a refusal returns before the commit.
 * The tests of the details sit in detailsProblem, apart from the database, while updateDetails
 * writes without testing. The update's column list and its binds are kept in two functions that
 * must agree.
 */
#include "rules/memberdetails.h"

#include "core/clock.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

#include <QRegularExpression>

namespace rules {

// The list is both the test and the text of the message in consentProblem. A way must match one of
// these exactly, in case and spacing. The static is built once, so the returned reference stays
// valid for later callers.
const QStringList& consentWays()
{
    static const QStringList ways{QStringLiteral("írásban"), QStringLiteral("szóban"),
                                  QStringLiteral("elektronikusan")};
    return ways;
}

namespace {

// One address with a dot in its domain: what a letter could be sent to, not what
// every mail server would take.
bool looksLikeEmail(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return address.match(text).hasMatch();
}

// The contact is named as the message names it ("Az e-mail cím", "A telefonszám").
std::optional<QString> consentProblem(const Consent& consent, const QString& contactName, const QString& contact,
                                      QDate today)
{
    // A contact of blanks alone counts as none and needs no consent. The checks below still run
    // then, so a consent without a contact must also have a sensible day and way.
    if (!contact.trimmed().isEmpty() && !consent.given())
        return QStringLiteral("%1 csak a tag hozzájárulásával tárolható: adja meg a hozzájárulás napját és módját.")
            .arg(contactName);
    // Consent given today passes; a missing day is left to the check above.
    if (consent.day.isValid() && consent.day > today)
        return QStringLiteral("A hozzájárulás napja nem lehet a jövőben.");
    if (!consent.way.isEmpty() && !consentWays().contains(consent.way))
        return QStringLiteral("A hozzájárulás módja ismeretlen: %1 (lehet: %2).")
            .arg(consent.way, consentWays().join(QStringLiteral(", ")));
    return std::nullopt;
}

// An invalid date is handed on as empty text, so it takes the same path as a text field left
// empty.
void bindDate(db::Query& query, const QString& parameter, QDate date)
{
    query.bindTextOrNone(parameter, date.isValid() ? loanDateValue(date) : QString());
}

// Shared by the plain read and by both locking operations. readDetails finds its values by column
// name, so a column removed here would be missing there; telszam is selected for
// saveMemberDetails, which tests the phone's consent against it.
const QString detailsSelect =
    QStringLiteral("Select tagazon,telszam,szuletesinev,szuletesihely,szuletesidatum,email,email_hozzajarulas,"
                   "email_hozzajarulas_modja,telefon_hozzajarulas,telefon_hozzajarulas_modja,ervenyes,torolve "
                   "from tagok where tagazon=:tagazon");

// Expects the query to be open on a row of detailsSelect and leaves closing it to the caller.
StoredDetails readDetails(const db::Query& query)
{
    StoredDetails stored;
    MemberDetails& details = stored.details;
    details.birthName = query.fieldText(QStringLiteral("szuletesinev"));
    details.birthPlace = query.fieldText(QStringLiteral("szuletesihely"));
    details.birthDate = lentOn(query, QStringLiteral("szuletesidatum"));
    details.email = query.fieldText(QStringLiteral("email"));
    details.emailConsent = {lentOn(query, QStringLiteral("email_hozzajarulas")),
                            query.fieldText(QStringLiteral("email_hozzajarulas_modja"))};
    details.phoneConsent = {lentOn(query, QStringLiteral("telefon_hozzajarulas")),
                            query.fieldText(QStringLiteral("telefon_hozzajarulas_modja"))};
    stored.validUntil = lentOn(query, QStringLiteral("ervenyes"));
    stored.erased = lentOn(query, QStringLiteral("torolve"));
    return stored;
}

const QString erasedRefusal =
    QStringLiteral("A tag adatait törölték: a sora csak a statisztikának marad meg, nem módosítható.");

} // namespace

// Each name serves as a column of tagok and as the parameter bound to it. A column added here
// needs its bind in bindDetails as well, or the update would have a parameter without a value. The
// phone number itself is not among them, though its consent is.
const QStringList& detailColumns()
{
    static const QStringList columns{
        QStringLiteral("szuletesinev"),         QStringLiteral("szuletesihely"),
        QStringLiteral("szuletesidatum"),       QStringLiteral("email"),
        QStringLiteral("email_hozzajarulas"),   QStringLiteral("email_hozzajarulas_modja"),
        QStringLiteral("telefon_hozzajarulas"), QStringLiteral("telefon_hozzajarulas_modja")};
    return columns;
}

// The statement must be set on the query before this is called, and the member's id is left to the
// caller to bind. Names, birth place and address are trimmed; the ways of consent are bound
// untouched, as they have to equal an entry of consentWays.
void bindDetails(db::Query& query, const MemberDetails& typed)
{
    query.bindTextOrNone(QStringLiteral("szuletesinev"), typed.birthName.trimmed());
    query.bindTextOrNone(QStringLiteral("szuletesihely"), typed.birthPlace.trimmed());
    bindDate(query, QStringLiteral("szuletesidatum"), typed.birthDate);
    query.bindTextOrNone(QStringLiteral("email"), typed.email.trimmed());
    bindDate(query, QStringLiteral("email_hozzajarulas"), typed.emailConsent.day);
    query.bindTextOrNone(QStringLiteral("email_hozzajarulas_modja"), typed.emailConsent.way);
    bindDate(query, QStringLiteral("telefon_hozzajarulas"), typed.phoneConsent.day);
    query.bindTextOrNone(QStringLiteral("telefon_hozzajarulas_modja"), typed.phoneConsent.way);
}

// Overwrites all the detail columns at once, so a field left empty in typed replaces what was
// stored. It neither tests the values nor opens a transaction: saveMemberDetails does both before
// calling it.
void updateDetails(db::Query& query, std::int32_t member, const MemberDetails& typed)
{
    query.clear();
    QStringList assignments;
    // Both places of %1 take the same name, so "email" becomes "email=:email".
    for (const QString& column : detailColumns())
        assignments.append(QStringLiteral("%1=:%1").arg(column));
    query.add(QStringLiteral("Update tagok set %1 where tagazon=:tagazon").arg(assignments.join(u',')));
    bindDetails(query, typed);
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.execute();
}

// Returns the first problem found, or none when the details may be stored. The phone comes as a
// separate argument because MemberDetails carries only its consent.
std::optional<QString> detailsProblem(const MemberDetails& details, const QString& phone, QDate today)
{
    if (details.birthDate.isValid() && details.birthDate > today)
        return QStringLiteral("A születési dátum nem lehet a jövőben.");
    // Trimmed as bindDetails trims it, so the address tested is the one that would be stored.
    const QString email = details.email.trimmed();
    if (!email.isEmpty() && !looksLikeEmail(email))
        return QStringLiteral("Ez nem e-mail cím: %1").arg(email);
    if (std::optional<QString> problem =
            consentProblem(details.emailConsent, QStringLiteral("Az e-mail cím"), email, today))
        return problem;
    if (std::optional<QString> problem =
            consentProblem(details.phoneConsent, QStringLiteral("A telefonszám"), phone, today))
        return problem;
    return std::nullopt;
}

// Takes no lock, so the row may change after it is read; saveMemberDetails therefore reads it
// again under its own lock. An erased member is still returned, with the erased date filled in.
std::optional<StoredDetails> readMemberDetails(db::Database& database, std::int32_t member)
{
    db::Query query(QStringLiteral("tagadatok"), database.name());
    query.add(detailsSelect);
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.open();
    std::optional<StoredDetails> stored;
    if (!query.eof())
        stored = readDetails(query);
    query.close();
    return stored;
}

DetailsOutcome saveMemberDetails(db::Database& database, std::int32_t member, const MemberDetails& typed)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("tagadatment"), database.name());
    // On success the query stands open on the locked row, which is why the fields below can be
    // read without another select. The lock keeps the phone and the erased mark from changing
    // between the checks and the update.
    if (!lockRow(query, database, detailsSelect, QStringLiteral("tagazon"), member))
        return details::Gone{};
    if (!query.isNull(QStringLiteral("torolve"))) {
        query.close();
        return details::Refused{erasedRefusal};
    }
    // The stored phone has to be read before the close. It means that withdrawing the phone's
    // consent is refused while a number is still on the row.
    const QString phone = query.fieldText(QStringLiteral("telszam"));
    query.close();
    if (std::optional<QString> problem = detailsProblem(typed, phone, wallclock::today()))
        return details::Refused{*problem};
    updateDetails(query, member, typed);
    transaction.commit();
    return details::Saved{};
}

DetailsOutcome renewMembership(db::Database& database, std::int32_t member, QDate until)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("tagsagmegujit"), database.name());
    if (!lockRow(query, database, detailsSelect, QStringLiteral("tagazon"), member))
        return details::Gone{};
    const StoredDetails stored = readDetails(query);
    query.close();
    if (stored.erased.isValid())
        return details::Refused{erasedRefusal};
    const QDate today = wallclock::today();
    // The new last day must lie after today: on 2026-12-16, the 16th is refused and the 17th
    // passes.
    if (!until.isValid() || until <= today)
        return details::Refused{QStringLiteral("A megújított tagság utolsó napja a mai nap utáni nap legyen.")};
    // A renewal may only lengthen the membership: with 2027-01-31 stored, that same day is refused
    // and 2027-02-01 is taken. A member with no stored end skips this test.
    if (stored.validUntil.isValid() && until <= stored.validUntil)
        return details::Refused{QStringLiteral("A tagság már %1 napig érvényes: a megújítás ennél későbbi napig "
                                               "szólhat.")
                                    .arg(loanDateText(stored.validUntil))};
    query.clear();
    // The renewal is added as a row of its own, while the update below replaces the end date on
    // the member's row. Sharing one transaction keeps the two from disagreeing.
    query.add(QStringLiteral("INSERT INTO tmegujitasok (tag,nap,ervenyes) VALUES (:tag,:nap,:ervenyes)"));
    query.bindInteger(QStringLiteral("tag"), member);
    bindDate(query, QStringLiteral("nap"), today);
    bindDate(query, QStringLiteral("ervenyes"), until);
    query.execute();
    query.clear();
    query.add(QStringLiteral("Update tagok set ervenyes=:ervenyes where tagazon=:tagazon"));
    bindDate(query, QStringLiteral("ervenyes"), until);
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.execute();
    transaction.commit();
    return details::Saved{};
}

} // namespace rules
