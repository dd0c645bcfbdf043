/*
 * Asks before a register is upgraded, and answers yes only after the backup call has returned.
 */
#include "app/upgradequestion.h"

#include "backup/registerbackup.h"
#include "ui/dialogs.h"

#include <QDateTime>

bool UpgradeQuestion::approve(const db::PendingUpgrade& upgrade, QSqlDatabase& connection)
{
    if (!ui::askQuestion(QStringLiteral("A nyilvántartás a program egy régebbi változatával készült (%1. változat; ez "
                                        "a program a %2. változatot használja). Átalakítja most? Előbb mentés "
                                        "készül róla, aztán ezek a lépések futnak le: %3.")
                             .arg(upgrade.registerVersion)
                             .arg(upgrade.programVersion)
                             .arg(upgrade.steps)))
        return false;
    // Reached only on a yes and before true is returned, so the backup is taken ahead of the
    // upgrade steps.
    backup::saveBeforeUpgrade(connection, QDateTime::currentDateTime(), {});
    return true;
}
