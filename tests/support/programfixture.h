#pragma once

#include "testdatabase.h"

#include <QString>

#include <memory>

class Program;
class TForm1;

// The program started as a user starts it, on an empty database: a fresh SQLite file
// in a temporary folder, or the test program's emptied database on the test
// PostgreSQL server (testdb::dropSharedPostgresDatabase() at the end). The alias
// "_vendira" is pointed at it through the alias file.
class ProgramFixture {
public:
    explicit ProgramFixture(testdb::Engine engine = testdb::Engine::Sqlite);
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // Shows the main window and waits until it has the focus.
    void start();

    TForm1& form1() const;
    // Where the alias leads can be changed while the program runs.
    const testdb::AliasDirectory& aliases() const { return m_aliases; }

    // Runs the statement on the program's own connection, for setting up data.
    void run(const QString& statement);
    // The rows a select finds, each the listed columns read as text joined by "|";
    // a column without a value reads as "<null>".
    QStringList rows(const QString& select, const QStringList& columns);

    // On SQLite: the row with the id reads its id as 'x', so a walk that reads ids
    // fails there with "'x' is not a valid integer value" and stays open on that row,
    // as after any failure in the middle of a list. The table is read-only meanwhile;
    // mendReading() puts it back.
    void spoilId(const QString& table, const QString& idColumn, int id);
    void mendReading(const QString& table);

private:
    testdb::AliasDirectory m_aliases;
    std::unique_ptr<Program> m_program;
};
