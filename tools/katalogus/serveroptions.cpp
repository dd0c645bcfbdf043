/*
 * Reads the command line by taking each known option and its value out of the argument list, so
 * that whatever remains at the end is an error. The values are then checked, and the caller gets
 * either the filled ServerOptions or a message with the usage text, never both. An option not
 * given leaves its field as ServerOptions sets it.
 */
#include "serveroptions.h"

const char* const katalogusUsage =
    "Használat: vendira-katalogus [--address CÍM] [--port PORT] [--limit KÉRÉS]\n"
    "[--register NYILVÁNTARTÁS | --aliases ALIASFÁJL [--alias ALIAS]]\n"
    "Az olvasói katalógust szolgálja ki a nyilvántartásból, csak olvasva. Alapértelmezés\n"
    "szerint csak ezen a gépen érhető el (127.0.0.1, 8080-as port); a --address kapcsoló\n"
    "más címre nyitja (0.0.0.0: minden hálózatra). A nyilvántartás a futtató felhasználó\n"
    "_vendira nyilvántartása, a --register kapcsolóval megnevezett SQLite-fájl, vagy a\n"
    "--aliases kapcsolóval megnevezett alias-fájl ALIAS nevű (alapértelmezés: _vendira)\n"
    "bejegyzése. PostgreSQL-en a bejelentkezés csak a vendira_olvaso szerepkör tagja lehet.\n"
    "A --limit egy ügyfél másodpercenkénti kéréseinek száma (alapértelmezés: 20; 0: nincs\n"
    "korlát, fordított proxy mögött).\n";

namespace {

// The option's value, taken out of the arguments: false where it is given without
// one, or twice.
bool takeValue(QStringList& arguments, const QString& option, QString& value)
{
    // Only a whole argument matches: "--port=80" is not found, stays in the list and is refused as
    // unknown.
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return true;
    // Refusing an empty value lets the checks further on read an empty string as "not given".
    if (at + 1 >= arguments.size() || arguments.at(at + 1).isEmpty())
        return false;
    value = arguments.at(at + 1);
    arguments.remove(at, 2);
    // Looked for again after the removal: "--port 80 --port 81" still holds "--port 81" here and
    // is refused.
    return !arguments.contains(option);
}

QString wrongOption(const QString& what)
{
    return what + QStringLiteral("\n\n") + QString::fromUtf8(katalogusUsage);
}

} // namespace

std::variant<ServerOptions, QString> readServerOptions(QStringList arguments)
{
    ServerOptions options;
    QString address;
    QString port;
    QString limit;
    // The emptiness check must stay last, after each option has taken its part. In "--address
    // --port 80" the address becomes "--port", and the "80" left over has the line refused.
    if (!takeValue(arguments, QStringLiteral("--address"), address)
        || !takeValue(arguments, QStringLiteral("--port"), port)
        || !takeValue(arguments, QStringLiteral("--limit"), limit)
        || !takeValue(arguments, QStringLiteral("--register"), options.registerFile)
        || !takeValue(arguments, QStringLiteral("--aliases"), options.aliasFile)
        || !takeValue(arguments, QStringLiteral("--alias"), options.alias) || !arguments.isEmpty())
        return wrongOption(QStringLiteral("Hibás vagy ismeretlen kapcsoló."));
    if (!options.registerFile.isEmpty() && !options.aliasFile.isEmpty())
        return wrongOption(QStringLiteral("A --register és az --aliases kapcsoló közül csak az egyik adható meg."));
    // Takes numeric addresses only; a host name is refused, not looked up.
    if (!address.isEmpty() && !options.address.setAddress(address))
        return wrongOption(QStringLiteral("A cím (%1) nem IP-cím.").arg(address));
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        // The range is checked before the narrowing to 16 bits, which would turn 65616 into 80.
        // Port 0 is allowed: the system then picks a free one, and main prints the port it got.
        if (!ok || number < 0 || number > 65535)
            return wrongOption(QStringLiteral("A port (%1) 0 és 65535 közötti szám lehet.").arg(port));
        options.port = quint16(number);
    }
    if (!limit.isEmpty()) {
        bool ok = false;
        // Written before it is checked, which does no harm: a bad value returns the message and
        // the options are dropped.
        options.perSecond = limit.toInt(&ok);
        if (!ok || options.perSecond < 0 || options.perSecond > 100000)
            return wrongOption(QStringLiteral("A --limit értéke 0 és 100000 közötti szám lehet."));
    }
    return options;
}
