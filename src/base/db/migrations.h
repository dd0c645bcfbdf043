#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

// One numbered step of an engine's schema, a file "NNN-<name>.sql" of the engine's
// folder: a register of version N has had the steps 1 to N, and a new register gets
// them all, in order.
struct MigrationStep {
    int number = 0;
    QString name; // "003-elozmeny"
    QString resource; // ":/db/schema/sqlite/003-elozmeny.sql"
};

// The engine's steps in their order, from its folder of the resources (e.g.
// ":/db/schema/sqlite"); fails where their numbers are not 1, 2, 3... without a gap.
const std::vector<MigrationStep>& migrationSteps(const QString& folder);

// The version a register must have for this program: its engine's last step.
int newestVersion(const QString& folder);

// The names of the steps after the version, up to the newest, as "004-naplo, 005-szerepkorok".
QString stepsAfter(const QString& folder, int version);

// The tables of the first step, which every register has, as the program names them
// (on a server, the views of those names).
QStringList baselineTables();

// "A nyilvántartás a program egy újabb változatával készült (9. változat; ez a program
// a 8. változatot ismeri), ...": a register this program must not touch.
QString newerRegisterSentence(int registerVersion, int programVersion);

} // namespace db
