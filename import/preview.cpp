/*
 * Builds the Hungarian texts shown before and after an import. previewLines() begins with how the
 * file was read and how many books it gives, then adds its sections through addList(), while
 * storedSummary() puts the final counts into one sentence.
 */
#include "import/preview.h"

#include "import/catalogue.h"
#include "import/csvrecords.h"
#include "import/registernames.h"

namespace bookimport {

namespace {

const QString indent = QStringLiteral("    ");

// Three entries give the title with "(3):" and three indented lines; an empty list gives nothing,
// not even the title.
void addList(QStringList& lines, const QString& title, const QStringList& entries)
{
    if (entries.isEmpty())
        return;
    lines.append(QStringLiteral("%1 (%2):").arg(title).arg(entries.size()));
    for (const QString& entry : entries)
        lines.append(indent + entry);
}

} // namespace

QStringList previewLines(const Catalogue& catalogue, const NewNames& names)
{
    QStringList lines;
    lines.append(QStringLiteral("Kódolás: %1, elválasztó: %2.")
                     .arg(encodingName(catalogue.encoding), separatorName(catalogue.separator)));
    lines.append(QStringLiteral("Betölthető könyvek: %1.").arg(catalogue.books.size()));
    addList(lines, QStringLiteral("Új szerzők"), names.authors);
    addList(lines, QStringLiteral("Új kiadók"), names.publishers);
    addList(lines, QStringLiteral("Ismeretlen oszlopok, kihagyva"), catalogue.unknownColumns);
    QStringList problems;
    problems.reserve(catalogue.problems.size());
    // Column and reason go in through one arg() call, because a reason can quote a cell, and a
    // "%3" in it would be filled by a further call.
    for (const RowProblem& problem : catalogue.problems)
        problems.append(QStringLiteral("%1. sor, %2: %3").arg(problem.line).arg(problem.column, problem.reason));
    addList(lines, QStringLiteral("Hibás sorok, nem töltődnek be"), problems);
    return lines;
}

QString storedSummary(qsizetype books, qsizetype copies, qsizetype newAuthors, qsizetype newPublishers)
{
    return QStringLiteral("%1 könyv betöltve (%2 példány), %3 új szerzővel és %4 új kiadóval.")
        .arg(books)
        .arg(copies)
        .arg(newAuthors)
        .arg(newPublishers);
}

} // namespace bookimport
