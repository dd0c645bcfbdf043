#pragma once

class QSqlDatabase;

namespace db {

// Gives a SQLite connection the text functions PostgreSQL has, working as they do
// there, so that one statement searches alike on both engines:
//   lower(text)        every letter in lower case, the accented ones too ("ŐSZ" → "ősz")
//                      where SQLite's own folds only A to Z;
//   strpos(text, part) greater than 0 when the part occurs in the text; NULL for NULL.
// Fails with the engine's message when the connection does not take them.
void addTextFunctions(QSqlDatabase& connection);

} // namespace db
