#pragma once

#include <QStringList>

namespace bookimport {

struct Catalogue;
struct ImportPlan;
struct StoreResult;

// What an import would do, line by line, the same in the window and in the tool: how
// the file was read, how many books go in, the authors and publishers that would be
// new, the rows that are further copies of a title of the file, the rows skipped as
// the register's titles or going to them as new copies, every author cell split in
// two and every uncertain year with how it was read, the columns ignored, and every
// row left out with its line, column and reason.
QStringList previewLines(const Catalogue& catalogue, const ImportPlan& plan);

// "123 könyv (135 példány) betöltve, 4 új szerzővel és 2 új kiadóval.", and what
// else became of the rows where the register had their titles.
QString storedSummary(const StoreResult& result);

} // namespace bookimport
