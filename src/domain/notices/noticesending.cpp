/*
 * Sends the notices one after another and records how each went. For each one sendNotices asks the
 * register again whether it has been sent, has the letter written and sent, and commits the
 * outcome before it turns to the next. The rows written here are those by which dueNotices later
 * leaves a notice out or shows its last failure.
 */
#include "notices/noticesending.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

namespace notices {

namespace {

// The four values that identify a notice, shared by the check and the insert so that a row written
// by one is found by the other. They match those of noticeKey in duenotices.cpp, the day written
// by loanDateValue in both.
void bindKey(db::Query& query, const DueNotice& notice)
{
    query.bindText(QStringLiteral("fajta"), kindWord(notice.kind));
    query.bindInteger(QStringLiteral("targy"), notice.subject);
    query.bindInteger(QStringLiteral("fokozat"), notice.stage);
    query.bindText(QStringLiteral("hatarnap"), loanDateValue(notice.day));
}

} // namespace

bool sentAlready(db::Database& database, const DueNotice& notice)
{
    db::Query query(QStringLiteral("ertesites"), database.name());
    query.add(QStringLiteral("Select ertesitesazon from tertesitesek where allapot='elküldve' and fajta=:fajta"));
    query.add(QStringLiteral("and targy=:targy and fokozat=:fokozat and hatarnap=:hatarnap"));
    bindKey(query, notice);
    // One row marked as sent is enough; failed attempts do not count here, so they never stop a
    // new try.
    query.open();
    const bool sent = !query.eof();
    query.close();
    return sent;
}

void recordDelivery(db::Database& database, const DueNotice& notice, const mail::Delivery& delivery, QDate today)
{
    const bool sent = std::holds_alternative<mail::Delivered>(delivery);
    // Both outcomes carry an answer, so one generic lambda reads it from either.
    const QString answer = std::visit([](const auto& told) { return told.answer; }, delivery);
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("ertesites"), database.name());
    query.add(QStringLiteral("Insert into tertesitesek (tag,fajta,targy,fokozat,hatarnap,nap,allapot,valasz)"));
    // Two desks sending at once may both have sent it: the register keeps one of them.
    query.add(QStringLiteral("values (:tag,:fajta,:targy,:fokozat,:hatarnap,:nap,:allapot,:valasz)"));
    query.add(QStringLiteral("on conflict do nothing"));
    query.bindInteger(QStringLiteral("tag"), notice.member);
    bindKey(query, notice);
    query.bindText(QStringLiteral("nap"), loanDateValue(today));
    query.bindText(QStringLiteral("allapot"), sent ? QStringLiteral("elküldve") : QStringLiteral("sikertelen"));
    query.bindText(QStringLiteral("valasz"), answer);
    query.execute();
    transaction.commit();
}

SendReport sendNotices(db::Database& database, const std::vector<DueNotice>& due, const Library& library,
                       mail::SmtpSender& sender, QDate today, const SendProgress& progress)
{
    SendReport report;
    int done = 0;
    for (const DueNotice& notice : due) {
        // Asked just before each letter and not once for the list, as a long sending leaves time
        // for another desk to send the same notice.
        if (!sentAlready(database, notice)) {
            const mail::Delivery delivery = sender.send(noticeMessage(notice, library, today));
            recordDelivery(database, notice, delivery, today);
            if (const auto* undelivered = std::get_if<mail::Undelivered>(&delivery)) {
                ++report.failed;
                report.failures.append(QStringLiteral("%1: %2").arg(notice.name, undelivered->answer));
            } else {
                ++report.sent;
            }
        }
        // A notice passed over counts as done but neither as sent nor as failed, so progress still
        // reaches the total.
        ++done;
        // Being told to stop after the last notice is no cancelling: of five notices, false after
        // the third sets cancelled, false after the fifth does not.
        if (progress && !progress(done, int(due.size())) && done < int(due.size())) {
            report.cancelled = true;
            break;
        }
    }
    return report;
}

} // namespace notices
