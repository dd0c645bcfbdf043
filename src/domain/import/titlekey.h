#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace bookimport {

// What makes two books one title: the same title, the same authors in either order,
// the same publisher and the same year, their texts compared as the searches compare
// them: spaces around trimmed, case ignored for every letter, the accented ones too,
// and the accents kept ("Ősz" is "ŐSZ", not "Osz").
// A text as the key compares it.
QString comparableText(const QString& text);

QString titleKey(const QString& title, const QString& author, const QString& secondAuthor, const QString& publisher,
                 std::optional<std::int32_t> year);

// A title as the file's titles are looked up by it: a hash of its comparable text.
std::size_t titleHash(const QString& title);

// A title's key as the import holds it: two independent 64-bit hashes of the key's
// text, so that a million titles are held in a few dozen megabytes instead of their
// keys' text; two different keys agreeing in both is as unlikely as to be left out of
// account (about one pair in 10^38).
struct TitleDigest {
    std::size_t first = 0;
    std::size_t second = 0;
    friend bool operator==(const TitleDigest&, const TitleDigest&) = default;
};

TitleDigest titleDigest(const QString& key);

inline std::size_t qHash(const TitleDigest& digest, std::size_t seed = 0) noexcept
{
    return digest.first ^ seed;
}

} // namespace bookimport
