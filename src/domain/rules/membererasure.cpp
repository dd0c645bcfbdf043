#include "rules/membererasure.h"

#include "core/clock.h"
#include "core/failure.h"
#include "db/database.h"
#include "db/driver.h"
#include "db/engineerror.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/holds.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

#include <QSqlQuery>

namespace rules {

namespace {

struct Kind {
    const char* column;
    const char* name;
};

constexpr Kind personalKinds[] = {
    {"nev", "név"},
    {"szuletesinev", "születési név"},
    {"anyjanev", "anyja neve"},
    {"szuletesihely", "születési hely"},
    {"szuletesidatum", "születési idő"},
    {"cim", "lakcím"},
    {"szemigszam", "személyi igazolvány száma"},
    {"telszam", "telefonszám"},
    {"telefon_hozzajarulas", "telefonos hozzájárulás"},
    {"email", "e-mail cím"},
    {"email_hozzajarulas", "e-mailes hozzájárulás"},
};

bool isSqlite(const db::Database& database)
{
    return database.driver().qtDriverName() == QLatin1String("QSQLITE");
}

QStringList titlesHeld(db::Query& query, std::int32_t member)
{
    query.clear();
    query.add(QStringLiteral("Select b.cim from tkolcsonzes k left join tkonyvek b on b.konyvazon=k.konyv "
                             "where k.tag=:tag order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.open();
    QStringList titles;
    for (; !query.eof(); query.next())
        titles.append(query.fieldText(QStringLiteral("cim")));
    query.close();
    return titles;
}

bool any(db::Query& query, const QString& select, std::int32_t member)
{
    query.clear();
    query.add(select);
    query.bindInteger(QStringLiteral("tag"), member);
    query.open();
    const bool found = !query.eof();
    query.close();
    return found;
}

// The day and the login are the server's own on PostgreSQL; an embedded register
// takes the day here and the user the change log names.
void registerErasure(db::Query& query, const db::Database& database, std::int32_t member, const QStringList& kinds)
{
    query.clear();
    if (isSqlite(database)) {
        query.add(QStringLiteral("INSERT INTO tadattorlesek (nap,felhasznalo,tag,torolt) VALUES (:nap,"
                                 "coalesce((SELECT nev FROM temp.naplo_felhasznalo),''),:tag,:torolt)"));
        query.bindText(QStringLiteral("nap"), loanDateValue(wallclock::today()));
    } else {
        query.add(QStringLiteral("INSERT INTO tadattorlesek (tag,torolt) VALUES (:tag,:torolt)"));
    }
    query.bindInteger(QStringLiteral("tag"), member);
    query.bindText(QStringLiteral("torolt"), kinds.join(QStringLiteral(", ")));
    query.execute();
}

// After the commit: a checkpoint writes SQLite's write-ahead log, if the file keeps
// one, back into the file and empties it; a vacuum needs its own statement outside
// any transaction on PostgreSQL, and is skipped, with the server's warning, for a
// login that does not own the tables.
void clearFreedBytes(db::Database& database)
{
    QSqlQuery statement(database.connection());
    const QString text = isSqlite(database)
        ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")
        : QStringLiteral("VACUUM tagok_adat, tnaplo, tkolcsonzes_elozmeny, tadattorlesek");
    if (!statement.exec(text))
        throw Failure(db::engineMessage(statement.lastError()));
}

} // namespace

ErasureOutcome eraseMemberData(db::Database& database, std::int32_t member)
{
    QStringList kinds;
    {
        db::Transaction transaction(database);
        db::Query query(QStringLiteral("tagadattorles"), database.name());
        if (!lockRow(query, database, QStringLiteral("Select * from tagok where tagazon=:tagazon"),
                     QStringLiteral("tagazon"), member))
            return erasure::Gone{};
        if (!query.isNull(QStringLiteral("torolve"))) {
            const QDate day = lentOn(query, QStringLiteral("torolve"));
            query.close();
            return erasure::AlreadyErased{day};
        }
        for (const Kind& kind : personalKinds) {
            if (!query.fieldText(QLatin1String(kind.column)).trimmed().isEmpty())
                kinds.append(QString::fromUtf8(kind.name));
        }
        query.close();
        if (const QStringList titles = titlesHeld(query, member); !titles.isEmpty())
            return erasure::HoldsBooks{titles};
        if (any(query, QStringLiteral("Select 1 as van from tkolcsonzes_elozmeny where tag=:tag"), member))
            kinds.append(QStringLiteral("kölcsönzési előzmények tagja (anonimizálva)"));
        if (any(query, QStringLiteral("Select 1 as van from tnaplo where tabla='tagok' and azon=:tag"), member))
            kinds.append(QStringLiteral("változásnapló bejegyzései"));
        // Her reservations would name her still in the list of the queues; a copy held
        // for her goes to the next in line.
        cancelReservationsOf(query, database, member);
        registerErasure(query, database, member, kinds);
        transaction.commit();
    }
    clearFreedBytes(database);
    return erasure::Erased{kinds};
}

} // namespace rules
