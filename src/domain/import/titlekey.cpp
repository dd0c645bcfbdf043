#include "import/titlekey.h"

#include <QHashFunctions>

#include <utility>

namespace bookimport {

namespace {

// A separator no cell holds once read: the parts cannot run into each other.
constexpr QChar unit(0x1f);

// The text's letters made small one by one, in place: each by its own small letter,
// as QChar gives it, the few that Unicode makes two letters kept one. Much quicker than
// QString's own, which a million titles, keyed three times each, would wait for.
QString lowered(QString text)
{
    QChar* const letters = text.data();
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t letter = letters[at].unicode();
        if (letter < 0x80) {
            if (letter >= u'A' && letter <= u'Z')
                letters[at] = QChar(letter + (u'a' - u'A'));
        } else if (QChar::isHighSurrogate(letter) && at + 1 < size && letters[at + 1].isLowSurrogate()) {
            const char32_t small = QChar::toLower(QChar::surrogateToUcs4(letter, letters[at + 1].unicode()));
            letters[at] = QChar(QChar::highSurrogate(small));
            letters[++at] = QChar(QChar::lowSurrogate(small));
        } else if (!QChar::isSurrogate(letter)) {
            letters[at] = QChar(QChar::toLower(char32_t(letter)));
        }
    }
    return text;
}

} // namespace

QString comparableText(const QString& text)
{
    return lowered(text.trimmed());
}

QString titleKey(const QString& title, const QString& author, const QString& secondAuthor, const QString& publisher,
                 std::optional<std::int32_t> year)
{
    // The parts are lowered as one text, not one by one: a million titles are keyed
    // for a long file, three times, and lowering is most of a key's cost.
    QStringView first = QStringView(author).trimmed();
    QStringView second = QStringView(secondAuthor).trimmed();
    int order = first.compare(second, Qt::CaseInsensitive);
    if (order == 0)
        order = lowered(first.toString()).compare(lowered(second.toString()));
    if (order > 0)
        std::swap(first, second);
    const QStringView name = QStringView(title).trimmed();
    const QStringView publisherName = QStringView(publisher).trimmed();
    QString key;
    key.reserve(name.size() + first.size() + second.size() + publisherName.size() + 16);
    key += name;
    key += unit;
    key += first;
    key += unit;
    key += second;
    key += unit;
    key += publisherName;
    key += unit;
    if (year)
        key += QString::number(*year);
    return lowered(std::move(key));
}

std::size_t titleHash(const QString& title)
{
    return qHash(comparableText(title));
}

TitleDigest titleDigest(const QString& key)
{
    return {qHash(key, std::size_t(0x9E3779B97F4A7C15ULL)), qHash(key, std::size_t(0xC2B2AE3D27D4EB4FULL))};
}

} // namespace bookimport
