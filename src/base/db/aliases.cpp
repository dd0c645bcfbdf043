/*
 * Turns an alias name into an Alias, the driver and settings a connection is made from. A lookup
 * takes the path of the alias file from the environment or else from the user's configuration
 * directory, and then parses the section of that name. Where the environment names no file and the
 * default one does not exist, only "_vendira" resolves, to a built-in SQLite alias. That alias is
 * marked by an empty aliasFile, which findAlias goes by when it makes the folder and file private.
 * Nothing is cached, so each call reads the environment and the file again.
 */
#include "db/aliases.h"

#include "core/failure.h"
#include "db/privatefiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace db {

namespace {

const QString embeddedAlias = QStringLiteral("_vendira");

QString fromEnvironment()
{
    return qEnvironmentVariable("VENDIRA_ALIASES");
}

QString embeddedFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vendira");
}

Alias embeddedDefault()
{
    Alias alias;
    alias.name = embeddedAlias;
    alias.driver = QStringLiteral("sqlite");
    alias.settings.insert(QStringLiteral("file"), embeddedFolder() + QStringLiteral("/vendira.sqlite"));
    return alias;
}

// A plain INI reader: QSettings would split values at commas and unescape '%'
// sequences, which mangles file paths and passwords.
Alias readSection(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure(QStringLiteral("Cannot read the alias file '%1': %2").arg(path, file.errorString()));

    QTextStream in(&file);
    Alias alias;
    bool inSection = false;
    bool found = false;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // "[ _Vendira ]" matches "_vendira": the brackets are cut off, then the blanks, and
            // case is ignored. A section that occurs twice is read as one, a later value replacing
            // an earlier one of the same key.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(name, Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Refuses a line without "=" and one with nothing before it, such as "=x". The test comes
        // before the section test, so a malformed line in any section fails the lookup of every
        // alias.
        if (equals <= 0)
            throw Failure(QStringLiteral("The alias file '%1' has a malformed line %2").arg(path).arg(lineNumber));
        if (!inSection)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        // Only the first "=" separates, so "password=a=b" gives the value "a=b".
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"driver")
            alias.driver = value.toLower();
        else
            alias.settings.insert(key, value);
    }
    // A read error can end the loop as the end of the file does, so it is told before a section is
    // reported missing.
    if (file.error() != QFile::NoError)
        throw Failure(QStringLiteral("Cannot read the alias file '%1': %2").arg(path, file.errorString()));
    if (!found)
        throw Failure(QStringLiteral("Alias '%1' is not defined in the alias file '%2'").arg(name, path));
    if (alias.driver.isEmpty())
        throw Failure(QStringLiteral("Alias '%1' in the alias file '%2' names no driver").arg(name, path));
    alias.name = name;
    alias.aliasFile = path;
    return alias;
}

} // namespace

QString aliasFilePath()
{
    const QString configured = fromEnvironment();
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/vendira/aliases.ini");
}

Alias lookUpAlias(const QString& name)
{
    const QString path = aliasFilePath();
    // A file named explicitly must exist: quietly falling back to the embedded
    // database would show the user another register than the one configured.
    if (!QFile::exists(path) && fromEnvironment().isEmpty()) {
        if (name.compare(embeddedAlias, Qt::CaseInsensitive) == 0)
            return embeddedDefault();
        throw Failure(QStringLiteral("Alias '%1' is not defined: there is no alias file '%2'").arg(name, path));
    }
    // Once there is an alias file, "_vendira" too must have a section in it; the built-in alias no
    // longer steps in.
    return readSection(path, name);
}

Alias findAlias(const QString& name)
{
    Alias alias = lookUpAlias(name);
    if (alias.aliasFile.isEmpty()) {
        // The register holds members' personal data; SQLite gives its journals the
        // register's own mode.
        keepFolderPrivate(embeddedFolder());
        keepFilePrivate(alias.setting(QStringLiteral("file")));
    }
    return alias;
}

Alias aliasFromFile(const QString& name, const QString& path)
{
    return readSection(path, name);
}

} // namespace db
