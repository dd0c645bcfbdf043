/*
 * Decides what storing a catalogue would do with each of its rows, before anything is stored. A
 * row's inventory numbers are checked first, and a conflict turns the row into a problem.
 * Otherwise its title key is looked up in the register and then among the file's earlier rows, and
 * the match found settles its fate. Names new to the register are gathered from rows that open a
 * new title.
 */
#include "import/importplan.h"

#include "import/registerbooks.h"
#include "import/titlekey.h"

#include <QSet>

#include <algorithm>

namespace bookimport {

namespace {

using Fate = PlannedRow::Fate;

// Why the register's copies keep the row out, if they do: empty where none of its
// numbers is taken or all are the title's own copies.
QString numbersProblem(const CatalogueBook& book, const QString& key, const RegisterBooks& register_,
                       bool& allTheTitles)
{
    // These hold the first number of each kind, 0 meaning none so far. If a row gives 10 to 12,
    // the title owns 10 and 11, and nobody has 12, then own is 10 and free is 12, and the row is
    // refused as partly present.
    const NumberRange numbers = numbersOf(book);
    std::int32_t own = 0;
    std::int32_t free = 0;
    for (std::int32_t number = numbers.first; number <= numbers.last; ++number) {
        if (register_.numbersGivenBefore.contains(number))
            return QStringLiteral("a(z) %1 leltári számot a nyilvántartás már kiadta egy azóta törölt vagy "
                                  "átszámozott példánynak, és nem adja ki újra")
                .arg(number);
        const auto owner = register_.numberOwners.constFind(number);
        if (owner == register_.numberOwners.cend())
            free = free ? free : number;
        else if (*owner == key)
            own = own ? own : number;
        else
            return QStringLiteral("a(z) %1 leltári szám már foglalt").arg(number);
    }
    // True needs at least one number of the title's own and no free one; a number owned by another
    // title has returned above.
    allTheTitles = own && !free;
    if (own && free)
        return QStringLiteral("a(z) %1 leltári számú példány már a nyilvántartásban van, a(z) %2 számú nincs: "
                              "a sor csak részben van meg")
            .arg(own)
            .arg(free);
    return {};
}

void addNewNames(const CatalogueBook& book, const RegisterBooks& register_, QSet<QString>& authors,
                 QSet<QString>& publishers, NewNames& names)
{
    // Both author fields share one set, so a name that is first author in one row and second
    // author in another is listed once. The set answers the lookup, while the list keeps the
    // file's order.
    for (const QString& author : {book.author, book.secondAuthor}) {
        if (!author.isEmpty() && !register_.authors.contains(author) && !authors.contains(author)) {
            authors.insert(author);
            names.authors.append(author);
        }
    }
    if (!book.publisher.isEmpty() && !register_.publishers.contains(book.publisher)
        && !publishers.contains(book.publisher)) {
        publishers.insert(book.publisher);
        names.publishers.append(book.publisher);
    }
}

} // namespace

qsizetype ImportPlan::count(PlannedRow::Fate fate) const
{
    return std::count_if(rows.cbegin(), rows.cend(), [fate](const PlannedRow& row) { return row.fate == fate; });
}

bool ImportPlan::storesSomething() const
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const PlannedRow& row) { return row.stores(); });
}

ImportPlan planImport(const Catalogue& catalogue, const RegisterBooks& register_, Overlap overlap)
{
    ImportPlan plan;
    plan.overlap = overlap;
    plan.problems = catalogue.problems;
    plan.rows.reserve(std::size_t(catalogue.books.size()));
    QHash<QString, qsizetype> fileTitles;
    QSet<QString> newAuthors;
    QSet<QString> newPublishers;
    for (qsizetype index = 0; index < catalogue.books.size(); ++index) {
        const CatalogueBook& book = catalogue.books.at(index);
        const QString key = titleKey(book.title, book.author, book.secondAuthor, book.publisher, book.year);
        PlannedRow row;
        // The index into catalogue.books, which runs ahead of the position in plan.rows once a row
        // has been refused.
        row.row = index;
        bool numbersThere = false;
        if (const QString problem = numbersProblem(book, key, register_, numbersThere); !problem.isEmpty()) {
            plan.problems.append({book.line, QStringLiteral("leltári szám"), problem});
            // The refused row does not enter fileTitles, so a later row with the same key can
            // still become the new title.
            continue;
        }
        if (const auto known = register_.titles.constFind(key); known != register_.titles.cend()) {
            row.book = *known;
            // Numbers the title already owns decide before the overlap setting does, so even
            // AddCopies does not mark such a row as a further copy.
            row.fate = numbersThere ? Fate::NumbersAlreadyThere
                       : overlap == Overlap::AddCopies ? Fate::CopyOfRegisterTitle
                                                       : Fate::AlreadyThere;
        } else if (const auto earlier = fileTitles.constFind(key); earlier != fileTitles.cend()) {
            row.fate = Fate::CopyOfFileTitle;
            // Points at the row that opened the title: if rows 0, 3 and 7 share a key, both 3 and
            // 7 refer to 0. Later rows are not inserted, so references do not form a chain.
            row.titleRow = *earlier;
        } else {
            row.fate = Fate::NewTitle;
            fileTitles.insert(key, index);
            addNewNames(book, register_, newAuthors, newPublishers, plan.names);
        }
        plan.rows.push_back(row);
    }
    // Problems found here stand after those from reading until this sort merges them by line.
    std::stable_sort(plan.problems.begin(), plan.problems.end(),
                     [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; });
    return plan;
}

ImportPlan planImport(const Catalogue& catalogue, QSqlDatabase& connection, Overlap overlap)
{
    return planImport(catalogue, readRegisterBooks(connection, catalogue), overlap);
}

} // namespace bookimport
