#pragma once

// The search bases, in the order the drop-down lists them.
enum SearchBasis {
    NoBasis = -1,
    ByAuthor = 0,
    ByTitle = 1,
    ByYear = 2,
    ByAuthorAndTitle = 3,
    ByDescription = 4,
    Everything = 5,
    ByIsbn = 6,
    BySubjectHeading = 7,
};
