/*
 * Writes copies into the register and keeps its counter of inventory numbers ahead of them. The
 * constructor fixes the first number to give out, add numbers and queues each copy, and finish
 * writes what is still queued and moves the counter on. Finish therefore has to come last, after
 * every add, or the counter stays behind the numbers given.
 */
#include "import/copiesstore.h"

#include "core/failure.h"
#include "db/engineerror.h"
#include "import/catalogue.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace bookimport {

namespace {

// Binds the values to the statement's "?" marks by position and gives back the query already
// executed; a failed prepare or execution leaves as a Failure.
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
    // With the counter at 120 and the highest copy 135 it becomes 135; at 140 it stays, but its
    // row is still updated.
    const QSqlQuery update = run(connection,
                                 QStringLiteral("update tpeldany_szamlalo set utolso=case "
                                                "when utolso>=(select coalesce(max(leltariszam),0) from tpeldany) "
                                                "then utolso else (select max(leltariszam) from tpeldany) end"));
    // No row updated means the counter has none yet; it starts from the highest copy number, or 0
    // without copies.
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

// The sum is made in 64 bits, so that a highest number at the 32-bit limit does not overflow here;
// add then refuses the number.
CopiesStore::CopiesStore(QSqlDatabase& connection, std::int32_t highestInFile)
    : m_connection(connection)
    , m_highestInFile(highestInFile)
    , m_next(std::int64_t(std::max(highestNumberGiven(connection), highestInFile)) + 1)
    , m_copies(connection, QStringLiteral("tpeldany"),
               {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                QStringLiteral("beszerzes"), QStringLiteral("forras"), QStringLiteral("ar"),
                QStringLiteral("megjegyzes")},
               rowsPerInsert)
{
}

void CopiesStore::add(const CatalogueBook& row, std::int32_t book, bool registerTitle)
{
    for (int copy = 0; copy < row.copies; ++copy) {
        std::int64_t number = 0;
        // A first number of 50 with three copies gives 50, 51 and 52 and leaves m_next alone.
        if (row.firstNumber)
            number = std::int64_t(*row.firstNumber) + copy;
        else
            number = m_next++;
        if (number > std::numeric_limits<std::int32_t>::max())
            throw Failure(QStringLiteral("elfogytak a kiadható leltári számok"));
        // A missing day or price is stored as a typed null, but a null note as empty text, since
        // Qt would bind a null QString as NULL.
        m_copies.add({book, int(number), row.shelfMark,
                      row.accession.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(row.accession),
                      row.source, row.price ? QVariant(*row.price) : QVariant(QMetaType(QMetaType::Int)),
                      row.note.isNull() ? QStringLiteral("") : row.note});
        ++(registerTitle ? m_stored.ofRegisterTitles : m_stored.ofNewTitles);
    }
}

StoredCopies CopiesStore::finish()
{
    m_copies.flush();
    const std::int64_t highest = std::max<std::int64_t>(m_next - 1, m_highestInFile);
    // The condition lets the counter only rise.
    run(m_connection, QStringLiteral("update tpeldany_szamlalo set utolso=? where utolso<?"),
        {int(highest), int(highest)});
    return m_stored;
}

} // namespace bookimport
