/*
 * Works out what an import would do with each book of a catalogue. A book is reduced to a digest
 * of its title, first two authors, publisher and year, the names taken after the joins. The digest
 * is looked up among the file's earlier new titles, then in the register, whose findings come
 * before the file's. The resulting fate is stored by the book's index and counted, and the plan
 * gathers problems, new names and the rows to list on the way. The books have to come in file
 * order, since a later row is judged by the earlier ones.
 */
#include "import/importplan.h"

#include "import/registerbooks.h"
#include "import/titlekey.h"

#include <QSet>

#include <algorithm>

namespace bookimport {

namespace {

// Why the register's copies keep the row out, if they do: empty where none of its
// numbers is taken or all are the title's own copies.
QString numbersProblem(const CatalogueBook& book, const TitleDigest& key, const RegisterBooks& register_,
                       bool& allTheTitles)
{
    // A row that gives no numbers has the range 0 to -1: the loop is passed over, no problem is
    // found and allTheTitles becomes false.
    const NumberRange numbers = numbersOf(book);
    std::int32_t own = 0;
    std::int32_t free = 0;
    for (std::int32_t number = numbers.first; number <= numbers.last; ++number) {
        if (register_.numbersGivenBefore.contains(number))
            return QStringLiteral("a(z) %1 leltári számot a nyilvántartás már kiadta egy azóta törölt vagy "
                                  "átszámozott példánynak, és nem adja ki újra")
                .arg(number);
        const auto owner = register_.numberOwners.constFind(number);
        // own and free each keep the first number of their kind for the message, 0 standing for
        // none so far.
        if (owner == register_.numberOwners.cend())
            free = free ? free : number;
        else if (*owner == key)
            own = own ? own : number;
        else
            return QStringLiteral("a(z) %1 leltári szám már foglalt").arg(number);
    }
    allTheTitles = own && !free;
    // For numbers 10 to 12, where 10 and 11 are this title's copies and 12 is nobody's, own is 10
    // and free is 12, and the row is refused as only partly there.
    if (own && free)
        return QStringLiteral("a(z) %1 leltári számú példány már a nyilvántartásban van, a(z) %2 számú nincs: "
                              "a sor csak részben van meg")
            .arg(own)
            .arg(free);
    return {};
}

// The sets answer whether a name was met before; the lists keep the names in the order they first
// appear. Names are compared exactly, after the joins.
void addNewNames(const CatalogueBook& book, const RegisterBooks& register_, const NameJoins& joins,
                 QSet<QString>& authors, QSet<QString>& publishers, NewNames& names)
{
    const auto addAuthor = [&](const QString& author) {
        if (!author.isEmpty() && !register_.authors.contains(author) && !authors.contains(author)) {
            authors.insert(author);
            names.authors.append(author);
        }
    };
    addAuthor(joins.author(book.author));
    addAuthor(joins.author(book.secondAuthor));
    for (const QString& further : book.furtherAuthors)
        addAuthor(joins.author(further));
    const QString publisher = joins.publisher(book.publisher);
    if (!publisher.isEmpty() && !register_.publishers.contains(publisher) && !publishers.contains(publisher)) {
        publishers.insert(publisher);
        names.publishers.append(publisher);
    }
}

// A new title of the file as later rows find it: its book's index and line.
struct FileTitle {
    std::int32_t index = 0;
    std::int32_t line = 0;
};

} // namespace

// Further authors are not part of the key, so books that differ only in them count as one title.
TitleDigest bookKey(const CatalogueBook& book, const NameJoins& joins)
{
    return titleDigest(titleKey(book.title, joins.author(book.author), joins.author(book.secondAuthor),
                                joins.publisher(book.publisher), book.year));
}

// A clash of numbers refuses the row even where its title is known. The fate found within the file
// holds only if the register has no such title.
RowFate registerFate(const CatalogueBook& book, const TitleDigest& key, RowFate fileFate,
                     const RegisterBooks& register_, Overlap overlap, QString& problem)
{
    bool numbersThere = false;
    problem = numbersProblem(book, key, register_, numbersThere);
    if (!problem.isEmpty())
        return RowFate::Refused;
    // Numbers already there are looked at before the overlap choice, so a row whose copies are all
    // in the register adds none again even with Overlap::AddCopies.
    if (register_.titles.contains(key))
        return numbersThere                 ? RowFate::NumbersAlreadyThere
            : overlap == Overlap::AddCopies ? RowFate::CopyOfRegisterTitle
                                            : RowFate::AlreadyThere;
    return fileFate;
}

ImportPlan planImport(const Catalogue& catalogue, const RegisterBooks& register_, Overlap overlap,
                      const NameJoins& joins)
{
    ImportPlan plan;
    plan.overlap = overlap;
    plan.joins = joins;
    // The names the new titles would add but for the joins: those that may be joined.
    NewNames unjoined;
    QSet<QString> unjoinedAuthors;
    QSet<QString> unjoinedPublishers;
    plan.problems = catalogue.problems;
    plan.fates.resize(std::size_t(catalogue.size()));
    // Only while the plan is worked out: the digests of the file's new titles.
    QHash<TitleDigest, FileTitle> fileTitles;
    fileTitles.reserve(catalogue.size());
    QSet<QString> newAuthors;
    QSet<QString> newPublishers;
    catalogue.forEachBook([&](qsizetype index, const CatalogueBook& book) {
        const TitleDigest key = bookKey(book, joins);
        // The iterator is used further down only on the path that inserts nothing into fileTitles;
        // an insert before that use could invalidate it.
        const auto earlier = fileTitles.constFind(key);
        const RowFate fileFate = earlier != fileTitles.cend() ? RowFate::CopyOfFileTitle : RowFate::NewTitle;
        QString problem;
        const RowFate fate = registerFate(book, key, fileFate, register_, overlap, problem);
        plan.fates[std::size_t(index)] = PlannedFate(fate);
        ++plan.counts[std::size_t(fate)];
        // A refused row is counted but its title is not remembered, so a later row with the same
        // title can still become the new title itself.
        if (fate == RowFate::Refused) {
            plan.problems.append({book.line, QStringLiteral("leltári szám"), problem});
            return;
        }
        ListedRow listed;
        if (fate == RowFate::CopyOfFileTitle) {
            plan.fates[std::size_t(earlier->index)].markCopiedLater();
            listed.titleLine = earlier->line;
        } else if (fate == RowFate::NewTitle) {
            fileTitles.insert(key, {std::int32_t(index), book.line});
            addNewNames(book, register_, joins, newAuthors, newPublishers, plan.names);
            // Collected a second time with no joins, so that names already joined still appear
            // among the similar ones.
            addNewNames(book, register_, {}, unjoinedAuthors, unjoinedPublishers, unjoined);
            // A plain new title is not listed; one whose author cell was split or whose year was
            // uncertain is, so that the reading can be looked over.
            if (book.authorCell.isEmpty() && book.yearAsWritten.isEmpty())
                return;
        }
        listed.line = book.line;
        listed.fate = fate;
        listed.title = book.title;
        if (!book.authorCell.isEmpty()) {
            listed.authorCell = book.authorCell;
            listed.author = book.author;
            listed.secondAuthor = book.secondAuthor;
        }
        listed.yearAsWritten = book.yearAsWritten;
        listed.year = book.year;
        plan.listed.append(std::move(listed));
    });
    plan.similar = similarNames(unjoined.authors, unjoined.publishers, register_);
    // The catalogue's own problems come first in the list and the refusals after them; sorting by
    // line mixes the two, and a stable sort keeps that order within a line.
    std::stable_sort(plan.problems.begin(), plan.problems.end(),
                     [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; });
    return plan;
}

// Reads the register's side for this catalogue first; the plan is then worked out without the
// connection.
ImportPlan planImport(const Catalogue& catalogue, QSqlDatabase& connection, Overlap overlap, const NameJoins& joins)
{
    return planImport(catalogue, readRegisterBooks(connection, catalogue), overlap, joins);
}

} // namespace bookimport
