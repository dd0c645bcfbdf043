/*
 * Backs up, inspects and restores a PostgreSQL register by running pg_dump and pg_restore as child
 * processes. A ServerLogin gives the arguments and environment where a server is involved; looking
 * into a backup file needs none. Everything runs through runClient, and a Finished that is not ok
 * becomes an exception with a Hungarian sentence and the client's own error text. Rows are read
 * from plain-text dumps that copyBlockRows takes apart. Only the ownership check asks the server
 * through the Qt connection.
 */
#include "backup/postgresbackup.h"

#include "backup/backupfile.h"
#include "core/failure.h"
#include "db/engineerror.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <map>

namespace backup {

namespace {

// How long a restore waits for another client's lock on a table before failing.
const QString restoreLockTimeout = QStringLiteral("-c lock_timeout=10000");

// Searches the PATH before any process is started, so that a missing client package is reported
// with the command that installs it.
QString clientProgram(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw Failure(QStringLiteral("A(z) %1 parancs nincs telepítve, pedig a közös nyilvántartás mentéséhez és "
                                     "visszaállításához kell. Telepítse a postgresql-client csomagot (sudo apt "
                                     "install postgresql-client), majd próbálja újra.")
                          .arg(name));
    return found;
}

// An empty host or user, or an unset port (-1 in Qt), is left out, and the client then uses its
// own default. With --no-password it fails instead of waiting at a prompt that nobody can see.
QStringList connectionArguments(const ServerLogin& login)
{
    QStringList arguments;
    if (!login.host.isEmpty())
        arguments << QStringLiteral("--host") << login.host;
    if (login.port > 0)
        arguments << QStringLiteral("--port") << QString::number(login.port);
    if (!login.user.isEmpty())
        arguments << QStringLiteral("--username") << login.user;
    arguments << QStringLiteral("--no-password");
    return arguments;
}

// The password travels in the environment, since other users of the machine can read a process's
// arguments in the process list. Without one, the client falls back on what it finds itself, such
// as an inherited PGPASSWORD or the user's password file. The timeout is in seconds.
QProcessEnvironment environmentFor(const ServerLogin& login)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!login.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), login.password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("5"));
    return environment;
}

// How a client program ended: ok means a normal exit with code 0. The output stays as bytes, for
// the caller to decode or parse; the errors are text, ready for a message.
struct Finished {
    bool ok = false;
    QByteArray output;
    QString errors;
};

// Runs the client program to its end, telling the progress meanwhile.
Finished runClient(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
    const std::function<void()>& meanwhile)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw Failure(QStringLiteral("A(z) %1 nem indítható el: %2").arg(program, process.errorString()));
    QByteArray output;
    // Each wait lasts at most 100 ms, so the callback runs about ten times a second while the
    // client works, and its output is collected as it comes. A client that ends within the first
    // wait never triggers the callback.
    while (!process.waitForFinished(100)) {
        output += process.readAllStandardOutput();
        if (meanwhile)
            meanwhile();
    }
    // Takes what arrived after the last round, or the whole output of a very short run.
    output += process.readAllStandardOutput();
    // The exit status is tested as well as the code, because the code means nothing after a crash.
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output,
        QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

} // namespace

// Reads only the settings held by the Qt connection, so the client programs are sent to the same
// database under the same user, and no statement is run.
ServerLogin loginOf(const QSqlDatabase& connection)
{
    return {connection.hostName(), connection.port(), connection.userName(), connection.password(),
        connection.databaseName()};
}

// The dump goes to the partial file's path, and finish() is reached only after pg_dump has
// succeeded; on a failure the exception leaves first. The program is looked up before the partial
// file is made, so a missing pg_dump stops the backup at once.
void dumpPostgresRegister(const ServerLogin& login, const QString& target, const Progress& progress)
{
    const QString program = clientProgram(QStringLiteral("pg_dump"));
    PartialFile partial(target);
    const QStringList arguments = connectionArguments(login)
        << QStringLiteral("--format=custom") << QStringLiteral("--file") << partial.path() << QStringLiteral("--dbname")
        << login.database;
    const Finished finished = runClient(program, arguments, environmentFor(login), [&] {
        // The size of the growing file is the only measure at hand; the final size is unknown
        // until the dump ends, hence the 0.
        if (progress)
            progress(QFileInfo(partial.path()).size(), 0);
    });
    if (!finished.ok)
        throw Failure(QStringLiteral("A mentés nem készült el (%1). A nyilvántartás nem változott.\n\n%2")
                          .arg(target, finished.errors));
    partial.finish();
}

// Goes from the cheap checks to the costly one: the file is there, its table of contents can be
// listed, the register's tables are named in it, and its data can be read to the end. Only then
// are rows counted. The login plays no part, as pg_restore reads the file without a server.
RegisterCounts inspectPostgresBackup(const QString& file)
{
    const QString program = clientProgram(QStringLiteral("pg_restore"));
    if (!QFileInfo(file).isFile())
        throw refusedRestore(file, QStringLiteral("nincs ilyen fájl"));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const Finished listed = runClient(program, {QStringLiteral("--list"), file}, environment, {});
    if (!listed.ok)
        throw refusedRestore(
            file, QStringLiteral("nem a pg_dump mentése, vagy ez a pg_restore nem olvassa (%1)").arg(listed.errors));
    const QString contents = QString::fromUtf8(listed.output);
    for (const QString& table : registerTables()) {
        // For tkonyvek this matches an entry such as "TABLE public tkonyvek owner": \S+ takes the
        // schema, and the closing space rejects longer names that merely begin the same way. A
        // "TABLE DATA public tkonyvek" entry does not match, since \S+ takes one word only.
        if (!contents.contains(QRegularExpression(QStringLiteral("\\b(TABLE|VIEW) \\S+ %1 ").arg(table))))
            throw refusedRestore(file, QStringLiteral("nem vendira-nyilvántartás, hiányzik belőle a(z) %1 tábla").arg(table));
    }

    // The listing covers only the table of contents; reading the data as well brings out damage
    // further into the file.
    const RegisterRows rows = postgresBackupRows(file);
    RegisterCounts counts;
    for (const CountedTable& table : countedTables()) {
        const auto found = rows.find(table.table);
        // An optional table without an entry is left out, while a required one is counted as 0. A
        // backup with no tpeldany entry therefore gives three counts, not four.
        if (table.always || found != rows.end())
            counts.push_back({table.table, found == rows.end() ? 0 : qint64(found->second.size())});
    }
    return counts;
}

