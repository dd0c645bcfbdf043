#include "app/recordchange.h"

#include "db/query.h"
#include "ui/dialogs.h"

bool executeOnRecord(db::Query& query)
{
    if (query.execute() > 0)
        return true;
    ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
    return false;
}
