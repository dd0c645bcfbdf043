/*
 * Works out which notices to send by comparing the reservations and loans with the attempts
 * recorded in tertesitesek. dueNotices first reads those attempts into sets keyed by kind,
 * subject, stage and day, then gathers held copies and loans, drops the ones whose key is done and
 * gives the rest their last failure. One query object serves the three readings in turn, so each
 * clears it before use and closes it after.
 */
#include "notices/duenotices.h"

#include "db/database.h"
#include "db/query.h"
#include "rules/loandates.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace notices {

namespace {

// A member reached by e-mail: consent given, an address, her data not erased.
const QString consenting =
    QStringLiteral("t.email is not null and t.email<>'' and t.email_hozzajarulas is not null and t.torolve is null");

// Identifies a notice by what it is about and not by when it was sent. The day is part of the key,
// so a loan whose due day moves gets new keys and may be told again; so is the stage, so a
// reminder sent at 14 days does not hold back the one at 30.
QString noticeKey(const QString& kind, std::int32_t subject, int stage, QDate day)
{
    return QStringLiteral("%1|%2|%3|%4").arg(kind).arg(subject).arg(stage).arg(loanDateValue(day));
}

struct Tried {
    // The notices sent already, and those tried today where they are not to be tried
    // again.
    QSet<QString> done;
    // The last failure of each notice not sent.
    QHash<QString, QString> failures;
};

Tried noticesTried(db::Query& query, QDate today, FailedToday failed)
{
    query.clear();
    query.add(QStringLiteral("Select fajta,targy,fokozat,hatarnap,nap,allapot,valasz from tertesitesek"));
    query.add(QStringLiteral("order by ertesitesazon"));
    Tried tried;
    for (query.open(); !query.eof(); query.next()) {
        const QString key =
            noticeKey(query.fieldText(QStringLiteral("fajta")), query.fieldInteger(QStringLiteral("targy")),
                      query.fieldInteger(QStringLiteral("fokozat")), lentOn(query, QStringLiteral("hatarnap")));
        if (query.fieldText(QStringLiteral("allapot")) == QStringLiteral("elküldve")) {
            tried.done.insert(key);
            continue;
        }
        // Rows come in order of ertesitesazon and insert replaces the earlier value, so the latest
        // failure is the one kept.
        tried.failures.insert(key, query.fieldText(QStringLiteral("valasz")));
        // Only a failure of this very day blocks the notice; one from an earlier day leaves it due
        // again.
        if (failed == FailedToday::Skipped && lentOn(query, QStringLiteral("nap")) == today)
            tried.done.insert(key);
    }
    query.close();
    return tried;
}

// A null number stays apart from 0, so the letter can leave it out.
std::optional<std::int32_t> copyNumberOf(const db::Query& query)
{
    return query.isNull(QStringLiteral("leltariszam"))
        ? std::nullopt
        : std::optional<std::int32_t>(query.fieldInteger(QStringLiteral("leltariszam")));
}

void addHeldCopies(db::Query& query, const NoticeRule& rule, std::vector<DueNotice>& due)
{
    query.clear();
    query.add(QStringLiteral("Select e.elojegyzesazon,e.tag,e.atveheto,t.nev,t.email,k.cim,p.leltariszam"));
    query.add(QStringLiteral("from telojegyzes e join tagok t on t.tagazon=e.tag"));
    // Left joins here and on the next line: a reservation without a matching title or copy still
    // gives a notice, with those fields empty. The member's join is an inner one, as no letter can
    // go without an address.
    query.add(QStringLiteral("left join tkonyvek k on k.konyvazon=e.konyv"));
    query.add(QStringLiteral("left join tpeldany p on p.peldanyazon=e.peldany"));
    // A hold that ends today is still told, since the last day counts.
    query.add(QStringLiteral("where e.allapot='félretéve' and e.atveheto>=:ma and ") + consenting);
    query.add(QStringLiteral("order by e.elojegyzesazon"));
    query.bindText(QStringLiteral("ma"), loanDateValue(rule.today));
    for (query.open(); !query.eof(); query.next()) {
        DueNotice notice;
        notice.kind = Kind::Held;
        notice.member = query.fieldInteger(QStringLiteral("tag"));
        notice.name = query.fieldText(QStringLiteral("nev"));
        notice.address = query.fieldText(QStringLiteral("email")).trimmed();
        notice.subject = query.fieldInteger(QStringLiteral("elojegyzesazon"));
        notice.day = lentOn(query, QStringLiteral("atveheto"));
        notice.title = query.fieldText(QStringLiteral("cim"));
        notice.copyNumber = copyNumberOf(query);
        due.push_back(std::move(notice));
    }
    query.close();
}

// The stage a loan so many days past due has reached, 0 for none.
int stageReached(const QList<int>& stages, int daysPast)
{
    // With stages 1, 14 and 30, a loan 20 days past due gives 14. The stages may stand in any
    // order; one below 1 is ignored, so that 0 can only mean that none is reached.
    int reached = 0;
    for (const int stage : stages) {
        if (stage >= 1 && stage <= daysPast)
            reached = std::max(reached, stage);
    }
    return reached;
}

void addLoans(db::Query& query, const NoticeRule& rule, std::vector<DueNotice>& due)
{
    query.clear();
    query.add(QStringLiteral("Select l.kolcsazon,l.tag,l.kolcsdatum,l.hatarido,t.nev,t.email,k.cim,p.leltariszam"));
    query.add(QStringLiteral("from tkolcsonzes l join tagok t on t.tagazon=l.tag"));
    query.add(QStringLiteral("left join tkonyvek k on k.konyvazon=l.konyv"));
    query.add(QStringLiteral("left join tpeldany p on p.peldanyazon=l.peldany"));
    query.add(QStringLiteral("where ") + consenting);
    query.add(QStringLiteral("order by l.kolcsazon"));
    for (query.open(); !query.eof(); query.next()) {
        const QDate dueDay = dueDate(lentOn(query, QStringLiteral("kolcsdatum")),
                                     lentOn(query, QStringLiteral("hatarido")), rule.loanPeriod);
        // Without a due day neither the days left nor the stage can be reckoned, so the loan is
        // passed over.
        if (!dueDay.isValid())
            continue;
        DueNotice notice;
        const qint64 daysLeft = rule.today.daysTo(dueDay);
        // With daysBeforeDue at 3, a loan due in three days or today is told, one due in four is
        // not. At 0 the last test also silences the notice on the due day itself. An overdue loan
        // has negative daysLeft and goes on to the stages.
        if (daysLeft >= 0 && daysLeft <= rule.daysBeforeDue && rule.daysBeforeDue > 0) {
            notice.kind = Kind::DueSoon;
        } else if (const int stage = stageReached(rule.overdueStages, daysPastDue(dueDay, rule.today)); stage > 0) {
            notice.kind = Kind::Overdue;
            notice.stage = stage;
        } else {
            continue;
        }
        notice.member = query.fieldInteger(QStringLiteral("tag"));
        notice.name = query.fieldText(QStringLiteral("nev"));
        notice.address = query.fieldText(QStringLiteral("email")).trimmed();
        notice.subject = query.fieldInteger(QStringLiteral("kolcsazon"));
        // The reckoned due day, not the hatarido column, goes into the notice and so into its key.
        notice.day = dueDay;
        notice.title = query.fieldText(QStringLiteral("cim"));
        notice.copyNumber = copyNumberOf(query);
        due.push_back(std::move(notice));
    }
    query.close();
}

} // namespace

