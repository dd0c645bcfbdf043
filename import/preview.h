#pragma once

#include <QStringList>

namespace bookimport {

struct Catalogue;
struct NewNames;

// What an import would do, line by line, the same in the window and in the tool: how
// the file was read, how many books go in, the authors and publishers that would be
// new, the columns ignored, and every row left out with its line, column and reason.
QStringList previewLines(const Catalogue& catalogue, const NewNames& names);

// "123 könyv betöltve (130 példány), 4 új szerzővel és 2 új kiadóval."
QString storedSummary(qsizetype books, qsizetype copies, qsizetype newAuthors, qsizetype newPublishers);

} // namespace bookimport
