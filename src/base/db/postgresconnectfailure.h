#pragma once

#include <QString>

namespace db {

// What a failed connect to a PostgreSQL server means to the librarian, in one
// Hungarian sentence: what happened and what to do. Read from libpq's message, since
// libpq keeps no SQLSTATE of a failed connect; a message it does not recognise (one
// translated, say) gets a sentence that sends the librarian to the administrator.
// aliasGivesPassword: the password came from the alias file.
QString postgresConnectSentence(const QString& engineText, bool aliasGivesPassword);

} // namespace db
