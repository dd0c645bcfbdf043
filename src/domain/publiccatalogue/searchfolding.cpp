#include "publiccatalogue/searchfolding.h"

#include <array>
#include <utility>

namespace publiccatalogue {

namespace {

// Lower case comes first, so the capitals need no pair of their own.
constexpr std::array<std::pair<char16_t, char16_t>, 16> plainLetters{{
    {u'á', u'a'},
    {u'é', u'e'},
    {u'í', u'i'},
    {u'ó', u'o'},
    {u'ö', u'o'},
    {u'ő', u'o'},
    {u'ú', u'u'},
    {u'ü', u'u'},
    {u'ű', u'u'},
    {u'ä', u'a'},
    {u'ô', u'o'},
    {u'õ', u'o'},
    {u'û', u'u'},
    {u'à', u'a'},
    {u'è', u'e'},
    {u'\u2019', u'\''},
}};

} // namespace

QString folded(const QString& text)
{
    QString result = text.toLower();
    for (const auto& [accented, plain] : plainLetters)
        result.replace(QChar(accented), QChar(plain));
    return result;
}

QString foldedColumn(const QString& column)
{
    // Each letter is the statement's own text, never the reader's.
    QString expression = QStringLiteral("lower(%1)").arg(column);
    for (const auto& [accented, plain] : plainLetters) {
        const QString plainText = plain == u'\'' ? QStringLiteral("''") : QString(QChar(plain));
        expression = QStringLiteral("replace(%1, '%2', '%3')").arg(expression, QString(QChar(accented)), plainText);
    }
    return expression;
}

} // namespace publiccatalogue
