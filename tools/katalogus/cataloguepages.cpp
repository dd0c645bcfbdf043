/*
 * Builds the HTML pages and the stylesheet of a readers' library catalogue in memory, keeping no
 * state between calls. The page builders put together a main part from the helpers and hand it to
 * document, which adds the common frame and encodes the result as UTF-8. Helpers that build markup
 * return finished HTML, while record data and typed text arrive raw, so such a value is to be
 * escaped once, where it enters the markup. The form and the paging links both use the query names
 * q and alap, which therefore have to change together.
 */
#include "cataloguepages.h"

#include <QUrl>

#include <algorithm>

namespace cataloguepages {

using publiccatalogue::Basis;
using publiccatalogue::PublicRecord;

namespace {

// Replaces <, >, & and the double quote. A single quote stays as it is, so a value placed in an
// attribute needs double quotes around it, as the templates here have.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Gives the same key that the form's options carry, so paging links and form name a basis alike. A
// basis not in the list gives an empty string.
QString keyOf(Basis basis)
{
    for (const publiccatalogue::BasisName& name : publiccatalogue::bases())
        if (name.basis == basis)
            return name.key;
    return QString();
}

// Puts the typed text and the chosen basis back into the form, so that the reader can refine a
// search. It is a GET form, which keeps the search in the address; it sends no oldal, so a new
// search carries over no page number from the results it was started from.
QString searchForm(const QString& typed, Basis chosen)
{
    QString options;
    for (const publiccatalogue::BasisName& name : publiccatalogue::bases())
        options += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                       .arg(name.key, name.basis == chosen ? QStringLiteral(" selected") : QString(), name.caption);
    return QStringLiteral("<form class=\"kereses\" role=\"search\" method=\"get\" action=\"/\">\n"
                          "<div><label for=\"q\">Keresett szöveg</label>\n"
                          "<input id=\"q\" name=\"q\" type=\"search\" value=\"%1\" maxlength=\"%2\" autofocus></div>\n"
                          "<div><label for=\"alap\">Keresés ebben</label>\n"
                          "<select id=\"alap\" name=\"alap\">%3</select></div>\n"
                          "<div><button type=\"submit\">Keresés</button></div>\n"
                          "</form>\n")
        .arg(escaped(typed))
        .arg(publiccatalogue::longestText)
        .arg(options);
}

// Takes the title as plain text and escapes it here, but expects main as finished HTML. Both go in
// through one arg call, so a percent sign and digit within the title are not taken for a
// placeholder. The encoding has to agree with the charset named in the head.
QByteArray document(const QString& title, const QString& main)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<title>%1</title>\n<link rel=\"stylesheet\" href=\"/stilus.css\">\n</head>\n<body>\n"
                          "<a class=\"ugras\" href=\"#tartalom\">Ugrás a tartalomra</a>\n"
                          "<header><p class=\"nev\"><a href=\"/\">Olvasói katalógus</a></p></header>\n"
                          "<main id=\"tartalom\">\n%2</main>\n</body>\n</html>\n")
        .arg(escaped(title), main)
        .toUtf8();
}

// A field of the record as a term and its value; nothing where it is empty.
QString field(const QString& term, const QString& value)
{
    // A value of blanks alone counts as empty, so no term is left standing without a visible
    // value.
    if (value.trimmed().isEmpty())
        return QString();
    return QStringLiteral("<dt>%1</dt><dd>%2</dd>\n").arg(term, escaped(value));
}

// Returns plain text that callers still have to escape or pass to document. A title "Az arany
// ember" with subtitle "regény" gives "Az arany ember : regény"; without a subtitle the colon is
// left out too.
QString fullTitle(const PublicRecord& record)
{
    QString title = record.title.isEmpty() ? QStringLiteral("[Cím nélkül]") : record.title;
    if (!record.subtitle.isEmpty())
        title += QStringLiteral(" : ") + record.subtitle;
    return title;
}

// A record without copies gets a sentence in place of a table with no rows; an empty shelf mark
// gets a dash, so that its cell is not blank.
QString copiesTable(const PublicRecord& record)
{
    if (record.copies.empty())
        return QStringLiteral("<p>A könyvtárnak nincs kölcsönözhető vagy olvasható példánya.</p>\n");
    QString rows;
    for (const publiccatalogue::PublicCopy& copy : record.copies)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(copy.shelfMark.isEmpty() ? QStringLiteral("–") : escaped(copy.shelfMark))
                    .arg(copy.inventoryNumber)
                    .arg(escaped(publiccatalogue::standingText(copy)));
    return QStringLiteral("<table class=\"peldanyok\">\n<caption>Példányok</caption>\n"
                          "<thead><tr><th scope=\"col\">Jelzet</th><th scope=\"col\">Leltári szám</th>"
                          "<th scope=\"col\">Állapot</th></tr></thead>\n<tbody>\n%1</tbody>\n</table>\n")
        .arg(rows);
}

