#pragma once

#include "db/driver.h"

namespace db {

// An SQLite file; a file without tables is made a register, and an older one brought
// up to date, at the connect. An alias with "readonly=yes" opens the file for reading
// alone: nothing is made or changed in it, and a register of another version is
// refused.
class SqliteDriver final : public Driver {
public:
    explicit SqliteDriver(const Alias& alias);

    QString qtDriverName() const override;
    void configure(QSqlDatabase& connection, const QString& userName) const override;
    QString connectFailure(const QSqlError& error) const override;
    QString registerGone() const override;
    QString restoredElsewhere() const override;
    void prepare(QSqlDatabase& connection) const override;
    ReadRights readRights(QSqlDatabase& connection) const override;
    QString signedIn(QSqlDatabase& connection) const override;
    bool reconnectsAfterFailure() const override;
    std::unique_ptr<DirectResult> runDirectly(QSqlDatabase& connection, const QString& statement,
                                              const std::vector<QVariant>& values) const override;
    bool answers(QSqlDatabase& connection) const override;
    QString engineStatement(const QString& statement) const override;
    void beginWriting(QSqlDatabase& connection) const override;
    QString rowsLock(const QString& idColumn, const QString& idsSelect) const override;
    QString schemaFolder() const override;
    int migrate(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told) const override;

private:
    QString m_file;
    bool m_readOnly = false;
};

} // namespace db
