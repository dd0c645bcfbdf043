/*
 * Begins a transaction in the constructor and ends it by commit() or, failing that, by the
 * destructor's rollback. The connection is held by reference, so it must outlive the object.
 */
#include "db/transaction.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/driver.h"
#include "db/engineerror.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace db {

Transaction::Transaction(QSqlDatabase& connection)
    : m_connection(connection)
{
    if (!m_connection.transaction())
        throw Failure(engineMessage(m_connection.lastError()));
}

Transaction::Transaction(Database& database)
    : m_connection(database.connection())
{
    database.driver().beginWriting(m_connection);
}

Transaction::~Transaction()
{
    // A connection given up after a failed statement took its transaction with it.
    if (!m_committed && m_connection.isOpen())
        m_connection.rollback();
}

void Transaction::commit()
{
    if (!m_connection.commit())
        throw Failure(engineMessage(m_connection.lastError()));
    // Set only once the engine took the commit, so a failed commit is still rolled back by the
    // destructor.
    m_committed = true;
}

} // namespace db
