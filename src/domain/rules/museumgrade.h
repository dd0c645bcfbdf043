#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// Museum-grade documents, as the decree on them counts them: the program suggests a
// copy's ground from its title's record and lists the copies marked so, for the
// national register; the mark itself is the librarian's alone.
namespace rules {

// What the record tells of a title for the suggestion.
struct RecordFacts {
    std::optional<int> year;
    // The language's three-letter code ("hun"); empty where the record names none.
    QString language;
    QString documentType;
};

struct MuseumSuggestion {
    QString ground;
    // Why, in the librarian's words, with what she must still look at.
    QString why;
};

// The decree's ground the record points to; none where it points to none. A foreign
// print before 1851 is museum-grade only where it concerns Hungary, which no field of
// the record tells: it is suggested with that said.
std::optional<MuseumSuggestion> suggestedMuseumGround(const RecordFacts& record);
// The same for a title of the register; none where the title is gone.
std::optional<MuseumSuggestion> suggestedMuseumGroundOfBook(db::Database& database, std::int32_t book);

struct MuseumGradeCopy {
    std::int32_t number = 0;
    QString title;
    QString author;
    std::optional<int> year;
    QString place;
    QString shelfMark;
    QString ground;
    QString use;
    QString condition;
    // Where the copy is: "polcon", "kölcsönben", "kiállításon: <intézmény>",
    // "törölve (<jegyzék>)".
    QString whereabouts;
    int provenanceMarks = 0;
};

// Every copy marked museum-grade, by inventory number, withdrawn ones too.
std::vector<MuseumGradeCopy> museumGradeCopies(db::Database& database);

} // namespace rules
