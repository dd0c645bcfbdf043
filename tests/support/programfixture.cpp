/*
 * Points the alias at an empty database and builds the program on it; the main window shows only
 * with start(). Statements and selects go to the register through the testdb functions. On SQLite
 * a view can take a table's place to spoil one id, until mendReading() gives the name back.
 */
#include "programfixture.h"

#include "registerqueries.h"

#include "app/startup.h"
#include "mainwindow/tform1.h"
#include "ui/fonts.h"

#include <QTest>

ProgramFixture::ProgramFixture(testdb::Engine engine)
{
    // The windows are measured in the fonts the program itself sets up.
    ui::installFonts();
    if (engine == testdb::Engine::Sqlite) {
        m_aliases.writeAliases(testdb::sqliteAliases(m_aliases.path(QStringLiteral("vendira.sqlite"))));
    } else {
        if (testdb::postgresHost().isEmpty())
            qFatal("no test PostgreSQL server: VENDIRA_TEST_PG_HOST is not set");
        m_aliases.writeAliases(testdb::postgresAliases(testdb::emptyPostgresDatabase()));
    }
    // The alias file is written by now, so it is in place whatever the program reads while it is
    // made.
    m_program = std::make_unique<Program>();
}

ProgramFixture::~ProgramFixture()
{
    // The program ends while the alias directory still exists.
    m_program.reset();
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
    testdb::runOnRegister({statement});
}

QStringList ProgramFixture::rows(const QString& select, const QStringList& columns)
{
    return testdb::registerRows({select}, columns, {}, QStringLiteral("<null>"));
}

void ProgramFixture::spoilId(const QString& table, const QString& idColumn, int id)
{
    const QString kept = table + QStringLiteral("_kept");
    run(QStringLiteral("alter table %1 rename to %2").arg(table, kept));
    QStringList columns = rows(QStringLiteral("pragma table_info(%1)").arg(kept), {QStringLiteral("name")});
    for (QString& column : columns) {
        // With "id" and 3 the entry becomes "case when id = 3 then 'x' else id end as id"; it
        // keeps the column's name and place, and the other columns pass unchanged.
        if (column == idColumn)
            column = QStringLiteral("case when %1 = %2 then 'x' else %1 end as %1").arg(idColumn).arg(id);
    }
    run(QStringLiteral("create view %1 as select %2 from %3").arg(table, columns.join(u','), kept));
}

void ProgramFixture::mendReading(const QString& table)
{
    // The view goes first, since it holds the name the table gets back.
    run(QStringLiteral("drop view %1").arg(table));
    run(QStringLiteral("alter table %1_kept rename to %1").arg(table));
}
