#include "recordeditor/recordchange.h"

#include "db/query.h"
#include "ui/dialogs.h"

namespace records {

namespace {

// What a record holds, as one line for a question: its non-empty values, each with
// its line breaks and runs of blanks made one blank.
QString oneLine(const QStringList& values)
{
    QStringList shown;
    for (const QString& value : values) {
        const QString plain = value.simplified();
        if (!plain.isEmpty())
            shown.append(plain);
    }
    return shown.join(QStringLiteral("; "));
}

} // namespace

void tellRecordGone()
{
    ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
}

bool askOverwrite(const QStringList& valuesNow)
{
    return ui::askQuestion(
        QStringLiteral("A bejegyzést közben más módosította: %1. Felülírja?").arg(oneLine(valuesNow)));
}

bool executeOnRecord(db::Query& query)
{
    if (query.execute() > 0)
        return true;
    tellRecordGone();
    return false;
}

bool deleteRecord(db::Query& query, const Statement& statement, const QString& idColumn, std::int32_t id,
                  const QString& question)
{
    if (!ui::askQuestion(question))
        return false;
    setStatement(query, statement);
    query.bindInteger(idColumn, id);
    executeOnRecord(query);
    return true;
}

} // namespace records
