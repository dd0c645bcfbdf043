#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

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

// How a file's bytes are text, found as decodeText finds it but without the text held
// whole: its encoding, and where the text begins (after a byte order mark).
struct TextBytes {
    Encoding encoding = Encoding::Utf8;
    qsizetype start = 0;
};
TextBytes checkText(const QByteArray& bytes);

// Cuts the bytes into pieces of about the size given, each ending with a line feed but
// the last, so that no character's bytes are ever cut apart.
void forEachPiece(QByteArrayView bytes, qsizetype size, const std::function<void(QByteArrayView piece)>& take);

// A piece's text in the encoding checkText found for its file.
QString decodePiece(QByteArrayView piece, Encoding encoding);

// The encoding's name as the preview names it.
QString encodingName(Encoding encoding);

} // namespace bookimport
