#include "import/copiesstore.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "import/catalogue.h"
#include "import/rowsinsert.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace bookimport {

namespace {

QSqlQuery run(QSqlDatabase& connection, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(connection);
    if (!query.prepare(statement))
        throw Failure(db::engineMessage(query.lastError()));
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values.at(index));
    if (!query.exec())
        throw Failure(db::engineMessage(query.lastError()));
    return query;
}

// The highest number ever given, brought up to any copy's number; the update takes the
// counter's row, so that the copies window of another librarian waits for the import.
std::int32_t highestNumberGiven(QSqlDatabase& connection)
{
    const QSqlQuery update = run(connection,
                                 QStringLiteral("update tpeldany_szamlalo set utolso=case "
                                                "when utolso>=(select coalesce(max(leltariszam),0) from tpeldany) "
                                                "then utolso else (select max(leltariszam) from tpeldany) end"));
    if (update.numRowsAffected() == 0)
        run(connection,
            QStringLiteral("insert into tpeldany_szamlalo (utolso) "
                           "select coalesce(max(leltariszam),0) from tpeldany"));
    QSqlQuery query = run(connection, QStringLiteral("select utolso from tpeldany_szamlalo"));
    if (!query.next())
        throw Failure(db::engineMessage(query.lastError()));
    return query.value(0).toInt();
}

} // namespace

StoredCopies storeCopies(QSqlDatabase& connection, const std::vector<CopyRow>& rows, std::int32_t highestInFile)
{
    std::int64_t next = std::int64_t(std::max(highestNumberGiven(connection), highestInFile)) + 1;
    RowsInsert copies(connection, QStringLiteral("tpeldany"),
                      {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                       QStringLiteral("beszerzes"), QStringLiteral("forras"), QStringLiteral("ar"),
                       QStringLiteral("megjegyzes")},
                      rowsPerInsert);
    StoredCopies stored;
    for (const CopyRow& row : rows) {
        const CatalogueBook& book = *row.row;
        for (int copy = 0; copy < book.copies; ++copy) {
            std::int64_t number = 0;
            if (book.firstNumber)
                number = std::int64_t(*book.firstNumber) + copy;
            else
                number = next++;
            if (number > std::numeric_limits<std::int32_t>::max())
                throw Failure(QStringLiteral("elfogytak a kiadható leltári számok"));
            copies.add({row.book, int(number), book.shelfMark,
                        book.accession.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(book.accession),
                        book.source, book.price ? QVariant(*book.price) : QVariant(QMetaType(QMetaType::Int)),
                        book.note.isNull() ? QStringLiteral("") : book.note});
            ++(row.registerTitle ? stored.ofRegisterTitles : stored.ofNewTitles);
        }
    }
    copies.flush();
    const std::int64_t highest = std::max<std::int64_t>(next - 1, highestInFile);
    run(connection, QStringLiteral("update tpeldany_szamlalo set utolso=? where utolso<?"),
        {int(highest), int(highest)});
    return stored;
}

} // namespace bookimport
