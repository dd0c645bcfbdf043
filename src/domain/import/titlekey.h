#pragma once

#include <QString>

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

} // namespace bookimport
