#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace db {

class Driver;

// The statements of a schema file, without comments, one per element.
QStringList schemaStatements(const QString& resource);

// Brings the register to the program's version with the driver's numbered steps, all
// of them for an empty database, asking no one; fails with the engine's message.
void applySchema(QSqlDatabase& connection, const Driver& driver);

} // namespace db
