#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// A reader's search as the catalogue's page sends it, read and bounded before any
// statement runs: a public server takes whatever anyone sends.
namespace publiccatalogue {

enum class Basis { AllWords, Author, Title, Subject, Isbn, Year };

struct BasisName {
    Basis basis;
    // As the page's address carries it ("szerzo").
    QString key;
    // As the page shows it ("Szerző").
    QString caption;
};

// The bases in the order the page offers them, "all words" first.
const std::vector<BasisName>& bases();

// The longest text, the most words and the furthest page a search takes, and the
// records on a page.
constexpr int longestText = 200;
constexpr int mostWords = 8;
constexpr int furthestPage = 1000;
constexpr int recordsPerPage = 20;

struct ReaderSearch {
    Basis basis = Basis::AllWords;
    // As typed, for the search box to show again.
    QString text;
    // Each word folded (searchfolding.h), for the word bases.
    QStringList words;
    // The register's form of the ISBN, for that basis.
    QString isbn;
    // The years from and to, for that basis.
    std::int32_t fromYear = 0;
    std::int32_t toYear = 0;
    // From 1.
    int page = 1;
};

namespace search {
struct Read {
    ReaderSearch search;
};
// No text yet: the page shows the empty search box.
struct Empty {
    Basis basis = Basis::AllWords;
};
// Why the search cannot be run, a sentence for the reader.
struct Refused {
    QString message;
};
} // namespace search

using SearchReading = std::variant<search::Read, search::Empty, search::Refused>;

// The basis by its key ("" is all words), the text and the page number as they came;
// nothing missing is a fault, anything else out of bounds is refused.
SearchReading readSearch(const QString& basisKey, const QString& text, const QString& page);

// A record's id as its address carries it; none for anything but a positive number.
std::optional<std::int32_t> readRecordId(const QString& text);

} // namespace publiccatalogue
