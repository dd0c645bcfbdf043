#pragma once

#include <QList>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class QSqlDatabase;

namespace bookimport {

struct Catalogue;
struct CatalogueBook;

// Takes out of the catalogue's books every row whose inventory numbers the register
// gives a copy already, into its problems, with the row's line: shown in the preview,
// never stored. A register that keeps no copies is left to the store to refuse.
void refuseTakenNumbers(Catalogue& catalogue, QSqlDatabase& connection);

// Stores the copies of the books just stored (ids in the books' order), inside the
// caller's transaction: a row's numbers where it gives them, the others one above the
// highest number ever given or given in the file, the register's counter moved past
// them all. A number taken meanwhile fails, naming its line, and so does a file whose
// copies' columns a register that keeps no copies cannot take; such a register gets
// no copies of a file that names none. Gives how many copies were stored.
qsizetype storeCopies(QSqlDatabase& connection, const QList<CatalogueBook>& books,
                      const std::vector<std::int32_t>& bookIds, bool fileNamesCopies);

} // namespace bookimport
