#pragma once

// The book grid's cells of a book row: five shown, then the ids and the description
// kept out of sight.
namespace bookcolumn {

enum : int {
    Title = 0,
    Author = 1,
    SecondAuthor = 2,
    Publisher = 3,
    Year = 4,
    BookId = 5,
    FirstAuthorId = 6,
    SecondAuthorId = 7,
    PublisherId = 8,
    Description = 9,
};

constexpr int shown = 5;
constexpr int cells = 10;

} // namespace bookcolumn
