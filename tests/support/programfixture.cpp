#include "programfixture.h"

#include "app/startup.h"
#include "app/tform1.h"
#include "db/query.h"

#include <QTest>
#include <QUuid>

ProgramFixture::ProgramFixture(testdb::Engine engine)
{
    if (engine == testdb::Engine::Sqlite) {
        m_aliases.writeAliases(testdb::sqliteAliases(m_aliases.path(QStringLiteral("vendira.sqlite"))));
    } else {
        if (testdb::postgresHost().isEmpty())
            qFatal("no test PostgreSQL server: VENDIRA_TEST_PG_HOST is not set");
        m_postgresDatabase = QStringLiteral("vendira_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        testdb::createPostgresDatabase(m_postgresDatabase);
        m_aliases.writeAliases(testdb::postgresAliases(m_postgresDatabase));
    }
    m_program = std::make_unique<Program>();
}

ProgramFixture::~ProgramFixture()
{
    m_program.reset();
    if (!m_postgresDatabase.isEmpty())
        testdb::dropPostgresDatabase(m_postgresDatabase);
}

void ProgramFixture::start()
{
    m_program->showMainWindow();
    if (!QTest::qWaitForWindowActive(&form1()))
        qFatal("the main window did not get the focus");
}

TForm1& ProgramFixture::form1() const
{
    return m_program->mainWindow();
}

void ProgramFixture::run(const QString& statement)
{
    db::Query query(QStringLiteral("fixture"));
    query.add(statement);
    query.execute();
}

QString ProgramFixture::value(const QString& statement, const QString& column)
{
    db::Query query(QStringLiteral("fixture"));
    query.add(statement);
    query.open();
    return query.eof() ? QString() : query.fieldText(column);
}
