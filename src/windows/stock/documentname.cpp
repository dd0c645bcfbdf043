/*
 * Swaps refused characters and control characters one for one, then trims the end, so "2027/2. "
 * becomes "2027-2".
 */
#include "stock/documentname.h"

namespace stock {

QString fileSafeName(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString safe;
    safe.reserve(name.size());
    for (const QChar character : name)
        safe += refused.contains(character) || character.category() == QChar::Other_Control ? u'-' : character;
    // One loop takes mixed endings such as ". ." too.
    while (safe.endsWith(u'.') || safe.endsWith(u' '))
        safe.chop(1);
    return safe.trimmed();
}

} // namespace stock
