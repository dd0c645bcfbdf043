/*
 * Builds the reminder letters as one run of HTML blocks, one per member, and hands finished HTML
 * on to be printed. Building needs no window and printing does not look into the text, so the two
 * meet only in the string passed between them.
 */
#include "loans/reminderletters.h"

#include "rules/loandates.h"
#include "ui/exportdialogs.h"

namespace {

} // namespace

QString reminderLettersHtml(const QString& library, const QString& libraryAddress, QDate today,
                            const std::vector<Reminder>& reminders)
{
    QString html;
    // Only the letters after the first carry the page break: of three letters, the second and
    // third do. A break on the first as well could put an empty page before it.
    bool first = true;
    for (const Reminder& reminder : reminders) {
        // Each letter begins a page of its own.
        html += first ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before: always\">");
        first = false;
        html += QStringLiteral("<p><b>%1</b><br>%2</p>").arg(ui::htmlLines(library), ui::htmlLines(libraryAddress));
        html += QStringLiteral("<p align=\"right\">%1</p>").arg(loanDateText(today));
        html += QStringLiteral("<p>%1<br>%2</p>").arg(ui::htmlLines(reminder.member), ui::htmlLines(reminder.address));
        html += QStringLiteral("<h3>Felszólítás</h3>");
        html += QStringLiteral("<p>Kedves %1!</p><p>Az alábbi könyvek kölcsönzési határideje lejárt:</p>")
                    .arg(ui::htmlLines(reminder.member));
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>Könyv címe</th>"
                               "<th>Leltári szám</th><th>Kölcsönözve</th><th>Határidő</th><th>Lejárt (nap)</th></tr>");
        for (const OverdueBook& book : reminder.books) {
            // The inventory number is tested for being there, not for its value. A loan of a title
            // alone keeps the cell but leaves it empty, so that the dates stay under their
            // captions.
            html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td>%3</td><td>%4</td>"
                                   "<td align=\"right\">%5</td></tr>")
                        .arg(ui::htmlLines(book.title), book.number ? QString::number(*book.number) : QString(),
                             loanDateText(book.lent), loanDateText(book.due))
                        .arg(book.daysOverdue);
        }
        html += QStringLiteral("</table>");
        html += QStringLiteral("<p>Kérjük, hogy a könyveket mielőbb hozza vissza a könyvtárba.</p>"
                               "<p>Köszönettel:<br>%1</p></div>")
                    .arg(ui::htmlLines(library));
    }
    // With no reminders the loop never runs and the result is an empty string.
    return html;
}

void printReminderLetters(QWidget* parent, const QString& html)
{
    ui::printHtmlDocument(parent, QStringLiteral("Felszólítók"), html);
}
