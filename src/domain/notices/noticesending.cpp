#include "notices/noticesending.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

namespace notices {

namespace {

void bindKey(db::Query& query, const DueNotice& notice)
{
    query.bindText(QStringLiteral("fajta"), kindWord(notice.kind));
    query.bindInteger(QStringLiteral("targy"), notice.subject);
    query.bindInteger(QStringLiteral("fokozat"), notice.stage);
    query.bindText(QStringLiteral("hatarnap"), loanDateValue(notice.day));
}

bool sentAlready(db::Database& database, const DueNotice& notice)
{
    db::Query query(QStringLiteral("ertesites"), database.name());
    query.add(QStringLiteral("Select ertesitesazon from tertesitesek where allapot='elküldve' and fajta=:fajta"));
    query.add(QStringLiteral("and targy=:targy and fokozat=:fokozat and hatarnap=:hatarnap"));
    bindKey(query, notice);
    query.open();
    const bool sent = !query.eof();
    query.close();
    return sent;
}

void record(db::Database& database, const DueNotice& notice, bool sent, const QString& answer, QDate today)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("ertesites"), database.name());
    query.add(QStringLiteral("Insert into tertesitesek (tag,fajta,targy,fokozat,hatarnap,nap,cim,allapot,valasz)"));
    query.add(QStringLiteral("values (:tag,:fajta,:targy,:fokozat,:hatarnap,:nap,:cim,:allapot,:valasz)"));
    query.bindInteger(QStringLiteral("tag"), notice.member);
    bindKey(query, notice);
    query.bindText(QStringLiteral("nap"), loanDateValue(today));
    query.bindText(QStringLiteral("cim"), notice.address);
    query.bindText(QStringLiteral("allapot"), sent ? QStringLiteral("elküldve") : QStringLiteral("sikertelen"));
    query.bindText(QStringLiteral("valasz"), answer);
    query.execute();
    transaction.commit();
}

} // namespace

SendReport sendNotices(db::Database& database, const std::vector<DueNotice>& due, const Library& library,
                       mail::SmtpSender& sender, QDate today, const SendProgress& progress)
{
    SendReport report;
    int done = 0;
    for (const DueNotice& notice : due) {
        if (!sentAlready(database, notice)) {
            std::visit(core::Overloaded{
                           [&](const mail::Delivered& delivered) {
                               record(database, notice, true, delivered.answer, today);
                               ++report.sent;
                           },
                           [&](const mail::Undelivered& undelivered) {
                               record(database, notice, false, undelivered.answer, today);
                               ++report.failed;
                               report.failures.append(QStringLiteral("%1: %2").arg(notice.name, undelivered.answer));
                           },
                       },
                       sender.send(noticeMessage(notice, library, today)));
        }
        ++done;
        if (progress && !progress(done, int(due.size())) && done < int(due.size())) {
            report.cancelled = true;
            break;
        }
    }
    return report;
}

} // namespace notices
