/*
 * Checks book and serial numbers by their arithmetic and brings them to one written form. Typed
 * text loses its grouping characters, then its length, its digits and its check digit are tested
 * in turn, and the first test that fails gives the sentence for the librarian. Scanned text takes
 * a stricter path and gives no sentence, only none.
 */
#include "rules/isbn.h"

namespace rules {

namespace {

// The typed text without the hyphens and spaces that only group it.
QString ungrouped(const QString& typed)
{
    QString characters;
    for (const QChar character : typed.trimmed()) {
        // Besides the plain hyphen, the typographic hyphen and the en dash are dropped, as text
        // copied from a document may carry them. Upper case lets a final x pass as X.
        if (character != u'-' && character != u' ' && character != QChar(0x2010) && character != QChar(0x2013))
            characters.append(character.toUpper());
    }
    return characters;
}

// Accepts 0 to 9 alone, which digit() relies on, and refuses empty text.
bool allDigits(QStringView text)
{
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return !text.isEmpty();
}

int digit(QChar character)
{
    return character.unicode() - u'0';
}

// Reads the first twelve characters and ignores a thirteenth, so a whole ISBN-13 may be passed.
// They must be digits, and at least twelve.
QChar ean13CheckDigit(QStringView firstTwelve)
{
    int sum = 0;
    for (int index = 0; index < 12; ++index)
        sum += digit(firstTwelve[index]) * (index % 2 == 0 ? 1 : 3);
    // For 978030640615 the sum is 93, the remainder 3 and the check digit 7. The outer modulo
    // turns 10 into 0 when the sum is a multiple of ten.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// The check character of a weighted modulo 11 sum (ISBN-10 from weight 10, ISSN from 8).
QChar modulo11CheckDigit(QStringView body, int firstWeight)
{
    int sum = 0;
    for (int index = 0; index < body.size(); ++index)
        sum += digit(body[index]) * (firstWeight - index);
    // The ISBN-10 body 030640615 sums to 130, leaving 9, so the check digit is 2. A remainder of 1
    // gives 10, written X.
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

identifier::Refused wrongCheckDigit(const QString& typed, QChar found, QChar expected)
{
    return {QStringLiteral("A(z) „%1” ellenőrző jegye hibás: a végén %2 áll, de %3 kellene. Nézze meg újra a számot.")
                .arg(typed.trimmed(), found, expected)};
}

identifier::Refused refusedIsbn(const QString& typed, const QString& why)
{
    return {QStringLiteral("A(z) „%1” nem ISBN: %2").arg(typed.trimmed(), why)};
}

} // namespace

IdentifierReading readIsbn(const QString& typed)
{
    const QString characters = ungrouped(typed);
    // Text of nothing but hyphens and spaces counts as an empty box too, not as an error.
    if (characters.isEmpty())
        return identifier::Read{};
    if (characters.size() == 10) {
        const QStringView body = QStringView(characters).first(9);
        const QChar last = characters.back();
        // isDigit also lets through digits of other scripts; these then fail the comparison with
        // the expected character.
        if (!allDigits(body) || !(last.isDigit() || last == u'X'))
            return refusedIsbn(typed, QStringLiteral("a 10 jegyű ISBN számjegyekből áll, csak az utolsó lehet X."));
        const QChar expected = modulo11CheckDigit(body, 10);
        if (last != expected)
            return wrongCheckDigit(typed, last, expected);
        // The old check digit is dropped and a new one computed, because the two forms weigh their
        // digits differently: 0306406152 becomes 9780306406157.
        const QString twelve = QStringLiteral("978") + body.toString();
        return identifier::Read{twelve + ean13CheckDigit(twelve)};
    }
    if (characters.size() == 13) {
        if (!allDigits(characters))
            return refusedIsbn(typed, QStringLiteral("a 13 jegyű ISBN csak számjegyekből áll."));
        if (!characters.startsWith(QLatin1String("978")) && !characters.startsWith(QLatin1String("979")))
            return refusedIsbn(typed, QStringLiteral("a 13 jegyű ISBN 978-cal vagy 979-cel kezdődik."));
        const QChar expected = ean13CheckDigit(characters);
        if (characters.back() != expected)
            return wrongCheckDigit(typed, characters.back(), expected);
        return identifier::Read{characters};
    }
    return refusedIsbn(typed, QStringLiteral("az ISBN 10 vagy 13 jegyű, ez %1 jelből áll.").arg(characters.size()));
}

IdentifierReading readIssn(const QString& typed)
{
    const QString characters = ungrouped(typed);
    if (characters.isEmpty())
        return identifier::Read{};
    // The view is cut before the length is tested, so it must not reach past a shorter text.
    const QStringView body = QStringView(characters).first(qMin(characters.size(), qsizetype(7)));
    if (characters.size() != 8 || !allDigits(body) || !(characters.back().isDigit() || characters.back() == u'X'))
        return identifier::Refused{
            QStringLiteral("A(z) „%1” nem ISSN: az ISSN nyolc jegy (NNNN-NNNN), csak az utolsó lehet X.")
                .arg(typed.trimmed())};
    // For 0317847 the weights 8 down to 2 give 120, leaving 10, so the last character must be 1.
    const QChar expected = modulo11CheckDigit(body, 8);
    if (characters.back() != expected)
        return wrongCheckDigit(typed, characters.back(), expected);
    return identifier::Read{characters.first(4) + u'-' + characters.mid(4)};
}

std::optional<QString> isbnFromScan(const QString& scanned)
{
    const QString characters = scanned.trimmed();
    // Only the ends are trimmed here: a hyphen or letter inside means it is not a barcode of this
    // kind. The lengths are 13 alone, with 2 more digits, or with 5 more.
    if (!allDigits(characters) || (characters.size() != 13 && characters.size() != 15 && characters.size() != 18))
        return std::nullopt;
    const QString ean = characters.first(13);
    if (!ean.startsWith(QLatin1String("978")) && !ean.startsWith(QLatin1String("979")))
        return std::nullopt;
    // A wrong check digit gives none, like other text that is no ISBN, leaving the caller free to
    // read the scan as something else.
    if (ean.back() != ean13CheckDigit(ean))
        return std::nullopt;
    return ean;
}

} // namespace rules
