/*
 * Builds the pieces of text that carry one word into a search statement, escaped for the syntax
 * each is meant for. The caller binds the word itself under the marker that wordInColumns wrote
 * into its condition.
 */
#include "publiccatalogue/searchpatterns.h"

#include "db/database.h"
#include "db/driver.h"

namespace publiccatalogue {

bool indexed(const QString& word)
{
    // Counted in code points, as a character outside the 16-bit range takes two QChars.
    return word.toUcs4().size() >= 3;
}

QString phrase(const QString& word)
{
    return QLatin1Char('"') + QString(word).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString anywhere(const QString& word)
{
    QString escaped = word;
    // The backslash goes first, or it would double those added for % and _: "a_b" becomes
    // "%a\_b%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString wordInColumns(const QString& table, const QStringList& columns, int marker, bool sqlite)
{
    QStringList found;
    for (const QString& column : columns)
        found.append(sqlite
                         ? QStringLiteral("strpos(lower(%1.%2), :szo%3) > 0").arg(table, column).arg(marker)
                         : QStringLiteral("%1.%2 like tkatalogus_hajtogatott(:szo%3)").arg(table, column).arg(marker));
    return QLatin1Char('(') + found.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

bool onSqlite(db::Database& database)
{
    database.connection();
    return database.driver().qtDriverName() == QLatin1String("QSQLITE");
}

} // namespace publiccatalogue
