/*
 * Turns an import's plan into the lines shown before storing, and a store's result into the
 * closing sentence. previewLines sets the order of the sections; RowLists first sorts the plan's
 * listed rows into them in one pass, and addList prints each with its heading and size. Nothing is
 * worked out anew here: fates, counts, new names and problems are taken from the plan as they
 * stand.
 */
#include "import/preview.h"

#include "import/catalogue.h"
#include "import/csvrecords.h"
#include "import/importplan.h"
#include "import/storing.h"

namespace bookimport {

namespace {

using Fate = RowFate;

const QString indent = QStringLiteral("    ");

// An empty list leaves no trace, not even its heading, so callers pass every section without
// asking. Two entries under "Új szerzők" give "Új szerzők (2):" and two indented lines.
void addList(QStringList& lines, const QString& title, const QStringList& entries)
{
    if (entries.isEmpty())
        return;
    lines.append(QStringLiteral("%1 (%2):").arg(title).arg(entries.size()));
    for (const QString& entry : entries)
        lines.append(indent + entry);
}

// Each list keeps the order of the plan's rows. A row can be in several: its fate picks one at
// most, and a split author cell and an uncertain year add it to theirs as well.
class RowLists {
public:
    explicit RowLists(const ImportPlan& plan)
    {
        for (const ListedRow& row : plan.listed) {
            const QString entry = QStringLiteral("%1. sor: %2").arg(row.line).arg(row.title);
            switch (row.fate) {
            // These two have no list by fate: new titles are only counted, and refused rows are
            // told through the plan's problems. The break leaves just the switch, so their authors
            // and years are still looked at below.
            case Fate::NewTitle:
            case Fate::Refused:
                break;
            case Fate::CopyOfFileTitle:
                // The number is put into the suffix before the suffix joins the entry, so a "%1"
                // within a book's title is left as it is.
                repeated.append(entry + QStringLiteral(" (a(z) %1. sor könyve)").arg(row.titleLine));
                break;
            case Fate::CopyOfRegisterTitle:
                newCopies.append(entry);
                break;
            case Fate::AlreadyThere:
                skipped.append(entry);
                break;
            case Fate::NumbersAlreadyThere:
                skipped.append(entry + QStringLiteral(" (a leltári számú példányaival együtt)"));
                break;
            }
            // The three names go in with one call, which replaces in a single pass: a "%3" inside
            // the cell's text is not taken for a place to fill.
            if (!row.authorCell.isEmpty())
                authorSplits.append(QStringLiteral("%1. sor: „%2” → „%3” és „%4”")
                                        .arg(row.line)
                                        .arg(row.authorCell, row.author, row.secondAuthor));
            if (!row.yearAsWritten.isEmpty())
                years.append(
                    QStringLiteral("%1. sor: „%2” → %3")
                        .arg(row.line)
                        .arg(row.yearAsWritten, row.year ? QString::number(*row.year) : QStringLiteral("nincs év")));
        }
    }

    QStringList repeated;
    QStringList newCopies;
    QStringList skipped;
    QStringList authorSplits;
    QStringList years;
};

QStringList similarLines(const ImportPlan& plan)
{
    QStringList lines;
    for (const SimilarName& similar : plan.similar) {
        const bool author = similar.kind == SimilarName::Kind::Author;
        // Joins are kept apart by kind, so a name joined as an author says nothing of a publisher
        // of the same name.
        const bool joined = (author ? plan.joins.authors : plan.joins.publishers).contains(similar.name);
        lines.append(QStringLiteral("%1: „%2” ≈ „%3”%4")
                         .arg(author ? QStringLiteral("szerző") : QStringLiteral("kiadó"), similar.name,
                              similar.existing, joined ? QStringLiteral(", a meglévőként töltődik be") : QString()));
    }
    return lines;
}

} // namespace

QStringList previewLines(const Catalogue& catalogue, const ImportPlan& plan)
{
    QStringList lines;
    lines.append(QStringLiteral("Kódolás: %1, elválasztó: %2.")
                     .arg(encodingName(catalogue.encoding), separatorName(catalogue.separator)));
    // Counts new titles only: of ten rows with seven new titles, two copies and one refused, it
    // says 7.
    lines.append(QStringLiteral("Betölthető könyvek: %1.").arg(plan.count(Fate::NewTitle)));
    addList(lines, QStringLiteral("Új szerzők"), plan.names.authors);
    addList(lines, QStringLiteral("Új kiadók"), plan.names.publishers);
    addList(lines, QStringLiteral("Hasonló név a nyilvántartásban"), similarLines(plan));
    const RowLists rows(plan);
    addList(lines, QStringLiteral("Ismétlődő sorok, egy könyv további példányai"), rows.repeated);
    addList(lines, QStringLiteral("Már a nyilvántartásban, kihagyva"), rows.skipped);
    addList(lines, QStringLiteral("Már a nyilvántartásban, új példányként betöltve"), rows.newCopies);
    addList(lines, QStringLiteral("Két szerző egy cellában, szétválasztva"), rows.authorSplits);
    addList(lines, QStringLiteral("Bizonytalan kiadási évek"), rows.years);
    addList(lines, QStringLiteral("Ismeretlen oszlopok, kihagyva"), catalogue.unknownColumns);
    QStringList problems;
    problems.reserve(plan.problems.size());
    for (const RowProblem& problem : plan.problems)
        problems.append(QStringLiteral("%1. sor, %2: %3").arg(problem.line).arg(problem.column, problem.reason));
    addList(lines, QStringLiteral("Hibás sorok, nem töltődnek be"), problems);
    return lines;
}

QString storedSummary(const StoreResult& result)
{
    // The copies are named only when there are some to count. The text holds nothing but numbers
    // and fixed words, so the chained filling below cannot mistake any of it for a place.
    const QString books = result.copiesOfNewTitles > 0
        ? QStringLiteral("%1 könyv (%2 példány)").arg(result.books).arg(result.copiesOfNewTitles)
        : QStringLiteral("%1 könyv").arg(result.books);
    QString summary = QStringLiteral("%1 betöltve, %2 új szerzővel és %3 új kiadóval.")
                          .arg(books)
                          .arg(result.newAuthors)
                          .arg(result.newPublishers);
    // This sentence and the next are independent of each other, and each is left out at zero.
    if (result.copiesOfRegisterTitles > 0)
        summary += QStringLiteral(" Meglévő könyvekhez %1 új példány került.").arg(result.copiesOfRegisterTitles);
    if (result.skipped > 0)
        summary += QStringLiteral(" %1 sor könyve már a nyilvántartásban volt, kihagyva.").arg(result.skipped);
    return summary;
}

} // namespace bookimport
