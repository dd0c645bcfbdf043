/*
 * Backs up, inspects and restores a register kept in PostgreSQL by running pg_dump, pg_restore and
 * psql as child processes. A dump goes to a partial file that is renamed when the program
 * succeeds. A restore never lets an archive run against the database: it compares the archive's
 * objects with the register's, turns its data into text, and builds a script of its own from the
 * rows, which psql runs in one transaction. Checks come before that script, so a refused file
 * leaves the register untouched. The archive is read without the login, as that needs no server.
 */
#include "backup/postgresbackup.h"

#include "backup/backupfile.h"
#include "core/failure.h"
#include "db/engineerror.h"
#include "db/migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

namespace backup {

namespace {

// How long a restore waits for another client's lock on a table before failing.
const QString restoreLockTimeout = QStringLiteral("-c lock_timeout=10000");

// Looked up on the PATH at each use, so a package installed meanwhile is found without restarting
// the program.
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

// A host, port or user not given is left out, and the client programs fall back on their own
// defaults. The database is not among these: callers add it with --dbname.
QStringList connectionArguments(const ServerLogin& login)
{
    QStringList arguments;
    if (!login.host.isEmpty())
        arguments << QStringLiteral("--host") << login.host;
    if (login.port > 0)
        arguments << QStringLiteral("--port") << QString::number(login.port);
    if (!login.user.isEmpty())
        arguments << QStringLiteral("--username") << login.user;
    // The program must never ask for a password: nobody would see the question, and the run would
    // wait for an answer. It fails instead.
    arguments << QStringLiteral("--no-password");
    return arguments;
}

QProcessEnvironment environmentFor(const ServerLogin& login)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Handed over in the environment, since a command line can be read by other users in the list
    // of processes.
    if (!login.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), login.password);
    // In seconds: a server that does not answer ends the attempt with an error instead of a long
    // wait.
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("5"));
    return environment;
}

struct Finished {
    // True when the program ended by itself with exit code 0; a crash is a failure too.
    bool ok = false;
    QByteArray output;
    // What the program wrote to its standard error; callers show it under their own sentence.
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
    // Waits in slices of 100 ms, so meanwhile is called about ten times a second. If it throws,
    // the destructor of the QProcess kills the program still running.
    while (!process.waitForFinished(100)) {
        output += process.readAllStandardOutput();
        if (meanwhile)
            meanwhile();
    }
    // What arrived after the last round of the loop; without it the end of the output would be
    // missing.
    output += process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output,
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

} // namespace

ServerLogin loginOf(const QSqlDatabase& connection)
{
    // Filled by position: host, port, user, password, database.
    return {connection.hostName(), connection.port(), connection.userName(), connection.password(),
            connection.databaseName()};
}

void dumpPostgresRegister(const ServerLogin& login, const QString& target, const Progress& progress)
{
    const QString program = clientProgram(QStringLiteral("pg_dump"));
    // Made after the program was found, so a missing pg_dump leaves no file behind. When the dump
    // fails, the throw below destroys it and the partial file goes with it.
    PartialFile partial(target);
    const QStringList arguments = connectionArguments(login)
        << QStringLiteral("--format=custom") << QStringLiteral("--file") << partial.path() << QStringLiteral("--dbname")
        << login.database;
    // The size written so far is told, with 0 for the whole, because the size of a dump is not
    // known beforehand.
    const Finished finished = runClient(program, arguments, environmentFor(login), [&] {
        if (progress)
            progress(QFileInfo(partial.path()).size(), 0);
    });
    if (!finished.ok)
        throw Failure(QStringLiteral("A mentés nem készült el (%1). A nyilvántartás nem változott.\n\n%2")
                          .arg(target, finished.errors));
    // Reached after exit code 0 alone: until here an earlier backup of the same name is still in
    // place.
    partial.finish();
}