// These words are stored in fajta and form part of the key. If one were changed, the rows already
// written would no longer match and their notices would count as unsent.
QString kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Held:
        return QStringLiteral("félretéve");
    case Kind::DueSoon:
        return QStringLiteral("lejárat");
    case Kind::Overdue:
        return QStringLiteral("felszólítás");
    }
    return {};
}

std::vector<DueNotice> dueNotices(db::Database& database, const NoticeRule& rule, FailedToday failed)
{
    db::Query query(QStringLiteral("ertesitesek"), database.name());
    const Tried tried = noticesTried(query, rule.today, failed);
    std::vector<DueNotice> due;
    addHeldCopies(query, rule, due);
    addLoans(query, rule, due);
    // The key must be built just as in noticesTried, from the same four values, or a sent notice
    // would go out again.
    std::erase_if(due, [&](const DueNotice& notice) {
        return tried.done.contains(noticeKey(kindWord(notice.kind), notice.subject, notice.stage, notice.day));
    });
    for (DueNotice& notice : due)
        notice.lastFailure =
            tried.failures.value(noticeKey(kindWord(notice.kind), notice.subject, notice.stage, notice.day));
    // False sorts before true, so held copies lead. The stable sort keeps the order of reading
    // among one member's notices: by reservation id, then by loan id.
    std::stable_sort(due.begin(), due.end(), [](const DueNotice& a, const DueNotice& b) {
        return std::pair(a.kind != Kind::Held, a.member) < std::pair(b.kind != Kind::Held, b.member);
    });
    return due;
}

} // namespace notices
