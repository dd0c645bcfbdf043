#pragma once

#include <QString>

class QSqlDatabase;

namespace db {

// A shared register older than the program, reached by the login that owns it: the
// steps that would bring it up to date.
struct PendingUpgrade {
    int registerVersion = 0;
    int programVersion = 0;
    QString steps; // "006-peldany, 007-allomany"
};

// Who decides, at a connect, whether a shared register is brought up to date: the
// window layer asks the librarian and backs the register up first. The data engine
// itself asks no one.
class UpgradeApprover {
public:
    virtual ~UpgradeApprover() = default;
    // True once the librarian agreed and the register, as it stands, is backed up;
    // false where the librarian declined. Fails with a sentence where the backup
    // could not be written.
    virtual bool approve(const PendingUpgrade& upgrade, QSqlDatabase& connection) = 0;
};

// Installs an approver for the object's lifetime; the previous one comes back after.
class UpgradeApproverScope {
public:
    explicit UpgradeApproverScope(UpgradeApprover& approver);
    ~UpgradeApproverScope();
    UpgradeApproverScope(const UpgradeApproverScope&) = delete;
    UpgradeApproverScope& operator=(const UpgradeApproverScope&) = delete;

private:
    UpgradeApprover* m_previous;
};

// The approver installed now; nullptr where none is, and then no register is changed
// at a connect.
UpgradeApprover* currentUpgradeApprover();

} // namespace db
