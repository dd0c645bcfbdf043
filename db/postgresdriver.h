/*
 * Connects to a PostgreSQL server: the constructor reads the alias's settings into the private
 * fields once, and configure copies them to the connection before it opens.
 */
#pragma once

#include "db/driver.h"

namespace db {

// A PostgreSQL server. The tables are the administrator's to create.
class PostgresDriver final : public Driver {
public:
    // Throws Failure when a port is given that is not a number from 1 to 65535: "0" or "70000"
    // fails here, before any connect.
    explicit PostgresDriver(const Alias& alias);

    QString qtDriverName() const override;
    void configure(QSqlDatabase& connection, const QString& userName) const override;
    QString connectFailure(const QSqlError& error) const override;
    QString registerGone() const override;
    QString restoredElsewhere() const override;
    void prepare(QSqlDatabase& connection) const override;
    ReadRights readRights(QSqlDatabase& connection) const override;
    bool reconnectsAfterFailure() const override;
    std::unique_ptr<DirectResult> runDirectly(QSqlDatabase& connection, const QString& statement,
                                              const std::vector<QVariant>& values) const override;
    bool answers(QSqlDatabase& connection) const override;
    QString engineStatement(const QString& statement) const override;
    void beginWriting(QSqlDatabase& connection) const override;
    QString rowsLock(const QString& idColumn, const QString& idsSelect) const override;
    QString schemaResource() const override;

private:
    QString m_host;
    // Stays -1 when the alias gives no port, which leaves the choice to libpq.
    int m_port = -1;
    QString m_database;
    // When empty, configure signs in with the userName passed to it.
    QString m_user;
    QString m_password;
};

} // namespace db
