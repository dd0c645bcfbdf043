/*
 * Gathers what is stored about one member from several tables into one MemberAccessData and
 * records that it was given out. The member's own row is read first, and without it the call ends
 * with nothing recorded. The give-out is then inserted, the renewals, loans, reservations, notices
 * and change-log entries are read, and the commit at the end keeps the insert. One query object
 * serves all the statements in turn, so a result must be read out and closed before the next
 * statement is set.
 */
#include "rules/memberaccess.h"

#include "core/clock.h"
#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace rules {

namespace {

// Pairs a column of tagok with the label shown for it. Both are plain char pointers: the column
// names are ASCII and are read as Latin-1, while the labels hold accented letters and have to go
// through fromUtf8.
struct FieldName {
    const char* column;
    const char* label;
};

// In the order a registration form asks them.
constexpr FieldName personalFields[] = {
    {"tagazon", "Tagazonosító"},
    {"nev", "Név"},
    {"szuletesinev", "Születési név"},
    {"anyjanev", "Anyja neve"},
    {"szuletesihely", "Születési hely"},
    {"szuletesidatum", "Születési idő"},
    {"cim", "Lakcím"},
    {"szemigszam", "Személyi igazolvány száma"},
    {"telszam", "Telefonszám"},
    {"telefon_hozzajarulas", "Telefonos kapcsolattartás hozzájárulásának napja"},
    {"telefon_hozzajarulas_modja", "Telefonos kapcsolattartás hozzájárulásának módja"},
    {"email", "E-mail cím"},
    {"email_hozzajarulas", "E-mailes kapcsolattartás hozzájárulásának napja"},
    {"email_hozzajarulas_modja", "E-mailes kapcsolattartás hozzájárulásának módja"},
    {"belepes", "Belépés napja"},
    {"ervenyes", "Tagság érvényes"},
};

// Tells which personal fields are reformatted as dates. The suffix test takes "email_hozzajarulas"
// but not "email_hozzajarulas_modja", which holds the way of consent and stays text. A date column
// added to personalFields but not matched here would be shown as stored, "2026-12-16" instead of
// "2026. 12. 16.".
bool isDateColumn(const QString& column)
{
    return column == QLatin1String("szuletesidatum") || column == QLatin1String("belepes")
        || column == QLatin1String("ervenyes") || column.endsWith(QLatin1String("_hozzajarulas"));
}

// Reads current and returned loans through one statement, in the order of their ids. The table and
// the returned expression are pasted into the SQL, not bound, so they must be fixed text from the
// caller, never input. The left join keeps a loan whose book row is gone. The due date is hatarido
// as stored: no loan period is applied here, so a loan without that date comes back with an
// invalid one.
std::vector<MemberAccessData::Loan> loans(db::Query& query, const QString& table, const QString& returned,
                                          std::int32_t member)
{
    query.clear();
    query.add(QStringLiteral("Select k.kolcsdatum,k.hatarido,%1 as visszahozva,b.cim from %2 k "
                             "left join tkonyvek b on b.konyvazon=k.konyv where k.tag=:tag order by k.kolcsazon")
                  .arg(returned, table));
    query.bindInteger(QStringLiteral("tag"), member);
    query.open();
    std::vector<MemberAccessData::Loan> found;
    for (; !query.eof(); query.next())
        found.push_back({query.fieldText(QStringLiteral("cim")), lentOn(query, QStringLiteral("kolcsdatum")),
                         lentOn(query, QStringLiteral("hatarido")), lentOn(query, QStringLiteral("visszahozva"))});
    query.close();
    return found;
}

// A loan's or a renewal's entry is hers when its member field held her id, before
// or after.
bool namesMember(const QString& changes, std::int32_t member)
{
    // Text that does not parse as a JSON array gives an empty array, so such an entry counts as
    // not naming her.
    const QJsonArray fields = QJsonDocument::fromJson(changes.toUtf8()).array();
    for (const QJsonValue& field : fields) {
        const QJsonObject object = field.toObject();
        if (object.value(QStringLiteral("mezo")).toString() != QLatin1String("tag"))
            continue;
        for (const char* side : {"regi", "uj"}) {
            const QJsonValue value = object.value(QLatin1String(side));
            // Going through QVariant makes the number 12 and the text "12" compare alike; a
            // missing or null side gives empty text, which equals no id.
            if (value.toVariant().toString() == QString::number(member))
                return true;
        }
    }
    return false;
}

// The day and the login are the server's own on PostgreSQL; an embedded register
// takes the day here and the user the change log names.
void registerGiveOut(db::Query& query, const db::Database& database, std::int32_t member)
{
    query.clear();
    if (database.driver().qtDriverName() == QLatin1String("QSQLITE")) {
        // The sub-select gives null when the temporary table has no row, and coalesce turns that
        // into empty text.
        query.add(QStringLiteral("INSERT INTO tadatkiadasok (nap,felhasznalo,tag) VALUES (:nap,"
                                 "coalesce((SELECT nev FROM temp.naplo_felhasznalo),''),:tag)"));
        query.bindText(QStringLiteral("nap"), loanDateValue(wallclock::today()));
    } else {
        query.add(QStringLiteral("INSERT INTO tadatkiadasok (tag) VALUES (:tag)"));
    }
    // Both statements name this parameter the same, so one bind serves either branch.
    query.bindInteger(QStringLiteral("tag"), member);
    query.execute();
}

} // namespace

