/*
 * Reduces what the database holds about a copy to one state and its Hungarian label. The facts
 * come by one of two routes: copyStatusColumns writes select columns that CopyStatusRow reads back
 * row by row, or CopyStatuses loads whole tables beforehand and answers by copy id. Both fill a
 * CopyStatusFacts, whose status() picks the state and whose text() words it. The remaining
 * functions give SQL fragments for other statements; the alias they take is pasted into the text,
 * so it must be a name from that statement and not a value.
 */
#include "rules/copystatus.h"

#include "rules/copystate.h"

namespace rules {

CopyStatus CopyStatusFacts::status() const
{
    // The order of these tests is the precedence itself: a copy with both withdrawn and lent set
    // comes out as Withdrawn. Moving a line changes what such a copy is called.
    if (withdrawn)
        return CopyStatus::Withdrawn;
    // Tests whether the optional is filled, not its text, so a copy whose institution is not told
    // still counts as out.
    if (exhibitionAt)
        return CopyStatus::OnExhibition;
    if (lent)
        return CopyStatus::Lent;
    if (held)
        return CopyStatus::Held;
    if (readingRoomOnly)
        return CopyStatus::ReadingRoom;
    return CopyStatus::OnShelf;
}

QString CopyStatusFacts::text() const
{
    const CopyStatus state = status();
    // Only these two states name anything further. A Withdrawn copy with withdrawnOn "2027/1"
    // gives "törölve: 2027/1"; a copy on loan passes an empty detail and gets the bare label.
    const QString detail = state == CopyStatus::Withdrawn ? withdrawnOn
        : state == CopyStatus::OnExhibition               ? exhibitionAt.value_or(QString())
                                                          : QString();
    return copyStatusText(state, detail);
}

QString copyStatusText(CopyStatus status)
{
    switch (status) {
    case CopyStatus::Withdrawn:
        return QStringLiteral("törölve");
    case CopyStatus::OnExhibition:
        return QStringLiteral("kiállításon");
    case CopyStatus::Lent:
        return QStringLiteral("kölcsönben");
    case CopyStatus::Held:
        return QStringLiteral("félretéve");
    case CopyStatus::ReadingRoom:
        // The same constant is compared with the stored hasznalat when the facts are read, so a
        // change to its wording also changes which copies count as reading-room copies.
        return readingRoomUse;
    // With no default label, a compiler that checks enum switches can point out a new state that
    // has no case here.
    case CopyStatus::OnShelf:
        break;
    }
    return QStringLiteral("a polcon");
}

QString exhibitionInstitutionOf(const QString& copy)
{
    // Used as a single value, so it relies on a copy having at most one item with no return date.
    // Items already returned are passed over, and a copy that is in gives null.
    return QStringLiteral("(select e.intezmeny from tkiallitasi_kolcsonzes e where e.kolcsonzesazon=(select "
                          "x.kolcsonzes from tkiallitasi_tetel x where x.peldany=%1.peldanyazon and "
                          "x.visszaerkezett is null))")
        .arg(copy);
}

QString copyStatusText(CopyStatus status, const QString& detail)
{
    const QString plain = copyStatusText(status);
    // Both texts go in by one arg call, so a percent sign and digit inside an institution's name
    // are not taken for a placeholder.
    return detail.isEmpty() ? plain : QStringLiteral("%1: %2").arg(plain, detail);
}

QString copyStatusColumns(const QString& copy, StatusAccess access)
{
    // The label as withdrawalListLabel writes it, "2027/1".
    QString columns = QStringLiteral("(select t.jegyzek from ttorlesijegyzek_tetel t where t.peldany=%1.peldanyazon) "
                                     "as allapot_torles,"
                                     "(select j.ev||'/'||j.sorszam from ttorlesijegyzek_tetel t join ttorlesijegyzek "
                                     "j on j.jegyzekazon=t.jegyzek where t.peldany=%1.peldanyazon) as allapot_jegyzek,")
                          .arg(copy);
    // Each branch adds the same three column names, because CopyStatusRow looks all of them up
    // whatever the access. Each also ends in a comma, which the use column after the switch relies
    // on.
    switch (access) {
    case StatusAccess::Full:
        // A copy two loans name (written by another program) is out with its first.
        columns += exhibitionInstitutionOf(copy)
            + QStringLiteral(" as allapot_kiallitas,(select min(l.kolcsazon) from tkolcsonzes l where "
                             "l.peldany=%1.peldanyazon) as allapot_kolcsazon,(select e.tag from telojegyzes e "
                             "where e.peldany=%1.peldanyazon and e.allapot='félretéve') as allapot_varo,")
                  .arg(copy);
        break;
    case StatusAccess::Marks:
        // The exhibition column gives a constant in place of the institution, so only its being
        // null or not tells anything. The hold column is null throughout, so a copy set aside is
        // reported as if it were not held.
        columns += QStringLiteral("(select '' from tkiallitasi_peldanyok x where x.peldany=%1.peldanyazon) as "
                                  "allapot_kiallitas,(select min(l.kolcsazon) from tkolcsonzes_peldanyok l where "
                                  "l.peldany=%1.peldanyazon) as allapot_kolcsazon,cast(null as integer) as "
                                  "allapot_varo,")
                       .arg(copy);
        break;
    case StatusAccess::Stock:
        // The casts keep the column types the same as in the other branches. A lent copy read this
        // way shows only its withdrawal or its use.
        columns += QStringLiteral("cast(null as text) as allapot_kiallitas,cast(null as integer) as "
                                  "allapot_kolcsazon,cast(null as integer) as allapot_varo,");
        break;
    }
    return columns + QStringLiteral("%1.hasznalat as allapot_hasznalat").arg(copy);
}

// Keeps a reference to the query, which must therefore outlive this object and stay open while
// rows are read.
CopyStatusRow::CopyStatusRow(const db::Query& query)
    : m_query(query)
    , m_withdrawal(query.column(QStringLiteral("allapot_torles")))
    , m_label(query.column(QStringLiteral("allapot_jegyzek")))
    , m_exhibition(query.column(QStringLiteral("allapot_kiallitas")))
    , m_loan(query.column(QStringLiteral("allapot_kolcsazon")))
    , m_heldFor(query.column(QStringLiteral("allapot_varo")))
    , m_use(query.column(QStringLiteral("allapot_hasznalat")))
{
}

// Reads the row the query stands on at the moment, so it is to be called again after each step of
// the walk.
CopyStatusFacts CopyStatusRow::facts() const
{
    CopyStatusFacts facts;
    // An entry whose list is gone still keeps the copy out of the stock.
    facts.withdrawn = !m_query.isNull(m_withdrawal);
    if (facts.withdrawn && !m_query.isNull(m_label))
        facts.withdrawnOn = m_query.fieldText(m_label);
    if (!m_query.isNull(m_exhibition))
        facts.exhibitionAt = m_query.fieldText(m_exhibition);
    facts.lent = !m_query.isNull(m_loan);
    facts.held = !m_query.isNull(m_heldFor);
    facts.readingRoomOnly = m_query.fieldText(m_use) == readingRoomUse;
    return facts;
}

// The columns take min(kolcsazon), so of two loans numbered 12 and 15 this gives 12.
std::optional<std::int32_t> CopyStatusRow::loan() const
{
    return m_query.isNull(m_loan) ? std::nullopt : std::optional(m_query.fieldInteger(m_loan));
}

// Under Marks and Stock the column is null, so an empty result there does not show that nobody has
// the copy on hold.
std::optional<std::int32_t> CopyStatusRow::heldFor() const
{
    return m_query.isNull(m_heldFor) ? std::nullopt : std::optional(m_query.fieldInteger(m_heldFor));
}

namespace {

// The select must name a column peldany. A set keeps one entry for a copy that several rows name,
// and closing the query lets the next select reuse it.
QSet<std::int32_t> copiesIn(db::Query& query, const QString& select)
{
    query.clear();
    query.add(select);
    QSet<std::int32_t> copies;
    for (query.open(); !query.eof(); query.next())
        copies.insert(query.fieldInteger(QStringLiteral("peldany")));
    query.close();
    return copies;
}

// Needs columns peldany and nev. Where two rows name one copy, the later one read replaces the
// earlier.
QHash<std::int32_t, QString> namedCopiesIn(db::Query& query, const QString& select)
{
    query.clear();
    query.add(select);
    QHash<std::int32_t, QString> copies;
    for (query.open(); !query.eof(); query.next())
        copies.insert(query.fieldInteger(QStringLiteral("peldany")), query.fieldText(QStringLiteral("nev")));
    query.close();
    return copies;
}

} // namespace

// One query serves all four selects in turn, in the order the members are declared. The left join
// keeps a withdrawal entry whose list is gone, with no label. What is loaded here is not
// refreshed, so later changes need a new object.
CopyStatuses::CopyStatuses(db::Query& query)
    : m_withdrawnOn(namedCopiesIn(query,
                                  QStringLiteral("Select t.peldany,j.ev||'/'||j.sorszam as nev from "
                                                 "ttorlesijegyzek_tetel t left join ttorlesijegyzek j on "
                                                 "j.jegyzekazon=t.jegyzek")))
    , m_exhibitedAt(namedCopiesIn(query,
                                  QStringLiteral("Select x.peldany,e.intezmeny as nev from tkiallitasi_tetel x "
                                                 "join tkiallitasi_kolcsonzes e on e.kolcsonzesazon=x.kolcsonzes "
                                                 "where x.visszaerkezett is null")))
    , m_lent(copiesIn(query, QStringLiteral("Select peldany from tkolcsonzes where peldany is not null")))
    , m_held(copiesIn(query, QStringLiteral("Select peldany from telojegyzes where allapot='félretéve'")))
{
}

CopyStatusFacts CopyStatuses::facts(std::int32_t copy, QStringView use) const
{
    CopyStatusFacts facts;
    // Being in the hash is what marks the copy withdrawn; the label found there may be empty.
    if (const auto withdrawn = m_withdrawnOn.constFind(copy); withdrawn != m_withdrawnOn.cend()) {
        facts.withdrawn = true;
        facts.withdrawnOn = *withdrawn;
    }
    if (const auto away = m_exhibitedAt.constFind(copy); away != m_exhibitedAt.cend())
        facts.exhibitionAt = *away;
    facts.lent = m_lent.contains(copy);
    facts.held = m_held.contains(copy);
    facts.readingRoomOnly = use == readingRoomUse;
    return facts;
}

QString withdrawnCondition(const QString& copy)
{
    return QStringLiteral("exists (select 1 from ttorlesijegyzek_tetel t where t.peldany=%1.peldanyazon)").arg(copy);
}

// Only an open item counts here, while in lentCondition any row of tkolcsonzes that names the copy
// does.
QString onExhibitionCondition(const QString& copy)
{
    return QStringLiteral("exists (select 1 from tkiallitasi_tetel x where x.peldany=%1.peldanyazon and "
                          "x.visszaerkezett is null)")
        .arg(copy);
}

QString lentCondition(const QString& copy)
{
    return QStringLiteral("exists (select 1 from tkolcsonzes h where h.peldany=%1.peldanyazon)").arg(copy);
}

// Needs the list for its date, so an entry whose list is gone fails this test though
// withdrawnCondition accepts it. A list dated on the day itself counts.
QString withdrawnByCondition(const QString& copy, const QString& dayParameter)
{
    return QStringLiteral("exists (select 1 from ttorlesijegyzek_tetel t join ttorlesijegyzek j on "
                          "j.jegyzekazon=t.jegyzek where t.peldany=%1.peldanyazon and j.datum<=%2)")
        .arg(copy, dayParameter);
}

// The day of leaving counts and the day of return does not: out on 1 March and back on 10 March
// holds for 1 to 9 March. The text is a bare "and" chain, so put brackets round it before
// combining it with "or" or "not".
QString onExhibitionOnCondition(const QString& item, const QString& loan, const QString& dayParameter)
{
    return QStringLiteral("%2.kiadva<=%3 and (%1.visszaerkezett is null or %1.visszaerkezett>%3)")
        .arg(item, loan, dayParameter);
}

} // namespace rules
