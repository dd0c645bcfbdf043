/*
 * Keeps the register of partner institutions: saves, removes, lists and looks them up by name.
 * Saving and removing run in a transaction of their own, while the two reads share one column list
 * and one row reader. Names are trimmed both when saved and when looked up, so blanks around a
 * name make no difference.
 */
#include "rules/partners.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"

namespace rules {

namespace {

// Reads the row the query stands on, without moving it; the caller checks for the end first. The
// statement must select the four columns of partnerColumns.
Partner partnerFrom(const db::Query& query)
{
    return {query.fieldInteger(QStringLiteral("partnerazon")), query.fieldText(QStringLiteral("nev")),
            query.fieldText(QStringLiteral("cim")), query.fieldText(QStringLiteral("kapcsolat"))};
}

const QString partnerColumns = QStringLiteral("Select partnerazon,nev,cim,kapcsolat from tpartner");

} // namespace

// An id of 0 means a new partner; any other id updates that row.
SavePartnerOutcome savePartner(db::Database& database, const Partner& partner)
{
    const QString name = partner.name.trimmed();
    if (name.isEmpty())
        return partner::Refused{QStringLiteral("Adja meg az intézmény nevét!")};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("partner"), database.name());
    // The unique name holds it whoever writes; asked first, so that the librarian
    // reads why rather than the server's words.
    query.add(QStringLiteral("Select count(*) as db from tpartner where nev=:nev and partnerazon<>:partnerazon"));
    query.bindText(QStringLiteral("nev"), name);
    // Leaves the partner's own row out of the count, so partner 7 can be saved again under the
    // name it already has.
    query.bindInteger(QStringLiteral("partnerazon"), partner.id);
    query.open();
    // A count gives one row even when nothing matches, so no check for the end is needed.
    const bool taken = query.fieldInteger(QStringLiteral("db")) > 0;
    query.close();
    if (taken)
        return partner::NameTaken{};
    query.clear();
    if (partner.id == 0) {
        query.add(QStringLiteral("Insert into tpartner (nev,cim,kapcsolat) values (:nev,:cim,:kapcsolat)"));
        query.add(QStringLiteral("returning partnerazon"));
    } else {
        query.add(QStringLiteral("Update tpartner set nev=:nev,cim=:cim,kapcsolat=:kapcsolat"));
        query.add(QStringLiteral("where partnerazon=:partnerazon returning partnerazon"));
        query.bindInteger(QStringLiteral("partnerazon"), partner.id);
    }
    query.bindText(QStringLiteral("nev"), name);
    query.bindTextOrNone(QStringLiteral("cim"), partner.address.trimmed());
    query.bindTextOrNone(QStringLiteral("kapcsolat"), partner.contact.trimmed());
    // Opened, not executed, because both statements return the id as a row.
    query.open();
    // An insert returns its new row, so no row here means that the partner to update no longer
    // exists.
    if (query.eof())
        return partner::Gone{};
    const partner::Saved saved{query.fieldInteger(QStringLiteral("partnerazon"))};
    query.close();
    transaction.commit();
    return saved;
}

// False when no partner had the id.
bool removePartner(db::Database& database, std::int32_t partner)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("partner"), database.name());
    query.add(QStringLiteral("Delete from tpartner where partnerazon=:partnerazon"));
    query.bindInteger(QStringLiteral("partnerazon"), partner);
    const bool removed = query.execute() > 0;
    transaction.commit();
    return removed;
}

std::vector<Partner> partners(db::Database& database)
{
    db::Query query(QStringLiteral("partner"), database.name());
    query.add(partnerColumns);
    // The id settles the order should two names compare as equal.
    query.add(QStringLiteral("order by nev,partnerazon"));
    std::vector<Partner> found;
    for (query.open(); !query.eof(); query.next())
        found.push_back(partnerFrom(query));
    query.close();
    return found;
}

std::optional<Partner> partnerNamed(db::Database& database, const QString& name)
{
    db::Query query(QStringLiteral("partner"), database.name());
    query.add(partnerColumns);
    query.add(QStringLiteral("where nev=:nev"));
    query.bindText(QStringLiteral("nev"), name.trimmed());
    query.open();
    std::optional<Partner> found;
    if (!query.eof())
        found = partnerFrom(query);
    query.close();
    return found;
}

} // namespace rules
