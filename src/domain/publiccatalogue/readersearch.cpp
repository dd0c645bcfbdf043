/*
 * Turns the three raw texts of a search request into a bounded ReaderSearch, or into a sentence
 * telling the reader why it cannot be run. readSearch settles the basis first, then the text's
 * length and the page, and only then reads the text the way its basis asks: as an ISBN, as years
 * or as folded words. The helpers report a fault as a value, which readSearch passes on at once,
 * so a half-filled search does not get out. Nothing here touches the database.
 */
#include "publiccatalogue/readersearch.h"

#include "publiccatalogue/searchfolding.h"
#include "rules/isbn.h"

#include <QRegularExpression>

#include <algorithm>

namespace publiccatalogue {

namespace {

// A whole number of at most nine digits, so that it fits 32 bits whatever it is.
std::optional<std::int32_t> smallNumber(const QString& text)
{
    // The digits are matched before the conversion, so a sign, a space or a tenth digit gives
    // none: "12" is 12, while "+12" and "1234567890" are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// Splits at runs of white space and drops repeats after folding, so "Ősz ősz" leaves the single
// word "osz" and counts once towards mostWords.
QStringList distinctWords(const QString& text)
{
    QStringList words;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString plain = folded(word);
        if (!words.contains(plain))
            words.append(plain);
    }
    return words;
}

search::Refused refused(const QString& message)
{
    return {message};
}

// Fills the years in the caller's search and gives none on success; a returned value is the
// refusal.
std::optional<search::Refused> readYears(const QString& text, ReaderSearch& search)
{
    static const QRegularExpression years(QStringLiteral("^\\s*([0-9]{1,4})\\s*(?:[-\u2013]\\s*([0-9]{1,4})\\s*)?$"));
    const QRegularExpressionMatch match = years.match(text);
    if (!match.hasMatch())
        return refused(QStringLiteral("Évet adjon meg (például 1869) vagy évtartományt (például 1860-1880)."));
    search.fromYear = match.captured(1).toInt();
    // A single year is a range of its own: "1869" gives 1869 to 1869, "1860-1880" gives 1860 to
    // 1880.
    search.toYear = match.captured(2).isEmpty() ? search.fromYear : match.captured(2).toInt();
    if (search.toYear < search.fromYear)
        return refused(QStringLiteral("Az évtartomány vége nem lehet korábbi a kezdeténél."));
    return std::nullopt;
}

} // namespace

const std::vector<BasisName>& bases()
{
    static const std::vector<BasisName> names{
        {Basis::AllWords, QStringLiteral("mind"), QStringLiteral("Minden szó")},
        {Basis::Author, QStringLiteral("szerzo"), QStringLiteral("Szerző")},
        {Basis::Title, QStringLiteral("cim"), QStringLiteral("Cím")},
        {Basis::Subject, QStringLiteral("targyszo"), QStringLiteral("Tárgyszó")},
        {Basis::Isbn, QStringLiteral("isbn"), QStringLiteral("ISBN")},
        {Basis::Year, QStringLiteral("ev"), QStringLiteral("Kiadás éve")},
    };
    return names;
}

SearchReading readSearch(const QString& basisKey, const QString& text, const QString& page)
{
    ReaderSearch search;
    const auto basis =
        std::find_if(bases().cbegin(), bases().cend(), [&](const BasisName& name) { return name.key == basisKey; });
    // An empty key also ends at cend(), so only a key that was really given and not found is
    // refused.
    if (basis == bases().cend() && !basisKey.isEmpty())
        return refused(QStringLiteral("Ismeretlen keresési szempont."));
    search.basis = basis == bases().cend() ? Basis::AllWords : basis->basis;
    if (text.size() > longestText)
        return refused(QStringLiteral("A keresett szöveg legfeljebb %1 karakter lehet.").arg(longestText));
    // The page is checked even where the text is blank, so a page of "0" is refused before the
    // search can count as empty.
    if (!page.isEmpty()) {
        const std::optional<std::int32_t> number = smallNumber(page);
        if (!number || *number < 1 || *number > furthestPage)
            return refused(QStringLiteral("Az oldal száma 1 és %1 közötti egész szám lehet.").arg(furthestPage));
        search.page = *number;
    }
    search.text = text;
    if (text.trimmed().isEmpty())
        return search::Empty{search.basis};
    switch (search.basis) {
    case Basis::Isbn: {
        // A scanned code is first brought to an ISBN; where the text is no such scan, it is read
        // as typed.
        const std::optional<QString> scanned = rules::isbnFromScan(text.trimmed());
        const rules::IdentifierReading reading = rules::readIsbn(scanned ? *scanned : text.trimmed());
        if (const auto* wrong = std::get_if<rules::identifier::Refused>(&reading))
            return refused(wrong->message);
        search.isbn = std::get<rules::identifier::Read>(reading).value;
        break;
    }
    case Basis::Year:
        if (const std::optional<search::Refused> wrong = readYears(text, search))
            return *wrong;
        break;
    default:
        // The limit counts the distinct words, since the repeats are gone by now.
        search.words = distinctWords(text);
        if (search.words.size() > mostWords)
            return refused(QStringLiteral("Legfeljebb %1 szóra lehet egyszerre keresni.").arg(mostWords));
        break;
    }
    return search::Read{search};
}

std::optional<std::int32_t> readRecordId(const QString& text)
{
    const std::optional<std::int32_t> id = smallNumber(text);
    if (!id || *id < 1)
        return std::nullopt;
    return id;
}

} // namespace publiccatalogue
