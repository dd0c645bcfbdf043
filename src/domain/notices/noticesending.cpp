#include "notices/noticesending.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

#include <future>
#include <optional>

namespace notices {

namespace {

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
    query.open();
    const bool sent = !query.eof();
    query.close();
    return sent;
}

void recordDelivery(db::Database& database, const DueNotice& notice, const mail::Delivery& delivery, QDate today)
{
    const bool sent = std::holds_alternative<mail::Delivered>(delivery);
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
    // The letter the server took whose record is still to be written; at most this one
    // goes again when the sending is stopped dead.
    std::optional<std::pair<const DueNotice*, mail::Delivery>> unrecorded;
    const auto record = [&] {
        const auto& [notice, delivery] = *unrecorded;
        recordDelivery(database, *notice, delivery, today);
        if (const auto* undelivered = std::get_if<mail::Undelivered>(&delivery)) {
            ++report.failed;
            report.failures.append(QStringLiteral("%1: %2").arg(notice->name, undelivered->answer));
        } else {
            ++report.sent;
        }
        unrecorded.reset();
    };
    int done = 0;
    for (const DueNotice& notice : due) {
        if (!sentAlready(database, notice)) {
            // The next letter goes while the one before is recorded, the commit's wait on
            // the disk or the server hidden behind the mail server's; its closing dot waits
            // for that record, and a record that failed withdraws it.
            std::promise<bool> recorded;
            std::future<mail::Delivery> sending = std::async(
                std::launch::async,
                [&sender, message = noticeMessage(notice, library, today), previous = recorded.get_future()]() mutable {
                    return sender.send(message, [&previous] {
                        try {
                            return previous.get();
                        } catch (const std::future_error&) {
                            return false;
                        }
                    });
                });
            if (unrecorded) {
                try {
                    record();
                } catch (...) {
                    recorded.set_value(false);
                    sending.wait();
                    throw;
                }
            }
            recorded.set_value(true);
            unrecorded.emplace(&notice, sending.get());
        }
        ++done;
        if (progress && !progress(done, int(due.size())) && done < int(due.size())) {
            report.cancelled = true;
            break;
        }
    }
    if (unrecorded)
        record();
    return report;
}

} // namespace notices
