#pragma once

#include "backup/progress.h"
#include "backup/registercontents.h"
#include "backup/registerrows.h"

#include <QString>

class QSqlDatabase;

namespace backup {

// The shared register's backups, through PostgreSQL's own client programs (Debian's
// postgresql-client), connected as the program's connection is: its server, port,
// database and user. A password goes to them through their environment, never on a
// command line. A program that is not installed fails with a Hungarian sentence
// naming the package.

// Where and as whom the program's connection is connected; read from it before it
// closes.
struct ServerLogin {
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;
};
ServerLogin loginOf(const QSqlDatabase& connection);

// Writes the database with pg_dump, in its archive format, into the target, whole or
// not at all (see PartialFile). The progress counts the bytes written; its total is 0.
void dumpPostgresRegister(const ServerLogin& login, const QString& target, const Progress& progress);

// Whether the file is a pg_dump archive of a register that pg_restore reads, and
// what it holds; refused with the reason otherwise.
RegisterCounts inspectPostgresBackup(const QString& file);

// The rows of the shared register now, read through pg_dump as the login; and those
// of a pg_dump archive; both as copyBlockRows reads them.
RegisterRows postgresRegisterRows(const ServerLogin& login);
RegisterRows postgresBackupRows(const QString& file);

// Fails, with a sentence saying so, unless the connection's user owns the register's
// tables (or is the server's superuser): a restore drops and makes them again.
void requireOwnerRights(QSqlDatabase& connection);

// Replaces the rows of the register's tables with the archive's, in one transaction:
// a restore killed or failed halfway leaves the old register. Only rows come in: the
// register keeps its own tables, functions, triggers and rights, and an archive
// holding any object the register has not is refused, naming them. The program's
// own connection must be closed first, so that it holds no lock on them.
void restorePostgresRegister(const ServerLogin& login, const QString& file, const Progress& progress);

} // namespace backup