// Without --file, pg_dump writes a plain script to standard output, and --data-only limits it to
// the rows. The whole text is held in memory until it is parsed.
RegisterRows postgresRegisterRows(const ServerLogin& login)
{
    const Finished dumped = runClient(clientProgram(QStringLiteral("pg_dump")),
        connectionArguments(login) << QStringLiteral("--data-only") << QStringLiteral("--dbname") << login.database,
        environmentFor(login), {});
    if (!dumped.ok)
        throw Failure(QStringLiteral("A nyilvántartás sorai nem olvashatók ki a mentéssel való összevetéshez. A "
                                     "nyilvántartás nem változott.\n\n%1")
                          .arg(dumped.errors));
    return copyBlockRows(dumped.output);
}

// Turns the archive back into a script on standard output, which is what --file=- asks for. The
// rows thus pass through the same parser as those of postgresRegisterRows, and the two results can
// be compared.
RegisterRows postgresBackupRows(const QString& file)
{
    const Finished data = runClient(clientProgram(QStringLiteral("pg_restore")),
        {QStringLiteral("--data-only"), QStringLiteral("--file=-"), file}, QProcessEnvironment::systemEnvironment(), {});
    if (!data.ok)
        throw refusedRestore(file, QStringLiteral("a fájl sérült (%1)").arg(data.errors));
    return copyBlockRows(data.output);
}

// A restore drops and remakes the tables, which takes their owner's rights, so this is asked
// before anything is touched. The query gives one row: whether the user is a superuser, the other
// owners of tables in the current schema, and the user's name for the message.
void requireOwnerRights(QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    query.prepare(QStringLiteral(
        "select (select rolsuper from pg_roles where rolname = current_user) as felugyelo, "
        "(select string_agg(distinct tableowner, ', ') from pg_tables where schemaname = current_schema() "
        "and tableowner <> current_user) as masok, current_user as felhasznalo"));
    if (!query.exec() || !query.next())
        throw Failure(db::engineMessage(query.lastError()));
    // string_agg over no rows gives null, so a null here means that no table in the schema belongs
    // to another role. A superuser passes whoever the owners are.
    if (query.value(0).toBool() || query.value(1).isNull())
        return;
    throw Failure(QStringLiteral("A visszaállításhoz a nyilvántartás tulajdonosának jogai kellenek: a tábláit %1 "
                                 "birtokolja, a program pedig %2 felhasználóként kapcsolódik. Kérje meg a "
                                 "rendszergazdát, hogy a tulajdonos nevében állítsa vissza. A nyilvántartás nem "
                                 "változott.")
                      .arg(query.value(1).toString(), query.value(2).toString()));
}

void restorePostgresRegister(const ServerLogin& login, const QString& file, const Progress& progress)
{
    const QString program = clientProgram(QStringLiteral("pg_restore"));
    QProcessEnvironment environment = environmentFor(login);
    // Replaces any PGOPTIONS inherited from the system. The server reads the 10000 as
    // milliseconds, so a table locked elsewhere fails the restore after ten seconds instead of
    // holding it up without end.
    environment.insert(QStringLiteral("PGOPTIONS"), restoreLockTimeout);
    // --clean drops the existing objects before making them again, and --if-exists keeps an absent
    // one from being an error. --single-transaction rolls everything back on a failure; the
    // messages below, which say the register has not changed, depend on it.
    const QStringList arguments = connectionArguments(login)
        << QStringLiteral("--clean") << QStringLiteral("--if-exists")
        << QStringLiteral("--single-transaction")
        // The owners and the rights other librarians' roles hold come back as dumped:
        // dropping them would lock those roles out of the register.
        << QStringLiteral("--exit-on-error") << QStringLiteral("--dbname") << login.database << file;
    // pg_restore does not tell how far it has got, so the progress receives a rising count of
    // rounds, which shows only that work goes on.
    qint64 ticks = 0;
    const Finished finished = runClient(program, arguments, environment, [&] {
        if (progress)
            progress(++ticks, 0);
    });
    if (finished.ok)
        return;
    // These are the server's English words for missing rights; an error worded otherwise gets the
    // general sentence below.
    if (finished.errors.contains(QStringLiteral("must be owner"))
        || finished.errors.contains(QStringLiteral("permission denied")))
        throw Failure(
            QStringLiteral("A visszaállításhoz a nyilvántartás tulajdonosának jogai kellenek. A nyilvántartás "
                           "nem változott.\n\n%1")
                .arg(finished.errors));
    throw Failure(
        QStringLiteral("A visszaállítás nem sikerült; a nyilvántartás nem változott.\n\n%1").arg(finished.errors));
}

} // namespace backup
