#include "import/textdecoding.h"

#include "core/failure.h"
#include "import/cp1250.h"

#include <QStringDecoder>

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

Utf8Reading readUtf8(const QByteArray& bytes)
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
void refuseNearlyUtf8(const QByteArray& bytes)
{
    const Utf8Reading reading = readUtf8(bytes);
    if (reading.firstBroken < 0 || reading.wholeSequences <= reading.brokenBytes)
        return;
    const qsizetype line = bytes.left(reading.firstBroken).count('\n') + 1;
    throw Failure(QStringLiteral("A fájl majdnem UTF-8 kódolású, de a(z) %1. sorában van egy bájt (0x%2), amely nem "
                                 "UTF-8 (összesen %3 ilyen bájt). Javítsa ki azt a helyet, vagy mentse a táblázatot "
                                 "újra UTF-8 kódolású CSV-ként.")
                      .arg(line)
                      .arg(static_cast<unsigned char>(bytes.at(reading.firstBroken)), 2, 16, QLatin1Char('0'))
                      .arg(reading.brokenBytes));
}

std::optional<QString> asUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
    if (content.trimmed().isEmpty())
        throw Failure(QStringLiteral("A fájl üres."));
    if (content.contains('\0'))
        throw Failure(notText);

    DecodedText decoded{QString(), Encoding::Utf8};
    if (std::optional<QString> utf8 = asUtf8(content)) {
        decoded.text = std::move(*utf8);
    } else {
        refuseNearlyUtf8(content);
        std::optional<QString> windows = decodeWindows1250(content);
        if (!windows || marked)
            throw Failure(notText);
        decoded = {std::move(*windows), Encoding::Windows1250};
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
