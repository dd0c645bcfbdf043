#pragma once

#include "registerqueries.h"
#include "testdatabase.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace db {
class Database;
}

namespace dbtest {

using testdb::addEngineColumn;
using testdb::addEngineRows;
using testdb::AliasDirectory;
using testdb::bind;
using testdb::dropSharedPostgresDatabase;
using testdb::Engine;
using testdb::engines;
using testdb::newEngineRow;

// A fresh database with the register's tables on the chosen engine, reached through
// the alias "_vendira" by a Database named "vendira", as the program does.
class TestRegister {
public:
    explicit TestRegister(Engine engine);
    ~TestRegister();

    db::Database& database() { return *m_database; }
    AliasDirectory& aliases() { return m_aliases; }

    // Runs the statement lines with the bindings (an int binds as integer, anything
    // else as text) on a query object of its own.
    void execute(const QStringList& lines, const QVariantMap& bindings = {});
    // The rows of a select, each the listed columns read as text, joined by "|".
    QStringList rows(const QStringList& lines, const QStringList& columns, const QVariantMap& bindings = {});
    // Three authors, two publishers, three books, two members, one loan; ids from 1.
    void seed();

private:
    AliasDirectory m_aliases;
    std::unique_ptr<db::Database> m_database;
};

// The message of the failure the action raised, or "(no failure)".
QString failureOf(const std::function<void()>& action);

} // namespace dbtest
