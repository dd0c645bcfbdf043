/*
 * Starts a database transaction on construction and rolls it back on destruction unless commit()
 * has succeeded.
 */
#include "db/transaction.h"

#include "core/failure.h"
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

Transaction::~Transaction()
{
    if (!m_committed)
        m_connection.rollback();
}

void Transaction::commit()
{
    if (!m_connection.commit())
        throw Failure(engineMessage(m_connection.lastError()));
    // Set after the engine has accepted the commit, so a failed one still rolls back in the
    // destructor.
    m_committed = true;
}

} // namespace db
