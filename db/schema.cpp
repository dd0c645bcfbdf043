#include "db/schema.h"

#include "core/failure.h"
#include "db/driver.h"
#include "db/engineerror.h"
#include "db/transaction.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

// The library is static: its resources must be registered before the first use.
static void registerSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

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
    registerSchemaResources();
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

QStringList laterSchemaSteps(const QString& schemaResource)
{
    // ":/db/schema/sqlite.sql" has its steps in ":/db/schema/sqlite/".
    return {schemaResource.chopped(4) + QStringLiteral("/009-leltariszamok.sql")};
}

void applySchema(QSqlDatabase& connection, const Driver& driver)
{
    // All tables or none: a schema left half made would never be completed, since
    // a database that has tables is taken as made.
    QStringList statements = schemaStatements(driver.schemaResource());
    for (const QString& step : laterSchemaSteps(driver.schemaResource()))
        statements += schemaStatements(step);
    Transaction transaction(connection);
    for (const QString& statement : statements) {
        QSqlQuery query(connection);
        if (!query.exec(statement))
            throw Failure(engineMessage(query.lastError()));
    }
    transaction.commit();
}

} // namespace db
