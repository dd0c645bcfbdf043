/*
 * Runs one statement on an SQLite file through Qt's SQL module and gives the first column of the
 * rows as strings, with the text of a failed open or read in the same list, so a comparison shows
 * the reason.
 */
#include "registerfile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace registerfile {

namespace {

QStringList select(const QString& file, const QString& statement)
{
    const QString name = QStringLiteral("registerfile-check");
    QStringList values;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(file);
        if (!connection.open())
            values.append(QStringLiteral("cannot open: ") + connection.lastError().text());
        QSqlQuery query(connection);
        if (!query.exec(statement))
            values.append(QStringLiteral("cannot read: ") + query.lastError().text());
        while (query.next())
            values.append(query.value(0).toString());
    }
    // Qt wants no connection or query object left when a connection is removed, hence the block
    // above.
    QSqlDatabase::removeDatabase(name);
    return values;
}

} // namespace

QString integrity(const QString& file)
{
    return select(file, QStringLiteral("pragma integrity_check")).join(u'\n');
}

QStringList column(const QString& file, const QString& table, const QString& column)
{
    return select(file, QStringLiteral("select %1 from %2").arg(column, table));
}

} // namespace registerfile
