/*
 * Reads an engine's numbered schema steps from the program's resources and tells which of them a
 * register lacks. readSteps checks the names and numbers, and migrationSteps keeps the list of
 * each folder, from which the other functions draw. As the steps are numbered from 1 without a
 * gap, their count is also the newest version.
 */
#include "db/migrations.h"

#include "core/failure.h"
#include "db/schema.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

// The library is static: its resources must be registered before the first use.
static void registerSchemaResources()
{
    // Qt's macro declares a function of the global namespace, so it cannot be used inside db;
    // hence this function stands outside it.
    Q_INIT_RESOURCE(schema);
}

namespace db {

namespace {

std::vector<MigrationStep> readSteps(const QString& folder)
{
    registerSchemaResources();
    // "001-base.sql" becomes number 1 and name "001-base". With three digits in every name,
    // sorting by name also sorts by number.
    static const QRegularExpression stepName(QStringLiteral("^(\\d{3})-[a-z0-9_]+\\.sql$"));
    std::vector<MigrationStep> steps;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QRegularExpressionMatch match = stepName.match(file);
        if (!match.hasMatch())
            throw Failure(
                QStringLiteral("The schema's folder %1 holds a file not named as a step: %2").arg(folder, file));
        steps.push_back({match.captured(1).toInt(), file.chopped(4), folder + u'/' + file});
    }
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // Catches duplicates as well as gaps: after 001 and 002, a second 002 stands where 3 is
        // expected.
        if (steps[index].number != int(index) + 1)
            throw Failure(QStringLiteral("The schema's steps in %1 are not numbered 1, 2, 3... without a gap: %2")
                              .arg(folder, steps[index].name));
    }
    // A folder that does not exist also lists no files and ends here. baselineTables relies on
    // this when it takes the front step.
    if (steps.empty())
        throw Failure(QStringLiteral("The schema's folder %1 holds no step").arg(folder));
    return steps;
}

} // namespace

const std::vector<MigrationStep>& migrationSteps(const QString& folder)
{
    static QHash<QString, std::vector<MigrationStep>> read;
    const auto found = read.constFind(folder);
    if (found != read.constEnd())
        return *found;
    // A folder that fails the checks throws before the insert, so it is read again at the next
    // call.
    return *read.insert(folder, readSteps(folder));
}

int newestVersion(const QString& folder)
{
    return int(migrationSteps(folder).size());
}

QString stepsAfter(const QString& folder, int version)
{
    QStringList names;
    for (const MigrationStep& step : migrationSteps(folder)) {
        // With four steps, version 2 gives the names of steps 3 and 4; the newest version gives
        // empty text.
        if (step.number > version)
            names.append(step.name);
    }
    return names.join(QStringLiteral(", "));
}

QStringList baselineTables()
{
    static const QRegularExpression created(QStringLiteral("^CREATE TABLE (\\w+)"));
    QStringList tables;
    // Only the first SQLite step is read, so a table that a later step creates is not listed.
    for (const QString& statement :
         schemaStatements(migrationSteps(QStringLiteral(":/db/schema/sqlite")).front().resource)) {
        const QRegularExpressionMatch match = created.match(statement);
        if (match.hasMatch())
            tables.append(match.captured(1));
    }
    return tables;
}

QString newerRegisterSentence(int registerVersion, int programVersion)
{
    return QStringLiteral("A nyilvántartás a program egy újabb változatával készült (%1. változat; ez a program a "
                          "%2. változatot ismeri), ezért ez a program nem nyitja meg: használja a program újabb "
                          "változatát.")
        .arg(registerVersion)
        .arg(programVersion);
}

} // namespace db
