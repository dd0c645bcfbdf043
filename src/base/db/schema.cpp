#include "db/schema.h"

#include "core/failure.h"
#include "db/driver.h"

#include <QFile>

namespace db {

namespace {

bool complete(const QString& statement)
{
    if (statement.count(QLatin1String("$$")) % 2 != 0)
        return false;
    const QString text = statement.trimmed();
    const bool triggerBody = text.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive)
        && text.contains(QLatin1String(" BEGIN"), Qt::CaseInsensitive);
    return !triggerBody || text.endsWith(QLatin1String("END"), Qt::CaseInsensitive);
}

} // namespace

QStringList schemaStatements(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure(QStringLiteral("Cannot read the schema '%1': %2").arg(resource, file.errorString()));

    // The schema files hold no semicolons inside texts or comments; the only ones
    // inside a statement are those of a trigger's body, between BEGIN and END, or of a
    // function's, between its two "$$".
    QString withoutComments;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            withoutComments += line + u'\n';
    }
    QStringList statements;
    QString statement;
    for (const QString& piece : withoutComments.split(u';')) {
        statement += piece;
        if (!complete(statement)) {
            statement += u';';
            continue;
        }
        if (!statement.trimmed().isEmpty())
            statements.append(statement.trimmed());
        statement.clear();
    }
    if (!statement.trimmed().isEmpty())
        throw Failure(QStringLiteral("The schema '%1' ends inside a statement").arg(resource));
    return statements;
}

void applySchema(QSqlDatabase& connection, const Driver& driver)
{
    driver.migrate(connection, {});
}

} // namespace db
