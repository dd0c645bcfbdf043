#include "app/tform1.h"
#include "app/ufo.h"

namespace {

// A book may name an author or publisher that has no row: one stored without a
// second author, or one whose author was deleted. Its name is then empty, and the
// list goes on.
QString lookUpName(db::Query& query, const QString& statement, const QString& parameter, const QString& id,
                   const QString& column)
{
    query.clear();
    query.add(statement);
    query.bindText(parameter, id);
    query.open();
    // Right after an open, the end mark means the statement found no row.
    const QString name = query.eof() ? QString() : query.fieldText(column);
    query.close();
    return name;
}

} // namespace

namespace Ufo {

QString szerzonev(const QString& szerzoazon)
{
    return lookUpName(Form1->altalanosq2, QStringLiteral("Select nev from tszerzo where szerzoazon=:szerzoazon"),
                      QStringLiteral("szerzoazon"), szerzoazon, QStringLiteral("nev"));
}

QString kiadonev(const QString& kiadoazon)
{
    return lookUpName(Form1->altalanosq2, QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadoazon"),
                      QStringLiteral("kiadoazon"), kiadoazon, QStringLiteral("kiadnev"));
}

} // namespace Ufo
