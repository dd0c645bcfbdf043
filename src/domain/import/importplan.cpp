#include "import/importplan.h"

#include "import/registerbooks.h"
#include "import/titlekey.h"

#include <QSet>

#include <algorithm>

namespace bookimport {

namespace {

using Fate = PlannedRow::Fate;

// A title's key as the file's titles are told apart by it: two independent 64-bit
// hashes of the key's text, so that a million titles are held in a few dozen
// megabytes instead of their keys' text; two different keys agreeing in both is as
// unlikely as to be left out of account (about one pair in 10^38).
struct TitleDigest {
    std::size_t first = 0;
    std::size_t second = 0;
    friend bool operator==(const TitleDigest&, const TitleDigest&) = default;
};

TitleDigest digestOf(const QString& key)
{
    return {qHash(key, std::size_t(0x9E3779B97F4A7C15ULL)), qHash(key, std::size_t(0xC2B2AE3D27D4EB4FULL))};
}

std::size_t qHash(const TitleDigest& digest, std::size_t seed = 0) noexcept
{
    return digest.first ^ seed;
}

// Why the register's copies keep the row out, if they do: empty where none of its
// numbers is taken or all are the title's own copies.
QString numbersProblem(const CatalogueBook& book, const QString& key, const RegisterBooks& register_,
                       bool& allTheTitles)
{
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
    allTheTitles = own && !free;
    if (own && free)
        return QStringLiteral("a(z) %1 leltári számú példány már a nyilvántartásban van, a(z) %2 számú nincs: "
                              "a sor csak részben van meg")
            .arg(own)
            .arg(free);
    return {};
}

void addNewNames(const CatalogueBook& book, const RegisterBooks& register_, const NameJoins& joins,
                 QSet<QString>& authors, QSet<QString>& publishers, NewNames& names)
{
    for (const QString& author : {joins.author(book.author), joins.author(book.secondAuthor)}) {
        if (!author.isEmpty() && !register_.authors.contains(author) && !authors.contains(author)) {
            authors.insert(author);
            names.authors.append(author);
        }
    }
    const QString publisher = joins.publisher(book.publisher);
    if (!publisher.isEmpty() && !register_.publishers.contains(publisher) && !publishers.contains(publisher)) {
        publishers.insert(publisher);
        names.publishers.append(publisher);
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
    plan.rows.reserve(std::size_t(catalogue.books.size()));
    QHash<TitleDigest, qsizetype> fileTitles;
    fileTitles.reserve(catalogue.books.size());
    QSet<QString> newAuthors;
    QSet<QString> newPublishers;
    for (qsizetype index = 0; index < catalogue.books.size(); ++index) {
        const CatalogueBook& book = catalogue.books.at(index);
        const QString key = titleKey(book.title, joins.author(book.author), joins.author(book.secondAuthor),
                                     joins.publisher(book.publisher), book.year);
        PlannedRow row;
        row.row = index;
        bool numbersThere = false;
        if (const QString problem = numbersProblem(book, key, register_, numbersThere); !problem.isEmpty()) {
            plan.problems.append({book.line, QStringLiteral("leltári szám"), problem});
            continue;
        }
        if (const auto known = register_.titles.constFind(key); known != register_.titles.cend()) {
            row.book = *known;
            row.fate = numbersThere             ? Fate::NumbersAlreadyThere
                : overlap == Overlap::AddCopies ? Fate::CopyOfRegisterTitle
                                                : Fate::AlreadyThere;
        } else if (const auto earlier = fileTitles.constFind(digestOf(key)); earlier != fileTitles.cend()) {
            row.fate = Fate::CopyOfFileTitle;
            row.titleRow = *earlier;
        } else {
            row.fate = Fate::NewTitle;
            fileTitles.insert(digestOf(key), index);
            addNewNames(book, register_, joins, newAuthors, newPublishers, plan.names);
            addNewNames(book, register_, {}, unjoinedAuthors, unjoinedPublishers, unjoined);
        }
        plan.rows.push_back(row);
    }
    plan.similar = similarNames(unjoined.authors, unjoined.publishers, register_);
    std::stable_sort(plan.problems.begin(), plan.problems.end(),
                     [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; });
    return plan;
}

ImportPlan planImport(const Catalogue& catalogue, QSqlDatabase& connection, Overlap overlap, const NameJoins& joins)
{
    return planImport(catalogue, readRegisterBooks(connection, catalogue), overlap, joins);
}

} // namespace bookimport
