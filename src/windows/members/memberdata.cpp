/*
 * Prints what the register holds about a member, and erases a member's data once the librarian
 * agrees. For the printout the rules read the data, accessHtml lays it out as titled tables with
 * the help of table and loanRows, and the HTML goes to ui::printHtmlDocument. For the erasure the
 * rules decide and act, and the outcome they return picks the message; after a success
 * backupsReport adds where the data still lives. The helpers keep nothing between calls, so both
 * entry points can be called in any order.
 */
#include "members/memberdata.h"

#include "backup/automaticbackup.h"
#include "backup/registerbackup.h"
#include "core/clock.h"
#include "core/failure.h"
#include "core/overloaded.h"
#include "rules/loandates.h"
#include "rules/memberaccess.h"
#include "rules/membererasure.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace members {

namespace {

// A change-log value as text. QJsonValue::toString gives an empty string for anything but a
// string, so numbers and booleans go through QVariant: 3 becomes "3", true becomes "true".
QString jsonText(const QJsonValue& value)
{
    // A key missing from the entry arrives as undefined and shows the same dash as a stored null,
    // so the reader can tell "no value" from an empty text.
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("–");
    if (value.isString())
        return value.toString();
    return value.toVariant().toString();
}

// A change-log entry's fields as "field: old → new", one a line.
QString changesText(const QString& changes)
{
    // Text that is not a JSON array parses to an empty array, so the result is an empty string and
    // not an error. An entry {"mezo": "cim", "regi": null, "uj": "Fő u. 1"} becomes "cim: – → Fő
    // u. 1".
    QStringList lines;
    for (const QJsonValue& field : QJsonDocument::fromJson(changes.toUtf8()).array()) {
        const QJsonObject object = field.toObject();
        // The three values go into one arg call, which replaces the places in a single pass: a
        // logged value that itself holds "%3" stays as it is. Chained calls would fill it in.
        lines.append(QStringLiteral("%1: %2 → %3")
                         .arg(object.value(QStringLiteral("mezo")).toString(),
                              jsonText(object.value(QStringLiteral("regi"))),
                              jsonText(object.value(QStringLiteral("uj")))));
    }
    return lines.join(u'\n');
}

// Headers and cells come in as plain text and pass through ui::htmlLines here, so callers must not
// hand over markup. The rows are not checked against the headers: a row with more or fewer cells
// gives a ragged table.
QString table(const QStringList& headers, const std::vector<QStringList>& rows)
{
    // An empty section still says "Nincs.", so the printout shows that nothing is stored there
    // instead of leaving a bare heading.
    if (rows.empty())
        return QStringLiteral("<p>Nincs.</p>");
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const QString& header : headers)
        html += QStringLiteral("<th>%1</th>").arg(ui::htmlLines(header));
    html += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(ui::htmlLines(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Serves both loan tables of the printout. The flag adds the day of return as a fourth cell, and
// has to agree with the headers accessHtml gives: three for the open loans, four for the history.
std::vector<QStringList> loanRows(const std::vector<rules::MemberAccessData::Loan>& loans, bool returned)
{
    std::vector<QStringList> rows;
    for (const rules::MemberAccessData::Loan& loan : loans) {
        QStringList row{loan.title, loanDateText(loan.lent), loanDateText(loan.due)};
        if (returned)
            row.append(loanDateText(loan.returned));
        rows.push_back(row);
    }
    return rows;
}

// Works from the data already read and does not touch the register. Each section is a heading
// followed by a table; a new kind of data in MemberAccessData reaches the member only when a
// section is added for it here.
QString accessHtml(const rules::MemberAccessData& data, const QString& library, QDate today)
{
    QString html = QStringLiteral("<h2>A nyilvántartásban tárolt adatok</h2><p>%1<br>Kiadva: %2</p>")
                       .arg(ui::htmlLines(library), loanDateText(today));
    html += QStringLiteral("<h3>Személyes adatok és hozzájárulások</h3>");
    std::vector<QStringList> fields;
    for (const auto& [label, value] : data.fields)
        fields.push_back({label, value});
    html += table({QStringLiteral("Adat"), QStringLiteral("Érték")}, fields);
    html += QStringLiteral("<h3>A tagság megújításai</h3>");
    std::vector<QStringList> renewals;
    for (const rules::MemberAccessData::Renewal& renewal : data.renewals)
        renewals.push_back({loanDateText(renewal.day), loanDateText(renewal.until)});
    html += table({QStringLiteral("Megújítva"), QStringLiteral("Érvényes")}, renewals);
    html += QStringLiteral("<h3>Nála lévő könyvek</h3>");
    html += table({QStringLiteral("Cím"), QStringLiteral("Kölcsönözve"), QStringLiteral("Határidő")},
                  loanRows(data.openLoans, false));
    html += QStringLiteral("<h3>Kölcsönzési előzmények</h3>");
    html += table({QStringLiteral("Cím"), QStringLiteral("Kölcsönözve"), QStringLiteral("Határidő"),
                   QStringLiteral("Visszahozva")},
                  loanRows(data.history, true));
    html += QStringLiteral("<h3>Előjegyzések</h3>");
    std::vector<QStringList> reservations;
    for (const rules::MemberAccessData::Reservation& reservation : data.reservations)
        reservations.push_back({reservation.title, loanDateText(reservation.since), reservation.state});
    html += table({QStringLiteral("Cím"), QStringLiteral("Előjegyezve"), QStringLiteral("Állapot")}, reservations);
    html += QStringLiteral("<h3>E-mail értesítések</h3>");
    std::vector<QStringList> notices;
    for (const rules::MemberAccessData::Notice& notice : data.notices)
        notices.push_back({loanDateText(notice.day), notice.kind, notice.state});
    html += table({QStringLiteral("Nap"), QStringLiteral("Fajta"), QStringLiteral("Állapot")}, notices);
    html += QStringLiteral("<h3>A változásnapló róla szóló bejegyzései</h3>");
    std::vector<QStringList> log;
    // The changes column is the one that needs unpacking: changesText turns the stored JSON into
    // lines, and table hands them to ui::htmlLines with the other cells.
    for (const rules::MemberAccessData::LogEntry& entry : data.log)
        log.push_back({entry.when, entry.who, entry.table, entry.action, changesText(entry.changes)});
    html += table({QStringLiteral("Mikor"), QStringLiteral("Ki"), QStringLiteral("Tábla"), QStringLiteral("Művelet"),
                   QStringLiteral("Változások")},
                  log);
    return html;
}

// Which backups still hold what was erased: an embedded register's automatic backups,
// each with the first day the rotation can drop it; a shared register's backups are
// the server's and its administrator's.
QString backupsReport(db::Database& database, QDate today)
{
    QString report =
        QStringLiteral("A biztonsági mentéseket a program nem írja át: amíg megvannak, a tag adatai bennük is "
                       "megvannak.");
    // The file's path tells the two kinds of register apart: an empty one means a shared register
    // on a server, whose backups cannot be listed from here, so the report ends by naming the
    // administrator.
    const QString registerFile = backup::embeddedRegisterFile(database);
    if (registerFile.isEmpty())
        return report
            + QStringLiteral(" A kiszolgáló mentéseiről (pg_dump, WAL-archívum) és megőrzésük idejéről "
                             "a rendszergazda tud.");
    const std::vector<backup::DatedBackup> backups = backup::automaticBackups(registerFile);
    if (backups.empty())
        return report + QStringLiteral(" Automatikus mentés nincs.");
    report += QStringLiteral("\nAz automatikus mentések, és a nap, amelyen legkorábban kikerülnek a megőrzésből "
                             "(ha a nyilvántartás naponta mentődik):");
    // The days are worked out from today and the numbers of daily and monthly backups kept. An
    // invalid day is no error: it stands for a backup without a foreseeable day, and the line says
    // it is kept on by the retention.
    for (const auto& [saved, leaves] :
         backup::earliestDropDays(backups, today, keptDailyBackups(), keptMonthlyBackups()))
        report += QStringLiteral("\n%1: %2")
                      .arg(QDir::toNativeSeparators(saved.path),
                           leaves.isValid() ? loanDateText(leaves) : QStringLiteral("a megőrzés szerint tovább"));
    return report
        + QStringLiteral("\nA kézzel készített mentések (Fájl / Biztonsági mentés…) és a visszaállítás "
                         "előtt félretett fájlok maradnak, amíg valaki nem törli őket.");
}

} // namespace

// Reads first and opens the printing only with data in hand: a member deleted in the meantime, as
// from another machine, gets a notice and no document.
void printMemberData(QWidget* parent, db::Database& database, std::int32_t member)
{
    const std::optional<rules::MemberAccessData> data = rules::memberAccessData(database, member);
    if (!data) {
        ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
        return;
    }
    ui::printHtmlDocument(parent, QStringLiteral("Tag adatai"), accessHtml(*data, libraryName(), wallclock::today()));
}

// Returns true in one case, when this call erased the data; a No, books still held, an earlier
// erasure and a missing member all give false. MemberPage refills its list on true, so a new
// outcome must choose its answer with that in mind.
bool eraseMemberDataAsked(QWidget* parent, db::Database& database, std::int32_t member, const QString& name)
{
    if (!ui::askQuestion(QStringLiteral("Törli %1 személyes adatait a nyilvántartásból és a változásnaplóból?\n"
                                        "A kölcsönzései név nélkül maradnak meg a statisztikának. A törlés nem "
                                        "vonható vissza.")
                             .arg(name)))
        return false;
    // The outcome is a variant, and std::visit needs a handler for each alternative: one added to
    // the rules without a handler below stops the build.
    const rules::ErasureOutcome outcome = rules::eraseMemberData(database, member);
    return std::visit(
        core::Overloaded{
            [&](const rules::erasure::Erased& erased) {
                // Taken once, so that the day of the erasure and the days worked out for the
                // backups rest on the same date even when midnight passes in between.
                const QDate today = wallclock::today();
                // The name is the caller's copy, handed in before the erasure, so the report can
                // still say whose data went. The report is plain text with line breaks, because it
                // serves the question box first and the printed page after.
                const QString report = QStringLiteral("%1 adatai törölve (%2): %3.\n\n%4")
                                           .arg(name, loanDateText(today), erased.kinds.join(QStringLiteral(", ")),
                                                backupsReport(database, today));
                // The data is gone by this point: No skips the printing and leaves the result
                // true.
                if (ui::askQuestion(report + QStringLiteral("\n\nKinyomtatja vagy PDF-be menti ezt a jelentést?")))
                    ui::printHtmlDocument(parent, QStringLiteral("Adattörlés"),
                                          QStringLiteral("<h2>Adattörlés</h2><p>%1</p>").arg(ui::htmlLines(report)));
                return true;
            },
            [&](const rules::erasure::HoldsBooks& holds) {
                // Nothing is erased while she has books; the titles are listed so the librarian
                // knows what has to come back first.
                ui::showNotice(QStringLiteral("%1 adatai nem törölhetők, amíg nála van: %2.")
                                   .arg(name, holds.titles.join(QStringLiteral(", "))));
                return false;
            },
            [](const rules::erasure::AlreadyErased& erased) {
                ui::showNotice(QStringLiteral("A tag adatait már törölték (%1).").arg(loanDateText(erased.day)));
                return false;
            },
            [](const rules::erasure::Gone&) {
                ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
                return false;
            },
        },
        outcome);
}

} // namespace members
