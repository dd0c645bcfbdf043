#pragma once

#include "testdatabase.h"

#include <QString>

#include <memory>

class Program;
class TForm1;

// The program started as a user starts it, on a database of its own: a fresh SQLite
// file in a temporary folder, or a fresh database with the tables on the test
// PostgreSQL server. The alias "_vendira" is pointed at it through the alias file.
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
    // A column of the first row a query finds, as text; empty when it finds none.
    QString value(const QString& statement, const QString& column);

private:
    testdb::AliasDirectory m_aliases;
    QString m_postgresDatabase;
    std::unique_ptr<Program> m_program;
};