// Goes from cheap to costly: the file is there, its table of contents can be read, it lists the
// register's tables, and last its rows are read in full, which also shows damage the contents
// alone would not.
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
        // Finds an entry such as "TABLE public tverzio owner". The space after the name keeps a
        // longer name with the same beginning from passing for it.
        if (!contents.contains(QRegularExpression(QStringLiteral("\\b(TABLE|VIEW) \\S+ %1 ").arg(table))))
            throw refusedRestore(file,
                                 QStringLiteral("nem vendira-nyilvántartás, hiányzik belőle a(z) %1 tábla").arg(table));
    }

    const RegisterRows rows = postgresBackupRows(file);
    RegisterCounts counts;
    for (const CountedTable& table : countedTables()) {
        const auto found = rows.find(table.table);
        // A table marked always is reported even when the archive has no rows of it, as 0; the
        // others are left out then.
        if (table.always || found != rows.end())
            counts.push_back({table.table, found == rows.end() ? 0 : qint64(found->second.size())});
    }
    return counts;
}

RegisterRows postgresRegisterRows(const ServerLogin& login)
{
    // Without --file pg_dump writes plain text to its output, which is held in memory whole. It
    // goes through the same copyBlockRows as a backup's text, so the two results can be compared.
    const Finished dumped = runClient(clientProgram(QStringLiteral("pg_dump")),
                                      connectionArguments(login) << QStringLiteral("--data-only")
                                                                 << QStringLiteral("--dbname") << login.database,
                                      environmentFor(login), {});
    if (!dumped.ok)
        throw Failure(QStringLiteral("A nyilvántartás sorai nem olvashatók ki a mentéssel való összevetéshez. A "
                                     "nyilvántartás nem változott.\n\n%1")
                          .arg(dumped.errors));
    return copyBlockRows(dumped.output);
}

RegisterRows postgresBackupRows(const QString& file)
{
    // "--file=-" sends the script to the output, and with no --dbname pg_restore connects to no
    // database.
    const Finished data = runClient(clientProgram(QStringLiteral("pg_restore")),
                                    {QStringLiteral("--data-only"), QStringLiteral("--file=-"), file},
                                    QProcessEnvironment::systemEnvironment(), {});
    if (!data.ok)
        throw refusedRestore(file, QStringLiteral("a fájl sérült (%1)").arg(data.errors));
    return copyBlockRows(data.output);
}

// Passes for a superuser, or when every table of the current schema belongs to the connected user.
// restorePostgresRegister does not call this itself; it has to be asked beforehand by whoever
// wants the refusal before the work starts.
void requireOwnerRights(QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    // One row of three values: whether the user is a superuser, the other owners joined by commas,
    // and the user's name. string_agg over no rows is null, so null in the second means that
    // nobody else owns a table. Owners are compared by name, so being a member of the owner's role
    // is not enough.
    query.prepare(QStringLiteral(
        "select (select rolsuper from pg_roles where rolname = current_user) as felugyelo, "
        "(select string_agg(distinct tableowner, ', ') from pg_tables where schemaname = current_schema() "
        "and tableowner <> current_user) as masok, current_user as felhasznalo"));
    if (!query.exec() || !query.next())
        throw Failure(db::engineMessage(query.lastError()));
    if (query.value(0).toBool() || query.value(1).isNull())
        return;
    throw Failure(QStringLiteral("A visszaállításhoz a nyilvántartás tulajdonosának jogai kellenek: a tábláit %1 "
                                 "birtokolja, a program pedig %2 felhasználóként kapcsolódik. Kérje meg a "
                                 "rendszergazdát, hogy a tulajdonos nevében állítsa vissza. A nyilvántartás nem "
                                 "változott.")
                      .arg(query.value(1).toString(), query.value(2).toString()));
}

