#include "app/recordchange.h"

#include "app/loadedrecord.h"
#include "db/query.h"
#include "ui/dialogs.h"

void tellRecordGone()
{
    ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
}

bool executeOnRecord(db::Query& query)
{
    if (query.execute() > 0)
        return true;
    tellRecordGone();
    return false;
}

void saveRecord(db::Query& query, bool isNew, LoadedRecord& editor)
{
    if (isNew) {
        query.execute();
        // The editor now holds the new row's texts beside the id of the one it loaded.
        editor.forget();
        return;
    }
    if (!executeOnRecord(query))
        editor.forget();
}

bool deleteRecord(db::Query& query, LoadedRecord& editor)
{
    if (!ui::askQuestion(QStringLiteral("Biztos hogy törli a bejegyzést?")))
        return false;
    executeOnRecord(query);
    editor.forget();
    return true;
}
