#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A plain-text letter as it travels: headers of 7-bit text, the names and the subject
// as encoded words and the body in base64, so that a member's name or a book's title
// reaches the reader exactly as written, and no text of theirs can start a header or
// end the letter.
namespace mail {

struct Address {
    QString name;
    QString address;
};

struct Message {
    Address from;
    Address to;
    QString subject;
    QString body;
};

// An address the envelope and the headers can carry as it is: one "@" with text on
// both sides, and no space, control character, angle bracket, quote or comma.
bool isPlainAddress(const QString& address);

// The letter's text, its lines ended by CR LF, dated when and named by its id.
QByteArray composed(const Message& message, const QDateTime& when, const QByteArray& messageId);

} // namespace mail
