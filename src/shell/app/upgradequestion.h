#pragma once

#include "db/upgradeapproval.h"

// A shared register older than the program, reached by its owner: the librarian is
// asked, naming the steps, and the register is backed up before it changes.
class UpgradeQuestion final : public db::UpgradeApprover {
public:
    bool approve(const db::PendingUpgrade& upgrade, QSqlDatabase& connection) override;
};
