/*
 * Checks the conversions between text and whole numbers, and the addition and subtraction that
 * report overflow instead of wrapping. Accepted texts are converted there and back, refused ones
 * must throw a Failure whose message quotes them. The arithmetic test turns either outcome, number
 * or message, into one text and compares that.
 */
#include "core/conversions.h"
#include "core/failure.h"

#include <QTest>

#include <limits>

class ConversionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toInteger_data();
    void toInteger();
    void notAnInteger_data();
    void notAnInteger();
    void arithmetic_data();
    void arithmetic();
};

void ConversionsTest::toInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("year") << "1900" << 1900;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus sign") << "-1" << -1;
    QTest::newRow("plus sign") << "+7" << 7;
    // Blanks are accepted before the number only; the same blank behind it is refused in
    // notAnInteger_data.
    QTest::newRow("leading blanks") << "  42" << 42;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("highest") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("lowest") << "-2147483648" << std::numeric_limits<int>::min();
}

void ConversionsTest::toInteger()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(conversions::toInteger(text), value);
    // The round trip goes through the number, not the text: "007" gives 7, which is written as "7"
    // and read as 7 again.
    QCOMPARE(conversions::toInteger(conversions::toText(value)), value);
    // DecimalText is a second way to write a number and must give the same digits as toText, the
    // lowest value included.
    QCOMPARE(conversions::DecimalText(value).toString(), conversions::toText(value));
}

void ConversionsTest::notAnInteger_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " ";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("trailing blank") << "42 ";
    QTest::newRow("letters") << "szöveg";
    QTest::newRow("digits then a letter") << "12a";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("hexadecimal") << "0x10";
    // One above the highest int, as the next row is one below the lowest: the first values on each
    // side that must be refused rather than wrapped.
    QTest::newRow("above the highest") << "2147483648";
    QTest::newRow("below the lowest") << "-2147483649";
    QTest::newRow("far too long") << "99999999999999999999";
}

void ConversionsTest::notAnInteger()
{
    QFETCH(QString, text);
    try {
        conversions::toInteger(text);
        QFAIL("the text was taken as a whole number");
    } catch (const Failure& failure) {
        // The text is quoted unchanged, so an empty one gives a message that begins with two
        // apostrophes.
        QCOMPARE(failure.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// The result column holds the sum or difference as text, or the failure's message.
void ConversionsTest::arithmetic_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("result");

    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    QTest::newRow("row plus one") << true << 5 << 1 << "6";
    QTest::newRow("up to the highest") << true << highest - 1 << 1 << "2147483647";
    QTest::newRow("past the highest") << true << highest << 1 << "Integer overflow";
    QTest::newRow("past the lowest by adding") << true << lowest << -1 << "Integer overflow";
    QTest::newRow("down to the lowest") << false << lowest + 1 << 1 << "-2147483648";
    QTest::newRow("past the lowest") << false << lowest << 1 << "Integer overflow";
    // 0 minus -2147483648 would be 2147483648, one more than an int can hold.
    QTest::newRow("past the highest by subtracting") << false << 0 << lowest << "Integer overflow";
}

void ConversionsTest::arithmetic()
{
    QFETCH(bool, adding);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, result);
    QString outcome;
    try {
        outcome = conversions::toText(adding ? conversions::add(a, b) : conversions::subtract(a, b));
    } catch (const Failure& failure) {
        outcome = failure.message();
    }
    QCOMPARE(outcome, result);
}

// Nothing here needs a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
