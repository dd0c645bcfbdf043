// The administrator's command:
// vendira-admin migrate [--register FILE | --aliases FILE | --postgresql DATABASE
//                        [--host HOST] [--port PORT] [--user USER]]
// Brings a register to the program's version with its numbered schema steps, one line
// a step, all of them in one transaction; an empty PostgreSQL database is made a new
// register. Run again, it finds nothing to do. The register is the program's (the alias
// "_vendira" of whoever runs it) or the one an option names; an SQLite file that does
// not exist is refused, never made.

#include "core/failure.h"
#include "db/aliases.h"
#include "db/driver.h"
#include "db/engineerror.h"
#include "db/migrations.h"
#include "import/importtarget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

#include <optional>

namespace {

// The exit status, for scripts.
enum Status { Done = 0, Failed = 2 };

// Written to standard output with status 0 when --help is asked for, and to standard error with
// status 2 when the arguments are refused.
const char* const usageText =
    "Használat: vendira-admin migrate [--register NYILVÁNTARTÁS | --aliases ALIASFÁJL |\n"
    "                                  --postgresql ADATBÁZIS [--host GÉP] [--port PORT] [--user FELHASZNÁLÓ]]\n"
    "A nyilvántartást a program változatára hozza: lefuttatja a számozott lépéseket,\n"
    "amelyek még hiányoznak belőle, egyetlen tranzakcióban, és lépésenként egy sort ír.\n"
    "Az üres PostgreSQL-adatbázisból új nyilvántartás lesz. Újra futtatva nincs teendője.\n"
    "A nyilvántartás annak a felhasználónak a nyilvántartása, aki futtatja, vagy amelyet\n"
    "egy kapcsoló megnevez; egy közös nyilvántartást a tulajdonosa alakíthat át. A jelszót\n"
    "a PGPASSWORD változó vagy a ~/.pgpass fájl adja.\n"
    "Kilépési kód: 0 kész (vagy nem volt teendő); 2 hiba, semmi sem változott.\n";

// An empty string means that the option was not given. Once parse has accepted the arguments, at
// most one of registerFile, aliasFile and database is filled, and host, port and user are filled
// only beside database.
struct Options {
    QString registerFile;
    QString aliasFile;
    QString database;
    QString host;
    QString port;
    QString user;
};

// Moves an option's value out of the arguments into value. An absent option also gives true and
// leaves value empty; false means that the option stands last, with nothing after it.
bool takeValue(QStringList& arguments, const QString& name, QString& value)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= arguments.size() || !value.isEmpty())
        return false;
    value = arguments.at(at + 1);
    // Option and value go together, so whatever is left after the last call is something parse
    // does not know. In "--port 1 --port 2" the second pair stays behind and is refused there.
    arguments.remove(at, 2);
    return true;
}

std::optional<Options> parse(QStringList arguments)
{
    // The emptiness test must come first, as takeFirst needs a list with an element in it.
    if (arguments.isEmpty() || arguments.takeFirst() != u"migrate")
        return std::nullopt;
    Options options;
    // The pairs hold pointers into options, so each turn of the loop fills the field itself.
    for (const auto& [name, value] : {std::pair{QStringLiteral("--register"), &options.registerFile},
                                      {QStringLiteral("--aliases"), &options.aliasFile},
                                      {QStringLiteral("--postgresql"), &options.database},
                                      {QStringLiteral("--host"), &options.host},
                                      {QStringLiteral("--port"), &options.port},
                                      {QStringLiteral("--user"), &options.user}}) {
        if (!takeValue(arguments, name, *value))
            return std::nullopt;
    }
    // None named is accepted too: aliasOf then hands importTarget two empty names. Two named are
    // refused, and so is "--host" without "--postgresql".
    const int named =
        int(!options.registerFile.isEmpty()) + int(!options.aliasFile.isEmpty()) + int(!options.database.isEmpty());
    const bool serverOptions = !options.host.isEmpty() || !options.port.isEmpty() || !options.user.isEmpty();
    if (!arguments.isEmpty() || named > 1 || (serverOptions && options.database.isEmpty()))
        return std::nullopt;
    return options;
}

db::Alias aliasOf(const Options& options)
{
    if (options.database.isEmpty())
        return bookimport::importTarget(options.registerFile, options.aliasFile).alias;
    // A server register is described here directly, without an alias file; a host, port or user
    // not given goes in as an empty setting.
    db::Alias alias;
    alias.name = QStringLiteral("_vendira");
    alias.driver = QStringLiteral("postgresql");
    alias.settings.insert(QStringLiteral("database"), options.database);
    alias.settings.insert(QStringLiteral("host"), options.host);
    alias.settings.insert(QStringLiteral("port"), options.port);
    alias.settings.insert(QStringLiteral("user"), options.user);
    return alias;
}

// Returns only on success; every refusal or failure met here leaves as a Failure, which main turns
// into the exit status.
int migrate(const Options& options, QTextStream& out)
{
    const db::Alias alias = aliasOf(options);
    // Printed before the first check, so that an error below can be matched to its register.
    out << bookimport::registerLine(alias) << Qt::endl;
    // This has to precede open, because SQLite would create the missing file on opening it.
    if (alias.driver == u"sqlite" && !QFileInfo::exists(alias.setting(QStringLiteral("file"))))
        throw Failure(QStringLiteral("A nyilvántartás fájlja nem létezik; semmi sem jött létre."));
    const std::unique_ptr<db::Driver> driver = db::makeDriver(alias);
    const QString connectionName = QStringLiteral("vendira-admin");
    // Declared outside the block, which ends the life of the connection handle before
    // removeDatabase; Qt warns of a connection still in use otherwise.
    int ran = 0;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(driver->qtDriverName(), connectionName);
        driver->configure(connection, QString());
        if (!connection.open())
            throw Failure(driver->connectFailure(connection.lastError()));
        try {
            // Each step's name is flushed as it is reported. Names may therefore already be on the
            // screen when a later step fails, which is why the message below says that nothing
            // changed.
            ran = driver->migrate(connection, [&out](const db::MigrationStep& step) { out << step.name << Qt::endl; });
        } catch (const Failure& failure) {
            connection.close();
            throw Failure(QStringLiteral("A nyilvántartás nem alakult át, semmi sem változott.\n\n")
                          + failure.message());
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    // The number comes from the driver's schema folder, not from the register, so it is right to
    // print only after migrate has returned.
    const int version = db::newestVersion(driver->schemaFolder());
    if (ran == 0)
        out << QStringLiteral("A nyilvántartás naprakész (%1. változat), nincs teendő.").arg(version) << Qt::endl;
    else
        out << QStringLiteral("Kész: %1 lépés lefutott, a nyilvántartás most a %2. változat.").arg(ran).arg(version)
            << Qt::endl;
    return Done;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments().mid(1);
    // Only a lone --help counts; "migrate --help" reaches parse, which refuses it as a leftover
    // argument.
    if (arguments == QStringList{QStringLiteral("--help")}) {
        out << usageText;
        return Done;
    }
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        err << usageText;
        return Failed;
    }
    try {
        return migrate(*options, out);
    } catch (const Failure& failure) {
        // Keeps the register's line and the step names ahead of the error when both streams go to
        // one terminal.
        out.flush();
        err << failure.message() << Qt::endl;
        return Failed;
    }
}
