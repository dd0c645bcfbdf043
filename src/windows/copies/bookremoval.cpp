/*
 * Words the two messages about deleting a book that has copies, both listing the inventory numbers
 * through one helper.
 */
#include "copies/bookremoval.h"

#include <QStringList>

namespace copies {

namespace {

// Keeps the given order: {12, 15} gives "12, 15".
QString numbersText(const std::vector<std::int32_t>& numbers)
{
    QStringList texts;
    for (const std::int32_t number : numbers)
        texts.append(QString::number(number));
    return texts.join(QStringLiteral(", "));
}

} // namespace

QString copiesGoingWithBook(const std::vector<std::int32_t>& numbers)
{
    if (numbers.empty())
        return {};
    // The leading line break lets the caller append this straight to its question; {12, 15} is
    // told as 2 copies, then "12, 15".
    return QStringLiteral("\nVele együtt törlődik %1 példánya (leltári szám: %2).")
        .arg(numbers.size())
        .arg(numbersText(numbers));
}

QString bookKeptNotice(const std::vector<std::int32_t>& numbers)
{
    return QStringLiteral("A könyv nem törölhető: a(z) %1 leltári számú példányát kölcsönözték, törlési jegyzéken "
                          "vagy állományellenőrzésben szerepel, ezért a nyilvántartásban marad. Ha kikerül az "
                          "állományból, vegye előbb törlési jegyzékre a példányait.")
        .arg(numbersText(numbers));
}

} // namespace copies
