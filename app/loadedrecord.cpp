/*
 * Couples the refusal with its notice, so callers simply stop on false.
 */
#include "app/loadedrecord.h"

#include "ui/dialogs.h"

bool LoadedRecord::require() const
{
    if (!m_shown)
        ui::showNotice(QStringLiteral("Nincs betöltött bejegyzés!"));
    return m_shown;
}