namespace {

// The entries of an archive's table of contents, each as its kind and name without
// the ids and the owner: "TRIGGER public tkonyvek_adat tnaplo_ir".
QStringList contentsOf(const QString& file)
{
    const Finished listed = runClient(clientProgram(QStringLiteral("pg_restore")), {QStringLiteral("--list"), file},
                                      QProcessEnvironment::systemEnvironment(), {});
    if (!listed.ok)
        throw refusedRestore(
            file, QStringLiteral("nem a pg_dump mentése, vagy ez a pg_restore nem olvassa (%1)").arg(listed.errors));
    // "215; 1259 16385 TABLE public tkonyvek_adat gazda" gives "TABLE public tkonyvek_adat". The
    // ids and the owner may differ between two databases with the same objects, so they must not
    // take part in the comparison. Lines starting with ";" are the listing's remarks and do not
    // match.
    static const QRegularExpression entry(QStringLiteral("^\\d+; \\d+ \\d+ (.+) \\S+$"));
    QStringList entries;
    for (const QString& line : QString::fromUtf8(listed.output).split(u'\n')) {
        if (const QRegularExpressionMatch match = entry.match(line.trimmed()); match.hasMatch())
            entries.append(match.captured(1));
    }
    return entries;
}

// The register's own objects now, as the same list: its schema dumped apart.
QStringList registerContents(const ServerLogin& login, const QString& folder)
{
    // Dumped in the archive format too, so that both lists come from pg_restore --list in the same
    // wording and can be compared as plain strings. The file lies in the caller's temporary folder
    // and goes with it.
    const QString schemaFile = QDir(folder).filePath(QStringLiteral("szerkezet.dump"));
    const Finished dumped =
        runClient(clientProgram(QStringLiteral("pg_dump")),
                  connectionArguments(login)
                      << QStringLiteral("--schema-only") << QStringLiteral("--format=custom")
                      << QStringLiteral("--file") << schemaFile << QStringLiteral("--dbname") << login.database,
                  environmentFor(login), {});
    if (!dumped.ok)
        throw Failure(
            QStringLiteral("A nyilvántartás szerkezete nem olvasható ki. A nyilvántartás nem változott.\n\n%1")
                .arg(dumped.errors));
    return contentsOf(schemaFile);
}

// Refuses an archive holding any object the register has not: a function, a trigger,
// a table or a right of another database's.
void requireRegisterObjects(const QString& file, const QStringList& own)
{
    // All are gathered before refusing, so that the sentence names every one of them.
    QStringList foreign;
    for (const QString& entry : contentsOf(file)) {
        // A dump of the schema alone has no data entries, so these two kinds could never be found
        // in own. Rows of tables that are not the register's are left out later, by dataScript.
        // Objects the archive lacks are no reason to refuse here.
        if (!own.contains(entry) && !entry.startsWith(QLatin1String("TABLE DATA "))
            && !entry.startsWith(QLatin1String("SEQUENCE SET ")))
            foreign.append(entry);
    }
    if (!foreign.isEmpty())
        throw refusedRestore(file,
                             QStringLiteral("olyan elemeket is tartalmaz, amelyek nem a nyilvántartáséi: %1")
                                 .arg(foreign.join(QStringLiteral("; "))));
}

// The register's version is its own, never a dump's: its table keeps its row.
const QString versionTable = QStringLiteral("tverzio");

QStringList ownTables(const QStringList& own)
{
    // Names of letters, digits and underscores alone, as dataScript puts them into its statements
    // without quotes. Leaving out the version table here is what keeps it from being emptied and
    // filled.
    static const QRegularExpression table(QStringLiteral("^TABLE public (\\w+)$"));
    QStringList tables;
    for (const QString& entry : own) {
        if (const QRegularExpressionMatch match = table.match(entry);
            match.hasMatch() && match.captured(1) != versionTable)
            tables.append(match.captured(1));
    }
    return tables;
}

// The version the dump's register had; 0 for one made before registers had one.
int versionOf(const QByteArray& data)
{
    static const QRegularExpression header(QStringLiteral("^COPY (?:public\\.)?tverzio \\((\\w+)"));
    // Set by the header, so the next line is the block's first row, the one looked at. A block
    // that ends at once gives 0, like a dump without the table.
    bool inBlock = false;
    for (const QByteArray& line : data.split('\n')) {
        if (inBlock)
            return line == "\\." ? 0 : line.left(line.indexOf('\t')).toInt();
        inBlock = header.match(QString::fromUtf8(line)).hasMatch();
    }
    return 0;
}

// The script that puts the archive's rows, and nothing else of it, into the
// register's own tables: each COPY block of a register's table under a header of the
// script's own, each sequence's position read as a number. Nothing the archive says
// runs as a statement.
QByteArray dataScript(const QString& file, const QByteArray& data, const QStringList& tables)
{
    // Both patterns cover the whole line and capture plain words and digits, so nothing else from
    // the archive can get into a statement. A COPY header of another form, with a quoted name for
    // example, ends in the refusal below.
    static const QRegularExpression copyStart(
        QStringLiteral("^COPY (?:public\\.)?(\\w+) \\(([\\w, ]+)\\) FROM stdin;$"));
    static const QRegularExpression sequenceSet(
        QStringLiteral("^SELECT pg_catalog\\.setval\\('(?:public\\.)?(\\w+)', (\\d+), (true|false)\\);$"));
    QByteArray script;
    // For tables a and b the statement becomes "TRUNCATE public.a, public.b;". They must be named
    // together: PostgreSQL refuses to truncate a table that another one refers to unless both are
    // in the same statement.
    const QString all = tables.join(QStringLiteral(", public."));
    // Otherwise the register's own triggers would act on each loaded row as if it were new. USER
    // leaves the foreign keys' internal triggers on, so the references among the rows are still
    // checked.
    for (const QString& table : tables)
        script += QStringLiteral("ALTER TABLE public.%1 DISABLE TRIGGER USER;\n").arg(table).toUtf8();
    script += QStringLiteral("TRUNCATE public.%1;\n").arg(all).toUtf8();
    // Rows are those of a table being restored, LeftOutRows those of a block passed over; both
    // last until the line "\.".
    enum class Reading { Statements, Rows, LeftOutRows } reading = Reading::Statements;
    for (const QByteArray& line : data.split('\n')) {
        // Asked before the patterns are tried: within a block a line is data, even when its text
        // looks like a COPY header or a statement.
        if (reading != Reading::Statements) {
            if (reading == Reading::Rows)
                script += line + '\n';
            // In a kept block this line was already copied above, and it closes the block in the
            // script as well.
            if (line == "\\.")
                reading = Reading::Statements;
            continue;
        }
        // Outside the blocks, lines that fit none of the cases below, such as SET statements and
        // remarks, are dropped.
        const QString text = QString::fromUtf8(line);
        if (const QRegularExpressionMatch match = copyStart.match(text); match.hasMatch()) {
            // The register's version is its own; a table of another register has no
            // place here. Their blocks are left out.
            if (!tables.contains(match.captured(1))) {
                reading = Reading::LeftOutRows;
                continue;
            }
            // Put together anew from the captured names, always with the schema, so it does not
            // depend on the search path psql starts with.
            script +=
                QStringLiteral("COPY public.%1 (%2) FROM stdin;\n").arg(match.captured(1), match.captured(2)).toUtf8();
            reading = Reading::Rows;
        } else if (const QRegularExpressionMatch set = sequenceSet.match(text); set.hasMatch()) {
            script += QStringLiteral("SELECT pg_catalog.setval('public.%1', %2, %3);\n")
                          .arg(set.captured(1), set.captured(2), set.captured(3))
                          .toUtf8();
        } else if (line.startsWith("COPY ")) {
            // Rows this reading does not understand are not left behind unsaid.
            throw refusedRestore(file, QStringLiteral("olvashatatlan adatblokkot tartalmaz (%1)").arg(text.left(200)));
        }
    }
    // The numbers given are kept by a trigger that was held off: the copies' own
    // numbers are given, whatever the dump listed.
    if (tables.contains(QStringLiteral("tleltariszamok")) && tables.contains(QStringLiteral("tpeldany_adat")))
        script += "INSERT INTO public.tleltariszamok (leltariszam, peldany) SELECT leltariszam, peldanyazon "
                  "FROM public.tpeldany_adat ON CONFLICT DO NOTHING;\n";
    // The catalogue's search texts are kept by triggers that were held off: a backup
    // made before the register had them gets them from its titles.
    if (tables.contains(QStringLiteral("tkatalogus_szoveg")))
        script += "SELECT public.tkatalogus_szoveg_potol();\n";
    // After the repairs above, so that these also run with the triggers held off. All is one
    // transaction: if a statement fails, the rollback brings back the triggers' state along with
    // the rows.
    for (const QString& table : tables)
        script += QStringLiteral("ALTER TABLE public.%1 ENABLE TRIGGER USER;\n").arg(table).toUtf8();
    return script;
}

} // namespace

