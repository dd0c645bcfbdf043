#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// An empty register for each run of a benchmark, and the alias "_vendira" leading to
// it: a new SQLite file, or on PostgreSQL the database of the given name made again.
// The arguments are "sqlite", or "postgresql HOST PORT".
class EmptyRegisters {
public:
    EmptyRegisters(QStringList arguments, QString postgresDatabase);

    bool valid() const;
    QString engine() const { return m_arguments.value(0); }

    void makeEmpty();

private:
    void writeAliases(const QString& content);

    QStringList m_arguments;
    QString m_postgresDatabase;
    QTemporaryDir m_scratch;
    int m_runs = 0;
};

} // namespace bench
