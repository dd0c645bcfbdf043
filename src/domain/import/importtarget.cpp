/*
 * Settles which register a command-line import is aimed at and words that choice in Hungarian.
 * importTarget turns the two options into an alias together with how it was named, and the other
 * two functions take it from there: registerLine describes the alias, missingRegister reports an
 * embedded register whose file is absent. The advice in that report depends on how the register
 * was named, so the two must stay together.
 */
#include "import/importtarget.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace bookimport {

namespace {

const QString programAlias = QStringLiteral("_vendira");
const QString sqliteDriver = QStringLiteral("sqlite");

QString registerFileOf(const db::Alias& alias)
{
    return alias.setting(QStringLiteral("file"));
}

QString accountName()
{
    // The effective user is the one whose name is wanted, as under runuser. An id without an
    // account entry gives null, and its number is shown instead, such as "1000".
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
}

} // namespace

ImportTarget importTarget(const QString& registerFile, const QString& aliasFile)
{
    // A named register file wins: with both options given, the alias file is not read at all.
    if (!registerFile.isEmpty()) {
        db::Alias alias;
        alias.name = programAlias;
        alias.driver = sqliteDriver;
        // Made absolute against the current directory, so "reg.sqlite" given in /srv is kept and
        // later shown as "/srv/reg.sqlite".
        alias.settings.insert(QStringLiteral("file"), QFileInfo(registerFile).absoluteFilePath());
        return {alias, ImportTarget::NamedBy::RegisterFile};
    }
    if (!aliasFile.isEmpty())
        return {db::aliasFromFile(programAlias, aliasFile), ImportTarget::NamedBy::AliasFile};
    db::Alias alias = db::lookUpAlias(programAlias);
    // An alias the lookup found in a file counts as that file's, so that missingRegister can point
    // at it. This has to be read before the alias is moved into the result.
    const ImportTarget::NamedBy namedBy =
        alias.aliasFile.isEmpty() ? ImportTarget::NamedBy::Program : ImportTarget::NamedBy::AliasFile;
    return {std::move(alias), namedBy};
}

QString registerLine(const db::Alias& alias)
{
    if (alias.driver == sqliteDriver)
        return QStringLiteral("Nyilvántartás: %1").arg(registerFileOf(alias));
    if (alias.driver != u"postgresql")
        return QStringLiteral("Nyilvántartás: %1 (%2)").arg(alias.name, alias.driver);
    const QString host = alias.setting(QStringLiteral("host"));
    const QString port = alias.setting(QStringLiteral("port"));
    const QString database = alias.setting(QStringLiteral("database"));
    // Host and port fill one place: "db" and "5433" show as "db:5433", and an empty host as the
    // local machine.
    return QStringLiteral("Nyilvántartás: PostgreSQL-kiszolgáló %1, adatbázis: %2")
        .arg((host.isEmpty() ? QStringLiteral("a helyi gép") : host) + (port.isEmpty() ? QString() : u':' + port),
             database.isEmpty() ? QStringLiteral("(a felhasználó nevével azonos)") : database);
}

std::optional<QString> missingRegister(const ImportTarget& target)
{
    // Only an embedded register is a file that can be looked for; for others nothing is checked
    // and nothing reported.
    if (target.alias.driver != sqliteDriver)
        return std::nullopt;
    const QString file = registerFileOf(target.alias);
    if (QFileInfo::exists(file))
        return std::nullopt;
    const QString nothingMade = QStringLiteral(" Semmi sem jött létre, és semmi sem került nyilvántartásba.");
    switch (target.namedBy) {
    case ImportTarget::NamedBy::Program:
        return QStringLiteral("Ez a(z) %1 felhasználó saját nyilvántartása volna, de még nem létezik: %2. "
                              "A könyvtáros nyilvántartásába az ő nevében futtatva tölthet be "
                              "(runuser -u FELHASZNÁLÓ -- vendira-import …), vagy ha megnevezi a nyilvántartás "
                              "fájlját (--register /home/FELHASZNÁLÓ/.local/share/vendira/vendira.sqlite) "
                              "vagy az alias-fájlt (--aliases FÁJL).")
                   .arg(accountName(), file)
            + nothingMade;
    case ImportTarget::NamedBy::AliasFile:
        return QStringLiteral("Az alias-fájl (%1) szerinti nyilvántartás még nem létezik: %2. Javítsa az alias-fájlt, "
                              "vagy nevezze meg a nyilvántartás fájlját (--register FÁJL).")
                   .arg(target.alias.aliasFile, file)
            + nothingMade;
    case ImportTarget::NamedBy::RegisterFile:
        break;
    }
    return QStringLiteral("A megnevezett nyilvántartás nem létezik: %1. Adja meg a program nyilvántartását, a "
                          "könyvtáros ~/.local/share/vendira/vendira.sqlite fájlját.")
               .arg(file)
        + nothingMade;
}

} // namespace bookimport
