#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace db {

class Driver;

// The statements of a schema file, without comments, one per element.
QStringList schemaStatements(const QString& resource);

// Creates the register's tables through the connection with the driver's schema
// file, one statement after the other; fails with the engine's message.
void applySchema(QSqlDatabase& connection, const Driver& driver);

// The steps made after the engine's schema file, each a file of its own, which a new
// register gets after it, in their order.
QStringList laterSchemaSteps(const QString& schemaResource);

} // namespace db
