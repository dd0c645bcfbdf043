#include "import/titlekey.h"

#include <QHashFunctions>

#include <utility>

namespace bookimport {

namespace {

// A separator no cell holds once read: the parts cannot run into each other.
constexpr QChar unit(0x1f);

} // namespace

QString comparableText(const QString& text)
{
    return text.trimmed().toLower();
}

QString titleKey(const QString& title, const QString& author, const QString& secondAuthor, const QString& publisher,
                 std::optional<std::int32_t> year)
{
    QString first = comparableText(author);
    QString second = comparableText(secondAuthor);
    if (second < first)
        std::swap(first, second);
    // Built in one piece: a hundred thousand titles are keyed for each import.
    QString key = comparableText(title);
    key.reserve(key.size() + first.size() + second.size() + publisher.size() + 16);
    key += unit;
    key += first;
    key += unit;
    key += second;
    key += unit;
    key += comparableText(publisher);
    key += unit;
    if (year)
        key += QString::number(*year);
    return key;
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