// With whole false, only author, publisher and year are given, for the list of results; with whole
// true the remaining fields follow, for the record's own page. Empty values are passed on without
// a check, since field drops them; that is why a missing year becomes an empty string.
QString recordFields(const PublicRecord& record, bool whole)
{
    QString fields = field(QStringLiteral("Szerző"), record.authors.join(QStringLiteral("; ")))
        + field(QStringLiteral("Kiadó"), record.publisher)
        + field(QStringLiteral("Kiadás éve"), record.year ? QString::number(*record.year) : QString());
    if (whole)
        fields += field(QStringLiteral("Párhuzamos cím"), record.parallelTitle)
            + field(QStringLiteral("Szerzőségi közlés"), record.responsibility)
            + field(QStringLiteral("Kiadásjelzés"), record.edition)
            + field(QStringLiteral("Megjelenés helye"), record.place)
            + field(QStringLiteral("Terjedelem"), record.extent) + field(QStringLiteral("Méret"), record.size)
            + field(QStringLiteral("Sorozat"),
                    record.seriesNumber.isEmpty() ? record.series
                                                  : record.series + QStringLiteral(" ; ") + record.seriesNumber)
            + field(QStringLiteral("Nyelv"), record.language) + field(QStringLiteral("ISBN"), record.isbn)
            + field(QStringLiteral("ISSN"), record.issn) + field(QStringLiteral("ETO"), record.udc)
            + field(QStringLiteral("Dokumentumtípus"), record.documentType)
            + field(QStringLiteral("Tárgyszavak"), record.subjects.join(QStringLiteral("; ")))
            + field(QStringLiteral("Leírás"), record.description) + field(QStringLiteral("Megjegyzés"), record.notes);
    return QStringLiteral("<dl>\n%1</dl>\n").arg(fields);
}

QString pageAddress(const publiccatalogue::ReaderSearch& search, int page)
{
    return QStringLiteral("/?q=%1&alap=%2&oldal=%3")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(search.text)), keyOf(search.basis))
        .arg(page);
}

// Gives no navigation where everything fits on one page, and none for an empty result, where the
// page count is 0.
QString paging(const publiccatalogue::ReaderSearch& search, const publiccatalogue::ResultPage& page)
{
    // Rounds up in whole numbers: with 20 records to a page, 41 found give (41 + 19) / 20 = 3
    // pages, and 40 give 59 / 20 = 2.
    const int pages = (page.found + publiccatalogue::recordsPerPage - 1) / publiccatalogue::recordsPerPage;
    if (pages <= 1)
        return QString();
    QString links;
    // A page asked for beyond the end leads back to the last real one: from page 9 of 3 the link
    // goes to min(8, 3) = 3. The address is escaped because its & signs stand in an attribute.
    if (search.page > 1)
        links += QStringLiteral("<a rel=\"prev\" href=\"%1\">Előző oldal</a>\n")
                     .arg(escaped(pageAddress(search, std::min(search.page - 1, pages))));
    links += QStringLiteral("<span>%1. oldal / %2</span>\n").arg(search.page).arg(pages);
    // Two limits apply, the last page of the result and the furthest page that may be asked for;
    // the link is left out at whichever comes first.
    if (search.page < pages && search.page < publiccatalogue::furthestPage)
        links += QStringLiteral("<a rel=\"next\" href=\"%1\">Következő oldal</a>\n")
                     .arg(escaped(pageAddress(search, search.page + 1)));
    return QStringLiteral("<nav class=\"lapozas\" aria-label=\"Lapozás\">\n%1</nav>\n").arg(links);
}

} // namespace

// The results link to records through this, so the path has to match the one the server answers
// with recordPage. The id is a number and needs no escaping.
QString recordAddress(std::int32_t id)
{
    return QStringLiteral("/konyv/%1").arg(id);
}

QByteArray searchPage(Basis basis)
{
    return document(QStringLiteral("Olvasói katalógus"),
                    QStringLiteral("<h1>Keresés a katalógusban</h1>\n") + searchForm(QString(), basis));
}

