/*
 * Builds the agreement as one HTML string from top to bottom, with the copies' table and its sum
 * in the middle and the signature lines at the end. Texts from the caller pass through escaped(),
 * directly or by way of cell(), before they join the markup, so a title such as "A < B" prints as
 * typed.
 */
#include "stock/exhibitionagreement.h"

#include "copies/copylist.h"
#include "rules/loandates.h"

namespace stock {

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Escapes its text itself, so callers hand over plain text; text escaped beforehand would show its
// entities in print.
QString cell(const QString& text)
{
    return QStringLiteral("<td>%1</td>").arg(escaped(text));
}

} // namespace

QString exhibitionAgreementHtml(const QString& library, std::int32_t id, const rules::ExhibitionLoan& loan,
                                const std::optional<rules::Partner>& partner,
                                const std::vector<rules::ExhibitionCopyRow>& copies)
{
    QString html = QStringLiteral("<html><body><h2>Kölcsönzési megállapodás kiállításra (%1. sz.)</h2>").arg(id);
    html += QStringLiteral("<p>Kölcsönadó: %1<br>").arg(escaped(library.isEmpty() ? QStringLiteral("—") : library));
    html += QStringLiteral("Kölcsönvevő intézmény: %1<br>").arg(escaped(loan.institution));
    // A missing partner and a partner with an empty address both leave the line out, so no label
    // stands without its value.
    if (partner && !partner->address.isEmpty())
        html += QStringLiteral("Címe: %1<br>").arg(escaped(partner->address));
    if (partner && !partner->contact.isEmpty())
        html += QStringLiteral("Kapcsolattartó: %1<br>").arg(escaped(partner->contact));
    html += QStringLiteral("Kiállítás: %1<br>").arg(escaped(loan.exhibition));
    if (!loan.place.isEmpty())
        html += QStringLiteral("Helyszín: %1<br>").arg(escaped(loan.place));
    html += QStringLiteral("Kiadás napja: %1<br>Visszaszolgáltatás határideje: %2</p>")
                .arg(escaped(loanDateText(loan.out)), escaped(loanDateText(loan.due)));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr><th>Leltári szám</th>"
                           "<th>Cím</th><th>Biztosítási érték</th><th>Állapot kiadáskor</th></tr></thead><tbody>");
    // Summed in 64 bits, as many 32-bit values together can pass 2 147 483 647.
    std::int64_t total = 0;
    for (const rules::ExhibitionCopyRow& copy : copies) {
        html += QStringLiteral("<tr>") + cell(QString::number(copy.number)) + cell(copy.title)
            + cell(copies::priceText(copy.insuranceValue)) + cell(copy.conditionOut) + QStringLiteral("</tr>");
        // A copy without a value adds 0 but still counts as a copy: values of 10000, none and 5000
        // give 3 copies and 15000 Ft.
        total += copy.insuranceValue.value_or(0);
    }
    html += QStringLiteral("</tbody></table>");
    html +=
        QStringLiteral("<p>Összesen: %1 példány, biztosítási érték összesen: %2 Ft</p>").arg(copies.size()).arg(total);
    html += QStringLiteral("<p>A kölcsönvevő a példányokat a fenti állapotban vette át; a kiállítás idejére a "
                           "biztosítási értékükön biztosítja őket, és a határidőig ugyanilyen állapotban "
                           "szolgáltatja vissza.</p>");
    html += QStringLiteral("<p><br><br>Kelt: ....................................</p>");
    html += QStringLiteral("<table width=\"100%\" cellpadding=\"12\"><tr><td>..............................<br>"
                           "a kölcsönadó részéről</td><td>..............................<br>"
                           "a kölcsönvevő részéről</td></tr></table>");
    return html + QStringLiteral("</body></html>");
}

} // namespace stock
