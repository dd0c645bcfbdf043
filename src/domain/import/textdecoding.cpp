#include "import/textdecoding.h"

#include "core/failure.h"
#include "import/cp1250.h"

#include <QStringDecoder>

#include <algorithm>

namespace bookimport {

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

const QString notText = QStringLiteral("A fájl nem szöveg, így nem CSV-fájl; a táblázatot CSV-ként kell menteni.");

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

// How the bytes read as UTF-8: the sequences of more than one byte that are whole,
// and where the first byte that belongs to none lies.
struct Utf8Reading {
    qsizetype wholeSequences = 0;
    qsizetype brokenBytes = 0;
    qsizetype firstBroken = -1;
};

// The length of the sequence a lead byte opens, 0 for a byte that opens none.
int sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

Utf8Reading readUtf8(QByteArrayView bytes)
{
    Utf8Reading reading;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes.at(at));
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const int length = sequenceLength(lead);
        int taken = length > 0 ? 1 : 0;
        while (taken > 0 && taken < length && at + taken < bytes.size()
               && (static_cast<unsigned char>(bytes.at(at + taken)) & 0xC0) == 0x80)
            ++taken;
        if (length > 0 && taken == length) {
            ++reading.wholeSequences;
            at += length;
            continue;
        }
        if (reading.firstBroken < 0)
            reading.firstBroken = at;
        ++reading.brokenBytes;
        ++at;
    }
    return reading;
}

// A file whose accented letters are UTF-8 but for a few bytes is a UTF-8 file damaged
// there, not one of another code page: read as Windows-1250, every accent would come
// out wrong. The librarian is sent to the line that holds the first bad byte.
void refuseNearlyUtf8(QByteArrayView bytes)
{
    const Utf8Reading reading = readUtf8(bytes);
    if (reading.firstBroken < 0 || reading.wholeSequences <= reading.brokenBytes)
        return;
    const qsizetype line = bytes.first(reading.firstBroken).count('\n') + 1;
    throw Failure(QStringLiteral("A fájl majdnem UTF-8 kódolású, de a(z) %1. sorában van egy bájt (0x%2), amely nem "
                                 "UTF-8 (összesen %3 ilyen bájt). Javítsa ki azt a helyet, vagy mentse a táblázatot "
                                 "újra UTF-8 kódolású CSV-ként.")
                      .arg(line)
                      .arg(static_cast<unsigned char>(bytes.at(reading.firstBroken)), 2, 16, QLatin1Char('0'))
                      .arg(reading.brokenBytes));
}

// A piece big enough that a file is read in a few dozen of them, small enough that
// its text is a small part of the file.
constexpr qsizetype checkedPiece = 4 * 1024 * 1024;

// Whether every piece is valid UTF-8, and whether its text holds control characters:
// the pieces never cut a character apart, so that each reads as it would in the whole.
enum class Utf8Check { Valid, Invalid, ControlCharacter };

Utf8Check checkUtf8(QByteArrayView content)
{
    Utf8Check check = Utf8Check::Valid;
    forEachPiece(content, checkedPiece, [&check](QByteArrayView piece) {
        if (check != Utf8Check::Valid)
            return;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(piece);
        if (decoder.hasError())
            check = Utf8Check::Invalid;
        else if (!controlFree(text))
            check = Utf8Check::ControlCharacter;
    });
    return check;
}

// Whether every byte is one Windows-1250 defines and none a control character.
bool validWindows1250(QByteArrayView content)
{
    bool valid = true;
    forEachPiece(content, checkedPiece, [&valid](QByteArrayView piece) {
        if (!valid)
            return;
        const std::optional<QString> text = decodeWindows1250(piece);
        valid = text && controlFree(*text);
    });
    return valid;
}

} // namespace

TextBytes checkText(const QByteArray& bytes)
{
    const bool marked = bytes.startsWith(byteOrderMark);
    const qsizetype start = marked ? byteOrderMark.size() : 0;
    const QByteArrayView content = QByteArrayView(bytes).sliced(start);
    if (content.trimmed().isEmpty())
        throw Failure(QStringLiteral("A fájl üres."));
    if (content.contains('\0'))
        throw Failure(notText);
    switch (checkUtf8(content)) {
    case Utf8Check::Valid:
        return {Encoding::Utf8, start};
    case Utf8Check::ControlCharacter:
        throw Failure(notText);
    case Utf8Check::Invalid:
        break;
    }
    refuseNearlyUtf8(content);
    if (marked || !validWindows1250(content))
        throw Failure(notText);
    return {Encoding::Windows1250, start};
}

void forEachPiece(QByteArrayView bytes, qsizetype size, const std::function<void(QByteArrayView piece)>& take)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype lineFeed = bytes.indexOf('\n', std::min(at + std::max<qsizetype>(size, 1), bytes.size()) - 1);
        const qsizetype end = lineFeed < 0 ? bytes.size() : lineFeed + 1;
        take(bytes.sliced(at, end - at));
        at = end;
    }
}

QString decodePiece(QByteArrayView piece, Encoding encoding)
{
    if (encoding == Encoding::Windows1250)
        return decodeWindows1250(piece).value_or(QString());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(piece);
}

DecodedText decodeText(const QByteArray& bytes)
{
    const TextBytes text = checkText(bytes);
    return {decodePiece(QByteArrayView(bytes).sliced(text.start), text.encoding), text.encoding};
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
