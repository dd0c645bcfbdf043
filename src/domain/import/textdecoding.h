#pragma once

#include <QByteArray>
#include <QString>

namespace bookimport {

// The two encodings a catalogue saved by a spreadsheet comes in: UTF-8 (with or
// without a byte order mark) and the Windows code page of Central Europe, in which
// Hungarian spreadsheet programs save CSV.
enum class Encoding { Utf8, Windows1250 };

struct DecodedText {
    QString text;
    Encoding encoding;
};

// The file's bytes as text: UTF-8 where they are valid UTF-8, Windows-1250 otherwise.
// Fails, with the reason in Hungarian, for an empty file and for one that is not text
// (a NUL byte or another control character, a byte Windows-1250 does not define).
DecodedText decodeText(const QByteArray& bytes);

// The encoding's name as the preview names it.
QString encodingName(Encoding encoding);

} // namespace bookimport
