/*
 * Turns a year cell into a number and a flag for doubt. A whole number is taken at once; otherwise
 * the cell is lowered, freed of spaces and peeled by the strip helpers, each of which cuts the
 * text in place and tells whether it did. What is left must be a no-year abbreviation or four
 * digits.
 */
#include "import/yearspelling.h"

#include "core/conversions.h"
#include "core/failure.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace bookimport {

namespace {

// Written without spaces and in lower case, as the cell is compared.
const std::array<const char16_t*, 4> noYear{u"é.n.", u"é.n", u"s.a.", u"s.a"};
// Longer markers first, so that "cca." is not read as "c" and "ca.".
const std::array<const char16_t*, 8> markersBefore{u"circa", u"cca.", u"cca", u"kb.", u"kb", u"ca.", u"ca", u"c."};
const std::array<const char16_t*, 4> markersAfter{u"körül", u"k.", u"k", u"?"};

bool stripFront(QString& text)
{
    for (const char16_t* marker : markersBefore) {
        if (text.startsWith(QStringView(marker))) {
            text.remove(0, QStringView(marker).size());
            return true;
        }
    }
    return false;
}

bool stripBack(QString& text)
{
    for (const char16_t* marker : markersAfter) {
        if (text.endsWith(QStringView(marker))) {
            text.chop(QStringView(marker).size());
            return true;
        }
    }
    return false;
}

bool stripBrackets(QString& text)
{
    // The size comes first: front and back need a non-empty text, and a lone bracket is no pair.
    if (text.size() < 2 || text.front() != u'[' || text.back() != u']')
        return false;
    text = text.mid(1, text.size() - 2);
    return true;
}

bool fourDigits(const QString& text)
{
    return text.size() == 4 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<YearSpelling> readYearSpelling(const QString& text)
{
    try {
        return YearSpelling{conversions::toInteger(text), false};
    } catch (const Failure&) {
    }
    QString plain = text.toLower();
    plain.removeIf([](QChar c) { return c.isSpace(); });
    // Each strip that succeeds shortens the text, so the loop ends: "[kb.1890?]" becomes
    // "kb.1890?", "1890?", then "1890".
    bool marked = false;
    // "[kb. 1890?]" and "[1890]?" alike: the markers come off in any nesting.
    while (stripBrackets(plain) || stripFront(plain) || stripBack(plain))
        marked = true;
    for (const char16_t* none : noYear) {
        if (plain == QStringView(none))
            return YearSpelling{std::nullopt, true};
    }
    // "189?" is marked but leaves three digits, so it is refused; four ASCII digits cannot fail in
    // toInt.
    if (!marked || !fourDigits(plain))
        return std::nullopt;
    return YearSpelling{plain.toInt(), true};
}

QString yearAsWrittenNote(const QString& text)
{
    return QStringLiteral("Kiadás éve a forrásban: %1").arg(text);
}

} // namespace bookimport
