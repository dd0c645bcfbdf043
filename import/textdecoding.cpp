/*
 * Turns a file's bytes into text by trying strict UTF-8 first and Windows-1250 second. The order
 * matters: a single-byte code page accepts nearly any bytes, while accented Windows-1250 text is
 * rarely valid UTF-8.
 */
#include "import/textdecoding.h"

#include "core/failure.h"
#include "import/cp1250.h"

#include <QStringDecoder>

namespace bookimport {

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

const QString notText =
    QStringLiteral("A fájl nem szöveg, így nem CSV-fájl; a táblázatot CSV-ként kell menteni.");

// Tabs and line breaks belong to a CSV file; any other control character means the
// bytes are something else, such as a spreadsheet saved in its own format.
bool controlFree(const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r')
            return false;
    }
    return true;
}

std::optional<QString> asUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs only when the result becomes a QString, so hasError has to be asked
    // after this.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

DecodedText decodeText(const QByteArray& bytes)
{
    const bool marked = bytes.startsWith(byteOrderMark);
    const QByteArray content = marked ? bytes.mid(byteOrderMark.size()) : bytes;
    // Whitespace alone, or a byte order mark with nothing after it, counts as empty too.
    if (content.trimmed().isEmpty())
        throw Failure(QStringLiteral("A fájl üres."));
    if (content.contains('\0'))
        throw Failure(notText);

    DecodedText decoded{QString(), Encoding::Utf8};
    // A byte order mark announces UTF-8, so marked bytes that are not valid UTF-8 fail rather than
    // fall back.
    if (std::optional<QString> utf8 = asUtf8(content)) {
        decoded.text = std::move(*utf8);
    } else if (std::optional<QString> windows = decodeWindows1250(content); windows && !marked) {
        decoded = {std::move(*windows), Encoding::Windows1250};
    } else {
        throw Failure(notText);
    }
    if (!controlFree(decoded.text))
        throw Failure(notText);
    return decoded;
}

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Windows1250:
        return QStringLiteral("Windows-1250");
    }
    return {};
}

} // namespace bookimport
