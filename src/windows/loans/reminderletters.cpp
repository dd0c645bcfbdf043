#include "loans/reminderletters.h"

#include "core/failure.h"
#include "rules/loandates.h"
#include "ui/exportdialogs.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace {

constexpr qreal marginMillimetres = 20;

QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

} // namespace

QString reminderLettersHtml(const QString& library, const QString& libraryAddress, QDate today,
                            const std::vector<Reminder>& reminders)
{
    QString html;
    bool first = true;
    for (const Reminder& reminder : reminders) {
        // Each letter begins a page of its own.
        html += first ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before: always\">");
        first = false;
        html += QStringLiteral("<p><b>%1</b><br>%2</p>").arg(escaped(library), escaped(libraryAddress));
        html += QStringLiteral("<p align=\"right\">%1</p>").arg(loanDateText(today));
        html += QStringLiteral("<p>%1<br>%2</p>").arg(escaped(reminder.member), escaped(reminder.address));
        html += QStringLiteral("<h3>Felszólítás</h3>");
        html += QStringLiteral("<p>Kedves %1!</p><p>Az alábbi könyvek kölcsönzési határideje lejárt:</p>")
                    .arg(escaped(reminder.member));
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>Könyv címe</th>"
                               "<th>Leltári szám</th><th>Kölcsönözve</th><th>Határidő</th><th>Lejárt (nap)</th></tr>");
        for (const OverdueBook& book : reminder.books) {
            html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td>%3</td><td>%4</td>"
                                   "<td align=\"right\">%5</td></tr>")
                        .arg(escaped(book.title), book.number ? QString::number(*book.number) : QString(),
                             loanDateText(book.lent), loanDateText(book.due))
                        .arg(book.daysOverdue);
        }
        html += QStringLiteral("</table>");
        html += QStringLiteral("<p>Kérjük, hogy a könyveket mielőbb hozza vissza a könyvtárba.</p>"
                               "<p>Köszönettel:<br>%1</p></div>")
                    .arg(escaped(library));
    }
    return html;
}

void printReminderLetters(QWidget* parent, const QString& html)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Felszólítók"));
    printer.setPageMargins(QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                           QPageLayout::Millimeter);
    if (!ui::setUpPrinter(parent, printer))
        return;
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(printer.outputFileName()));
}
