#pragma once

#include <QString>

#include <memory>

class QSqlDatabase;
class QSqlError;

namespace db {

struct Alias;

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
    // Runs once after every successful connect.
    virtual void prepare(QSqlDatabase& connection) const = 0;
    // Whether query objects may read their rows forward-only.
    virtual bool forwardOnly() const = 0;
    // Whether a connection is given up after any failed statement, so that the next
    // statement connects afresh, rather than only when it no longer answers.
    virtual bool reconnectsAfterFailure() const = 0;
    // The statement as this engine is to run it, its markers already "?": where an
    // engine reads a statement otherwise than the program means it, it is put right here.
    virtual QString engineStatement(const QString& statement) const = 0;
    // The resource holding the statements that create the tables.
    virtual QString schemaResource() const = 0;
};

// The driver the alias names; fails when it names an unknown one or lacks a setting.
std::unique_ptr<Driver> makeDriver(const Alias& alias);

} // namespace db