std::optional<MemberAccessData> memberAccessData(db::Database& database, std::int32_t member)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("tagadatkiadas"), database.name());
    query.add(QStringLiteral("Select * from tagok where tagazon=:tagazon"));
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.open();
    // Leaving before registerGiveOut means that an unknown id adds no row to the give-outs.
    if (query.eof()) {
        query.close();
        return std::nullopt;
    }
    MemberAccessData data;
    data.member = member;
    // The values are taken while the query still stands on the member's row, so this loop has to
    // finish before the close below. The select takes all columns, and the names in personalFields
    // must exist among them.
    for (const FieldName& field : personalFields) {
        const QString column = QLatin1String(field.column);
        const QString value = isDateColumn(column) ? loanDateText(lentOn(query, column)) : query.fieldText(column);
        data.fields.emplace_back(QString::fromUtf8(field.label), value);
    }
    query.close();
    // This reuses the same query, hence its place after the close. The insert belongs to the open
    // transaction and lasts only if the commit at the end is reached.
    registerGiveOut(query, database, member);

    query.clear();
    query.add(QStringLiteral("Select nap,ervenyes from tmegujitasok where tag=:tag order by megujitasazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.open();
    for (; !query.eof(); query.next())
        data.renewals.push_back({lentOn(query, QStringLiteral("nap")), lentOn(query, QStringLiteral("ervenyes"))});
    query.close();

    // Open loans have no return date to read, so the literal null fills that column and both calls
    // can share the statement.
    data.openLoans = loans(query, QStringLiteral("tkolcsonzes"), QStringLiteral("null"), member);
    data.history = loans(query, QStringLiteral("tkolcsonzes_elozmeny"), QStringLiteral("k.visszahozva"), member);

    query.clear();
    query.add(QStringLiteral("Select b.cim,e.datum,e.allapot from telojegyzes e left join tkonyvek b "
                             "on b.konyvazon=e.konyv where e.tag=:tag order by e.elojegyzesazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    for (query.open(); !query.eof(); query.next())
        data.reservations.push_back({query.fieldText(QStringLiteral("cim")), lentOn(query, QStringLiteral("datum")),
                                     query.fieldText(QStringLiteral("allapot"))});
    query.close();

    query.clear();
    query.add(QStringLiteral("Select nap,fajta,allapot from tertesitesek where tag=:tag order by ertesitesazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    for (query.open(); !query.eof(); query.next())
        data.notices.push_back({lentOn(query, QStringLiteral("nap")), query.fieldText(QStringLiteral("fajta")),
                                query.fieldText(QStringLiteral("allapot"))});
    query.close();

    // The loans', renewals' and reservations' entries name her by id inside their
    // changes: the text narrows them, the changes read tell.
    query.clear();
    query.add(QStringLiteral("Select mikor,felhasznalo,tabla,muvelet,valtozasok from tnaplo "
                             "where (tabla='tagok' and azon=:tag) or "
                             "(tabla in ('tkolcsonzes','tmegujitasok','telojegyzes') and valtozasok like :minta) "
                             "order by naploazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    // The pattern is deliberately wide: for member 12 it also finds an entry with book 312 or a
    // date with 12 in it. namesMember then drops those whose "tag" field did not hold 12.
    query.bindText(QStringLiteral("minta"), QStringLiteral("%") + QString::number(member) + QStringLiteral("%"));
    query.open();
    for (; !query.eof(); query.next()) {
        MemberAccessData::LogEntry entry{
            query.fieldText(QStringLiteral("mikor")), query.fieldText(QStringLiteral("felhasznalo")),
            query.fieldText(QStringLiteral("tabla")), query.fieldText(QStringLiteral("muvelet")),
            query.fieldText(QStringLiteral("valtozasok"))};
        // Entries of tagok were already matched exactly by azon in the statement, so their changes
        // need no parsing.
        if (entry.table == QLatin1String("tagok") || namesMember(entry.changes, member))
            data.log.push_back(std::move(entry));
    }
    query.close();
    transaction.commit();
    return data;
}

} // namespace rules