QByteArray resultsPage(const publiccatalogue::ReaderSearch& search, const publiccatalogue::ResultPage& page)
{
    QString main = QStringLiteral("<h1>Keresés a katalógusban</h1>\n") + searchForm(search.text, search.basis);
    // Three cases: nothing found, something found but no record on this page because it lies past
    // the end, and the usual count.
    main +=
        QStringLiteral("<h2 id=\"talalatok\">Találatok</h2>\n<p class=\"szam\" role=\"status\">%1</p>\n")
            .arg(page.found == 0            ? QStringLiteral("Nincs találat.")
                     : page.records.empty() ? QStringLiteral("%1 találat; ezen az oldalon nincs több.").arg(page.found)
                                            : QStringLiteral("%1 találat.").arg(page.found));
    if (!page.records.empty()) {
        // Numbering runs on across pages: with 20 records to a page, page 3 starts at 2 * 20 + 1 =
        // 41.
        main += QStringLiteral("<ol class=\"talalatok\" start=\"%1\">\n")
                    .arg((search.page - 1) * publiccatalogue::recordsPerPage + 1);
        for (const PublicRecord& record : page.records)
            main += QStringLiteral("<li><article>\n<h3><a href=\"%1\">%2</a></h3>\n%3%4</article></li>\n")
                        .arg(recordAddress(record.id), escaped(fullTitle(record)), recordFields(record, false),
                             copiesTable(record));
        main += QStringLiteral("</ol>\n");
    }
    // Stands outside the condition above, so a page past the end still offers its link back.
    main += paging(search, page);
    // The search text goes in raw because document escapes the title; escaping it here as well
    // would show the reader &amp; in place of &.
    return document(QStringLiteral("Találatok: %1 – Olvasói katalógus").arg(search.text), main);
}

// The title is used twice: escaped here for the heading, and raw for document, which escapes it
// itself.
QByteArray recordPage(const PublicRecord& record)
{
    const QString main = QStringLiteral("<p><a href=\"/\">Új keresés</a></p>\n<article>\n<h1>%1</h1>\n%2%3</article>\n")
                             .arg(escaped(fullTitle(record)), recordFields(record, true), copiesTable(record));
    return document(fullTitle(record) + QStringLiteral(" – Olvasói katalógus"), main);
}

// Heading and message are plain text and are escaped here. The form follows with the reader's text
// and basis still in it, so the search can be corrected and sent again.
QByteArray messagePage(const QString& heading, const QString& message, const QString& typed, Basis basis)
{
    return document(heading + QStringLiteral(" – Olvasói katalógus"),
                    QStringLiteral("<h1>%1</h1>\n<p class=\"uzenet\" role=\"alert\">%2</p>\n")
                            .arg(escaped(heading), escaped(message))
                        + searchForm(typed, basis));
}

// The selectors repeat class names from the markup above, so a class renamed there has to be
// renamed here. The .ugras link is moved off the screen rather than hidden with display:none,
// which would take it out of the tab order; on focus it comes back into view.
QByteArray styleSheet()
{
    // Dark text on white and a focus ring that shows, above the contrast the
    // accessibility guidelines ask for.
    return QByteArrayLiteral(
        "body{font-family:sans-serif;font-size:1.05rem;line-height:1.5;color:#1a1a1a;background:#fff;"
        "max-width:60rem;margin:0 auto;padding:0 1rem}\n"
        "a{color:#0645ad}\na:focus,input:focus,select:focus,button:focus{outline:3px solid #b35900;"
        "outline-offset:2px}\n"
        ".ugras{position:absolute;left:-10000px}\n.ugras:focus{position:static}\n"
        "header .nev{font-size:1.2rem;font-weight:bold}\n"
        ".kereses div{margin:.4rem 0}\n.kereses label{display:block;font-weight:bold}\n"
        ".kereses input{width:100%;max-width:30rem;font-size:1rem;padding:.3rem}\n"
        "button,select{font-size:1rem;padding:.3rem 1rem}\n"
        "dl{display:grid;grid-template-columns:max-content 1fr;gap:.1rem 1rem}\ndt{font-weight:bold}\n"
        "dd{margin:0}\ntable{border-collapse:collapse;margin:.5rem 0}\n"
        "th,td{border:1px solid #767676;padding:.2rem .5rem;text-align:left}\n"
        "caption{text-align:left;font-weight:bold}\n.uzenet{color:#8b0000;font-weight:bold}\n"
        ".lapozas a,.lapozas span{margin-right:1rem}\n");
}

} // namespace cataloguepages
