#include "mail/mailmessage.h"

#include <QLocale>

#include <cstdlib>

namespace mail {

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// A header's text as encoded words of at most 75 characters each, whole characters in
// each, so that no reader splits a letter in two.
QByteArray encodedWords(const QString& text)
{
    if (isAscii(text) && !text.contains(u'=') && !text.contains(u'?'))
        return text.toLatin1();
    QByteArrayList words;
    QByteArray chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words.append("=?UTF-8?B?" + chunk.toBase64() + "?=");
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // 45 bytes are 60 base64 characters, within a word's 75 with its frame.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
        i += length;
    }
    flush();
    return words.join(lineEnd + ' ');
}

// A name beside its address: an encoded word where the name needs one, quoted
// otherwise, so that "<" or "," in a name is never read as an address of its own.
QByteArray mailbox(const Address& address)
{
    const QByteArray angle = '<' + address.address.toLatin1() + '>';
    const QString name = address.name.simplified();
    if (name.isEmpty())
        return angle;
    if (isAscii(name) && !name.contains(u'"') && !name.contains(u'\\') && !name.contains(u'='))
        return '"' + name.toLatin1() + "\" " + angle;
    return encodedWords(name) + ' ' + angle;
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + lineEnd;
    return lines;
}

QByteArray crlfText(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    return normal.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

// "Sun, 03 Jan 2027 20:45:00 +0100": English names and the zone's offset, as the
// standard writes a date whatever the computer's language.
QByteArray dateHeader(const QDateTime& when)
{
    const int offset = when.offsetFromUtc() / 60;
    return QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
        + QStringLiteral(" %1%2%3")
              .arg(offset < 0 ? u'-' : u'+')
              .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
              .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
              .toLatin1();
}

} // namespace

bool isPlainAddress(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1 || address.size() > 254)
        return false;
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || QStringLiteral("<>()[],;:\"\\").contains(c))
            return false;
    }
    return true;
}

QByteArray composed(const Message& message, const QDateTime& when, const QByteArray& messageId)
{
    QByteArray text;
    text += "Date: " + dateHeader(when) + lineEnd;
    text += "From: " + mailbox(message.from) + lineEnd;
    text += "To: " + mailbox(message.to) + lineEnd;
    text += "Subject: " + encodedWords(message.subject.simplified()) + lineEnd;
    text += "Message-ID: <" + messageId + '>' + lineEnd;
    text += "MIME-Version: 1.0" + lineEnd;
    text += "Content-Type: text/plain; charset=UTF-8" + lineEnd;
    text += "Content-Transfer-Encoding: base64" + lineEnd;
    text += lineEnd;
    text += base64Lines(crlfText(message.body));
    return text;
}

} // namespace mail
