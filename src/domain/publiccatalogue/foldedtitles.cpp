#include "publiccatalogue/foldedtitles.h"

#include "db/query.h"
#include "publiccatalogue/searchfolding.h"
#include "publiccatalogue/searchpatterns.h"

namespace publiccatalogue {

namespace {

// The search index's columns that hold the texts: fixed by the step that made the
// index, never asked of the register.
QStringList indexColumnsHolding(TitleTexts texts)
{
    switch (texts) {
    case TitleTexts::Titles:
        return {QStringLiteral("cim")};
    case TitleTexts::AuthorsOrTitles:
        return {QStringLiteral("cim"), QStringLiteral("szerzo")};
    case TitleTexts::Description:
        return {QStringLiteral("egyeb")};
    case TitleTexts::Subjects:
        return {QStringLiteral("targyszo")};
    }
    return {};
}

// One phrase of the full-text query, limited to the columns.
QString matchPhrase(const QStringList& columns, const QString& text)
{
    return QStringLiteral("{%1} : ").arg(columns.join(u' ')) + phrase(text);
}

// Each phrase in any of the columns; the markers are numbered, never made of what was
// typed. On SQLite the indexed phrases are one full-text query.
void addCondition(db::Query& query, bool sqlite, const QStringList& columns, const QStringList& phrases)
{
    QStringList parts;
    QStringList matched;
    for (int index = 0; index < phrases.size(); ++index) {
        if (sqlite && indexed(phrases[index])) {
            matched.append(matchPhrase(columns, phrases[index]));
            continue;
        }
        parts.append(wordInColumns(QStringLiteral("tkatalogus_szoveg"), columns, index + 1, sqlite));
    }
    if (!matched.isEmpty())
        parts.prepend(QStringLiteral("tkatalogus_szoveg match :kifejezes"));
    // PostgreSQL's titles are a view in the register's order, into which no join is
    // taken: the titles found are handed to it as one array, looked up by its key.
    const QString found = sqlite
        ? QStringLiteral("konyvazon in (select rowid from tkatalogus_szoveg where %1)")
        : QStringLiteral("konyvazon = any (array(select konyv from tkatalogus_szoveg where %1))");
    query.add(QStringLiteral("Select * from tkonyvek where %1 order by konyvazon")
                  .arg(found.arg(parts.join(QStringLiteral(" and ")))));
    if (!matched.isEmpty())
        query.bindText(QStringLiteral("kifejezes"), matched.join(QStringLiteral(" AND ")));
    for (int index = 0; index < phrases.size(); ++index) {
        if (!sqlite)
            query.bindText(QStringLiteral("szo%1").arg(index + 1), anywhere(phrases[index]));
        else if (!indexed(phrases[index]))
            query.bindText(QStringLiteral("szo%1").arg(index + 1), phrases[index]);
    }
}

} // namespace

void prepareFoldedTitles(db::Database& database, db::Query& query, TitleTexts texts, const QStringList& phrases)
{
    QStringList plain;
    for (const QString& phrase : phrases)
        plain.append(folded(phrase));
    query.clear();
    addCondition(query, onSqlite(database), indexColumnsHolding(texts), plain);
}

} // namespace publiccatalogue
