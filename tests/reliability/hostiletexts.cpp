/*
 * Holds two tables of input texts for tests that type them into the program. Each table is built
 * at the first call and kept until the program ends, so the references given out stay valid.
 */
#include "hostiletexts.h"

namespace {

QString tenThousandCharacters()
{
    // The piece has 23 characters, so 435 of them make 10005, and the last five are cut off.
    const QString piece = QStringLiteral("Árvíztűrő tükörfúrógép ");
    QString text;
    while (text.size() < 10000)
        text += piece;
    text.truncate(10000);
    return text;
}

// The refusal expected for a year text, with the text itself quoted in it.
QString notANumber(const QString& text)
{
    return QStringLiteral("A kiadási év („%1”) nem évszám. Írjon évszámot, például „1890”, vagy bizonytalan évet, "
                          "például „kb. 1890”.")
        .arg(text);
}

} // namespace

const QList<HostileText>& hostileTexts()
{
    static const QList<HostileText> texts{
        {"empty", QStringLiteral("")},
        {"blanks only", QStringLiteral("   ")},
        {"quotes", QStringLiteral("O'Brien \"Kis\" 'Pál'")},
        {"backslashes", QStringLiteral("C:\\Könyvtár\\új\\")},
        {"percent sign", QStringLiteral("100% igaz")},
        {"underscore", QStringLiteral("első_kötet")},
        {"statement end", QStringLiteral("x'); delete from tagok;--")},
        {"line break", QStringLiteral("első sor\nmásodik sor")},
        {"10,000 characters", tenThousandCharacters()},
        {"Hungarian letters", QStringLiteral("őŐűŰ Őrült Ű")},
        {"other scripts", QStringLiteral("Ελληνικά 中文书 العربية")},
        {"emoji", QStringLiteral("📚 könyv 😀")},
    };
    return texts;
}

const QList<YearText>& yearTexts()
{
    // Each entry gives either a stored value or a message, never both. The limits are those of a
    // signed 32-bit number: 2147483647 is stored as typed, while 2147483648 is refused.
    static const QList<YearText> texts{
        // An empty box is no year: a book the import brought in without one.
        {"empty", QString(), QStringLiteral("<null>"), QString()},
        {"letters", QStringLiteral("abc"), QString(), notANumber(QStringLiteral("abc"))},
        {"digits and a letter", QStringLiteral("12a"), QString(), notANumber(QStringLiteral("12a"))},
        // The platform's conversion skips leading blanks.
        {"a leading blank", QStringLiteral(" 12"), QStringLiteral("12"), QString()},
        {"the highest", QStringLiteral("2147483647"), QStringLiteral("2147483647"), QString()},
        {"the lowest", QStringLiteral("-2147483648"), QStringLiteral("-2147483648"), QString()},
        {"one above the highest", QStringLiteral("2147483648"), QString(), notANumber(QStringLiteral("2147483648"))},
        {"one below the lowest", QStringLiteral("-2147483649"), QString(), notANumber(QStringLiteral("-2147483649"))},
    };
    return texts;
}
