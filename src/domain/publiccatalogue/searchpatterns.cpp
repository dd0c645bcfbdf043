#include "publiccatalogue/searchpatterns.h"

#include "db/database.h"
#include "db/driver.h"

namespace publiccatalogue {

bool indexed(const QString& word)
{
    return word.toUcs4().size() >= 3;
}

QString phrase(const QString& word)
{
    return QLatin1Char('"') + QString(word).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString anywhere(const QString& word)
{
    QString escaped = word;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool onSqlite(db::Database& database)
{
    database.connection();
    return database.driver().qtDriverName() == QLatin1String("QSQLITE");
}

} // namespace publiccatalogue
