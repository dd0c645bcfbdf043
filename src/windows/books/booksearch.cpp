#include "books/booksearch.h"

#include "books/searchtext.h"
#include "db/query.h"
#include "publiccatalogue/foldedtitles.h"
#include "records/statement.h"
#include "rules/isbn.h"
#include "ui/dialogs.h"

namespace {

// Case is ignored alike on both engines, the accented letters too, by comparing the
// lower-case forms; a pattern keeps "%" and "_" as the wildcards they always were.
// PostgreSQL would take a backslash for an escape where SQLite takes it for a letter:
// the escape is a character nobody types, so a backslash is a letter on both.
void bindPattern(db::Query& query, const QString& text)
{
    query.bindText(QStringLiteral("mezo"), u'%' + text + u'%');
    query.bindText(QStringLiteral("kivetel"), QString(QChar(0x01)));
}

void byAuthor(db::Query& query, const QString& text)
{
    // "in", not "=": a pattern may match several authors, and each of their books belongs.
    query.add(QStringLiteral("Select * from tkonyvek where"));
    query.add(QStringLiteral(
        "(szerzo in (select szerzoazon from tszerzo where lower(nev) like lower(:mezo) escape :kivetel))"));
    query.add(QStringLiteral(
        "or (szerzo2 in (select szerzoazon from tszerzo where lower(nev) like lower(:mezo) escape :kivetel)   )"));
    bindPattern(query, text);
}

void byTitle(db::Query& query, const QString& text)
{
    query.add(QStringLiteral("Select * from tkonyvek where lower(cim) like lower(:mezo) escape :kivetel"));
    bindPattern(query, text);
}

bool byYear(db::Query& query, const QString& text)
{
    const std::optional<searchtext::Years> years = searchtext::years(text);
    if (!years) {
        ui::showNotice(QStringLiteral("Adjon meg egy évet (pl. 1869) vagy évtartományt (pl. 1860-1880)!"));
        return false;
    }
    query.add(QStringLiteral("Select * from tkonyvek where kiadev between :tol and :ig"));
    query.bindInteger(QStringLiteral("tol"), years->from);
    query.bindInteger(QStringLiteral("ig"), years->to);
    return true;
}

bool requireText(const QString& text)
{
    if (!text.trimmed().isEmpty())
        return true;
    ui::showNotice(QStringLiteral("Adjon meg keresendő szöveget!"));
    return false;
}

bool byAuthorAndTitle(db::Query& query, const QString& text)
{
    if (!requireText(text))
        return false;
    const QStringList words = searchtext::words(text);
    query.add(QStringLiteral("Select * from tkonyvek where"));
    for (int index = 0; index < words.size(); ++index) {
        // The markers are numbered, never made of what was typed.
        const QString marker = QStringLiteral("szo%1").arg(index + 1);
        const QString author = QStringLiteral("(select szerzoazon from tszerzo where %1)")
                                   .arg(records::containsCondition(QStringLiteral("nev"), marker));
        // The statement of responsibility names the authors beyond the two kept by id.
        query.add(QStringLiteral("%1(%2 or %3 or szerzo in %4 or szerzo2 in %4)")
                      .arg(index == 0 ? QString() : QStringLiteral("and "),
                           records::containsCondition(QStringLiteral("cim"), marker),
                           records::containsCondition(QStringLiteral("szerzosegikozles"), marker), author));
    }
    for (int index = 0; index < words.size(); ++index)
        query.bindText(QStringLiteral("szo%1").arg(index + 1), words[index]);
    return true;
}

bool byDescription(db::Query& query, const QString& text)
{
    if (!requireText(text))
        return false;
    query.add(QStringLiteral("Select * from tkonyvek where ")
              + records::containsCondition(QStringLiteral("leiras"), QStringLiteral("szoveg")));
    query.bindText(QStringLiteral("szoveg"), text);
    return true;
}

// A typed ISBN in any of its forms, or a back cover's barcode, found in the register's
// one form.
bool byIsbn(db::Query& query, const QString& text)
{
    if (!requireText(text))
        return false;
    const std::optional<QString> scanned = rules::isbnFromScan(text);
    const rules::IdentifierReading reading = rules::readIsbn(scanned ? *scanned : text);
    if (const auto* refused = std::get_if<rules::identifier::Refused>(&reading)) {
        ui::showNotice(refused->message);
        return false;
    }
    query.add(QStringLiteral("Select * from tkonyvek where isbn = :isbn"));
    query.bindText(QStringLiteral("isbn"), std::get<rules::identifier::Read>(reading).value);
    return true;
}

// In the register's order, as the other bases list: PostgreSQL may join the headings
// in any order.
bool bySubjectHeading(db::Query& query, const QString& text)
{
    if (!requireText(text))
        return false;
    query.add(QStringLiteral("Select * from tkonyvek where konyvazon in (select konyv from ttargyszavak where ")
              + records::containsCondition(QStringLiteral("targyszo"), QStringLiteral("szoveg"))
              + QStringLiteral(") order by konyvazon"));
    query.bindText(QStringLiteral("szoveg"), text.trimmed());
    return true;
}

// The text bases through the catalogue's folded texts: a title, a description or a
// subject heading holds the text as typed, author and title each of its words. None
// for the other bases, and for a title searched with no text, which lists every title
// as it always did.
std::optional<publiccatalogue::TitleTexts> foldedTexts(int basis, const QString& text)
{
    switch (basis) {
    case ByTitle:
        return text.trimmed().isEmpty() ? std::nullopt : std::optional(publiccatalogue::TitleTexts::Titles);
    case ByAuthorAndTitle:
        return publiccatalogue::TitleTexts::AuthorsOrTitles;
    case ByDescription:
        return publiccatalogue::TitleTexts::Description;
    case BySubjectHeading:
        return publiccatalogue::TitleTexts::Subjects;
    default:
        return std::nullopt;
    }
}

bool byFoldedTexts(db::Database& database, db::Query& query, publiccatalogue::TitleTexts texts, const QString& text)
{
    if (!requireText(text))
        return false;
    const QStringList phrases =
        texts == publiccatalogue::TitleTexts::AuthorsOrTitles ? searchtext::words(text) : QStringList{text.trimmed()};
    publiccatalogue::prepareFoldedTitles(database, query, texts, phrases);
    return true;
}

} // namespace

bool prepareBookSearch(db::Database& database, db::Query& query, const BookSearch& search)
{
    query.clear();
    const int basis = search.basis;
    const QString& text = search.text;
    if (search.withoutAccents) {
        if (const std::optional<publiccatalogue::TitleTexts> texts = foldedTexts(basis, text))
            return byFoldedTexts(database, query, *texts, text);
    }
    switch (basis) {
    case ByAuthor:
        byAuthor(query, text);
        return true;
    case ByTitle:
        byTitle(query, text);
        return true;
    case ByYear:
        return byYear(query, text);
    case ByAuthorAndTitle:
        return byAuthorAndTitle(query, text);
    case ByDescription:
        return byDescription(query, text);
    case Everything:
        query.add(QStringLiteral("Select * from tkonyvek"));
        return true;
    case ByIsbn:
        return byIsbn(query, text);
    case BySubjectHeading:
        return bySubjectHeading(query, text);
    default:
        return false;
    }
}
