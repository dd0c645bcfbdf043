#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace bookimport {

// A year cell as a library writes it.
struct YearSpelling {
    std::optional<std::int32_t> year;
    // The year is not sure ("kb. 1890", "[1890]", "1890?", "1890 k.") or not known
    // ("é. n.", "s. a."): the cell's text is worth keeping beside the year stored.
    bool uncertain = false;
};

// Reads a trimmed, non-empty year cell: a whole number as it stands; a year of four
// digits marked as uncertain by "kb.", "ca.", "cca.", "c." before it, "k." or "körül"
// after it, a question mark or square brackets, in any case and spacing; "é. n." and
// "s. a." (also in brackets) for no year. None for anything else ("189?", "1890-95"),
// which the reader reports as a bad row.
std::optional<YearSpelling> readYearSpelling(const QString& text);

// The words kept at the end of a book's description for an uncertain year.
QString yearAsWrittenNote(const QString& text);

} // namespace bookimport
