#pragma once

#include <QList>
#include <QString>

// Texts a user may enter into any field, each one chosen to break a statement, a
// conversion or a display that handles text carelessly.
struct HostileText {
    const char* name;
    QString text;
};

const QList<HostileText>& hostileTexts();

// The year texts of the book editor, with what each one must give.
struct YearText {
    const char* name;
    QString text;
    // The value stored ("<null>" for no year), or empty when the text is refused
    // with the message.
    QString stored;
    QString message;
};

const QList<YearText>& yearTexts();
