/*
 * Reads a whole author or publisher table into a hash from trimmed name to id, and throws an
 * engine's error as a Failure.
 */
#include "import/registernames.h"

#include "core/failure.h"
#include "db/engineerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace bookimport {

const NameTable authorTable{"tszerzo", "szerzoazon", "nev"};
const NameTable publisherTable{"kiado", "kiadazon", "kiadnev"};

QHash<QString, std::int32_t> readNames(QSqlDatabase& connection, const NameTable& names)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    const QString select =
        QStringLiteral("select %1, %2 from %3 order by %1")
            .arg(QLatin1String(names.idColumn), QLatin1String(names.nameColumn), QLatin1String(names.table));
    if (!query.exec(select))
        throw Failure(db::engineMessage(query.lastError()));
    QHash<QString, std::int32_t> ids;
    while (query.next()) {
        const QString name = query.value(1).toString().trimmed();
        // Ids come rising, so of "Osiris" at 3 and "Osiris " at 8 the hash keeps 3; insert alone
        // would put 8 over it.
        if (!ids.contains(name))
            ids.insert(name, query.value(0).toInt());
    }
    if (query.lastError().isValid())
        throw Failure(db::engineMessage(query.lastError()));
    return ids;
}

} // namespace bookimport
