/*
 * Gives each benchmark run an empty register and rewrites the alias file to lead to it. valid must
 * hold before makeEmpty, which reads the host and port by index.
 */
#include "emptyregisters.h"

#include "benchsupport.h"

#include <utility>

namespace bench {

EmptyRegisters::EmptyRegisters(QStringList arguments, QString postgresDatabase)
    : m_arguments(std::move(arguments))
    , m_postgresDatabase(std::move(postgresDatabase))
{
}

bool EmptyRegisters::valid() const
{
    return (m_arguments.value(0) == u"sqlite" && m_arguments.size() == 1)
        || (m_arguments.value(0) == u"postgresql" && m_arguments.size() == 3);
}

void EmptyRegisters::makeEmpty()
{
    if (engine() == u"sqlite") {
        // The counter gives each run a new file name, so no earlier run's rows are met.
        const QString file = m_scratch.filePath(QStringLiteral("run%1.sqlite").arg(++m_runs));
        writeAliases(QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(file));
        return;
    }
    const QString host = m_arguments[1];
    const int port = m_arguments[2].toInt();
    // Connected to another database, because PostgreSQL cannot drop the one in use. The tables
    // then need a second connection, to the new database.
    administer(host, port, QStringLiteral("vendira"),
               {QStringLiteral("drop database if exists %1 with (force)").arg(m_postgresDatabase),
                QStringLiteral("create database %1").arg(m_postgresDatabase)});
    administer(host, port, m_postgresDatabase, {}, Schema::Make);
    writeAliases(QStringLiteral("[_vendira]\ndriver=postgresql\nhost=%1\nport=%2\ndatabase=%3\n")
                     .arg(host)
                     .arg(port)
                     .arg(m_postgresDatabase));
}

void EmptyRegisters::writeAliases(const QString& content)
{
    bench::writeAliases(m_scratch.filePath(QStringLiteral("aliases.ini")), content);
}

} // namespace bench
