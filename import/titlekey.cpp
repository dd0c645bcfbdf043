#include "import/titlekey.h"

#include <QStringList>

namespace bookimport {

namespace {

QString comparable(const QString& text)
{
    return text.trimmed().toLower();
}

} // namespace

QString titleKey(const QString& title, const QString& author, const QString& secondAuthor, const QString& publisher,
                 std::optional<std::int32_t> year)
{
    QString first = comparable(author);
    QString second = comparable(secondAuthor);
    if (second < first)
        std::swap(first, second);
    // A separator no cell holds once read: the parts cannot run into each other.
    const QChar unit(0x1f);
    return QStringList{comparable(title), first, second, comparable(publisher),
                       year ? QString::number(*year) : QString()}
        .join(unit);
}

} // namespace bookimport
