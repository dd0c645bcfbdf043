#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the librarian typed into the search box, as the new search bases read it.
namespace searchtext {

struct Years {
    std::int32_t from;
    std::int32_t to;
};

// A year ("1869") or a range of years ("1860-1880", also with an en dash and spaces
// around it), each a whole number of at most 32 bits and the range not backwards;
// none for anything else, an empty text too.
std::optional<Years> years(const QString& text);

// The distinct words of the text, in the order typed; none for a text of blanks.
QStringList words(const QString& text);

} // namespace searchtext
