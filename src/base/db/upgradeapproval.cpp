/*
 * Keeps one process-wide approver pointer, which each scope replaces and later puts back; nested
 * scopes must therefore end in reverse order.
 */
#include "db/upgradeapproval.h"

namespace db {

namespace {

UpgradeApprover*& installed()
{
    static UpgradeApprover* approver = nullptr;
    return approver;
}

} // namespace

UpgradeApproverScope::UpgradeApproverScope(UpgradeApprover& approver)
    : m_previous(installed())
{
    installed() = &approver;
}

UpgradeApproverScope::~UpgradeApproverScope()
{
    installed() = m_previous;
}

UpgradeApprover* currentUpgradeApprover()
{
    return installed();
}

} // namespace db