void restorePostgresRegister(const ServerLogin& login, const QString& file, const Progress& progress)
{
    // Holds the dumped schema and the script with the register's rows; removed with its contents
    // on every way out, exceptions included.
    const QTemporaryDir work;
    if (!work.isValid())
        throw Failure(QStringLiteral("Az ideiglenes mappa nem hozható létre: %1").arg(work.errorString()));
    // Everything up to the start of psql just reads the register or the archive, so each refusal
    // until then can truly say that nothing changed.
    const QStringList own = registerContents(login, work.path());
    requireRegisterObjects(file, own);
    const Finished data = runClient(clientProgram(QStringLiteral("pg_restore")),
                                    {QStringLiteral("--data-only"), QStringLiteral("--file=-"), file},
                                    QProcessEnvironment::systemEnvironment(), {});
    if (!data.ok)
        throw refusedRestore(file, QStringLiteral("a fájl sérült (%1)").arg(data.errors));
    const int newest = db::newestVersion(QStringLiteral(":/db/schema/postgresql"));
    // A register newer than the schemas this program carries is refused: its rows may have columns
    // or meanings unknown here. An equal or older version goes on.
    if (const int version = versionOf(data.output); version > newest)
        throw refusedRestore(file, db::newerRegisterSentence(version, newest));
    QFile script(QDir(work.path()).filePath(QStringLiteral("visszaallitas.sql")));
    // dataScript may itself refuse the file over a block it cannot read, and that also comes
    // before the register is touched.
    if (!script.open(QIODevice::WriteOnly) || script.write(dataScript(file, data.output, ownTables(own))) < 0)
        throw Failure(QStringLiteral("A visszaállítás nem készíthető elő: %1").arg(script.errorString()));
    // Closed before psql starts, so that what is still in the buffer is in the file it reads.
    script.close();

    QProcessEnvironment environment = environmentFor(login);
    // libpq passes this on to the server as the session's setting: 10000 ms, so a lock held by
    // another client fails the restore after ten seconds. It replaces a PGOPTIONS inherited from
    // the system's environment.
    environment.insert(QStringLiteral("PGOPTIONS"), restoreLockTimeout);
    // One transaction: the rows of every table are replaced together or not at all.
    const QStringList arguments = connectionArguments(login)
        << QStringLiteral("--no-psqlrc") << QStringLiteral("--quiet") << QStringLiteral("--single-transaction")
        << QStringLiteral("--set=ON_ERROR_STOP=1") << QStringLiteral("--file") << script.fileName()
        << QStringLiteral("--dbname") << login.database;
    // How far psql has got cannot be told, so the progress gets a rising count as a sign of life.
    qint64 ticks = 0;
    const Finished finished = runClient(clientProgram(QStringLiteral("psql")), arguments, environment, [&] {
        if (progress)
            progress(++ticks, 0);
    });
    // ON_ERROR_STOP makes psql exit with an error at the first failing statement; without it a
    // failed script could still end with code 0 and pass for a restore here.
    if (finished.ok)
        return;
    // Recognised by the server's English wording, and told apart because the user can act on it.
    // Any other error gets the general sentence below, with the server's own text under it in both
    // cases.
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
