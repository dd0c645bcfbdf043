#pragma once

#include "db/readrights.h"

#include <QString>

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlError;

namespace db {

struct Alias;
struct MigrationStep;
class DirectResult;

// What differs between the engines behind an alias.
class Driver {
public:
    virtual ~Driver() = default;

    // The Qt SQL driver's name, e.g. "QSQLITE".
    virtual QString qtDriverName() const = 0;
    // Sets where and how to connect, before the connection is opened.
    virtual void configure(QSqlDatabase& connection, const QString& userName) const = 0;
    // What a failed connect tells the librarian: one sentence of what happened and
    // what to do, then the engine's own words for the administrator. Never the password.
    virtual QString connectFailure(const QSqlError& error) const = 0;
    // Where the register the driver was made for is gone (an embedded register's file
    // deleted or moved while the program ran), a sentence that says so and what to do;
    // empty while it is there. Nothing is made in its place without the librarian.
    virtual QString registerGone() const = 0;
    // Where another copy of the program restored the register since this one last
    // looked, a sentence that says so, once; empty otherwise.
    virtual QString restoredElsewhere() const = 0;
    // Runs once after every successful connect.
    virtual void prepare(QSqlDatabase& connection) const = 0;
    // What the signed-in role may read, asked once after every successful connect.
    virtual ReadRights readRights(QSqlDatabase& connection) const = 0;
    // Who is signed in where, "<login> @ <server>", for a server shared by several
    // logins; empty for a register of one file.
    virtual QString signedIn(QSqlDatabase& connection) const = 0;
    // Whether a connection is given up after any failed statement, so that the next
    // statement connects afresh, rather than only when it no longer answers.
    virtual bool reconnectsAfterFailure() const = 0;
    // Runs the statement, its markers "?" and the values in marker order, on the
    // engine's client library directly, past Qt's driver, and gives its result, whose
    // rows may be read as they are asked for; nullptr, nothing of it handed on, where
    // Qt's driver is to run it. Fails with the engine's message.
    virtual std::unique_ptr<DirectResult> runDirectly(QSqlDatabase& connection, const QString& statement,
                                                      const std::vector<QVariant>& values) const = 0;
    // Whether the connection still answers; asked after a statement failed.
    virtual bool answers(QSqlDatabase& connection) const = 0;
    // The statement as this engine is to run it, its markers already "?": where an
    // engine reads a statement otherwise than the program means it, it is put right here.
    virtual QString engineStatement(const QString& statement) const = 0;
    // Begins a transaction that is to write: where the engine locks only at the first
    // write, it locks at once, so that what the transaction reads first stays true
    // until it commits. Fails with the engine's message.
    virtual void beginWriting(QSqlDatabase& connection) const = 0;
    // A statement that locks, until the transaction ends, the rows whose ids the
    // select gives in its one column, in its order; the rows are named by their id
    // column, which names their table. Empty where beginWriting locked the whole
    // register already. It asks no right to write the rows: the desk, which may not
    // change a book, locks the book it lends.
    virtual QString rowsLock(const QString& idColumn, const QString& idsSelect) const = 0;
    // The folder of the resources holding the engine's numbered schema steps.
    virtual QString schemaFolder() const = 0;
    // Runs the steps the register lacks, in one transaction, and writes its new
    // version, asking no one; each step is told to the callback before it runs. The
    // number of steps run. Fails with the engine's message, or with a sentence where
    // the register is newer than the program.
    virtual int migrate(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told) const = 0;
};

// The driver the alias names; fails when it names an unknown one or lacks a setting.
std::unique_ptr<Driver> makeDriver(const Alias& alias);

} // namespace db
