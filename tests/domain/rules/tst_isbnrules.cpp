/*
 * Feeds typed and scanned book numbers to the reading rules and compares what comes back with an
 * expected text. A reading that succeeds gives the stored form and a refused one gives its message
 * behind an exclamation mark, so one text column can hold either. Typed numbers are refused with a
 * reason, while a scan that is no ISBN gives an empty optional. No database is involved, and the
 * rows are independent of one another.
 */
#include "rules/isbn.h"

#include <QtTest>

namespace {

// The stored form, or "!" and the message for a refusal.
QString outcome(const rules::IdentifierReading& reading)
{
    if (const auto* read = std::get_if<rules::identifier::Read>(&reading))
        return read->value;
    // std::get throws if the reading is neither alternative, so an unexpected kind cannot pass as
    // a text. The mark keeps a refusal from equalling a stored value.
    return QStringLiteral("! ") + std::get<rules::identifier::Refused>(reading).message;
}

} // namespace

class IsbnRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isbnIsReadIntoItsOneForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ISBN-13 bare") << "9789631195392"
                                      << "9789631195392";
        QTest::newRow("ISBN-13 hyphens") << "978-963-11-9539-2"
                                         << "9789631195392";
        QTest::newRow("ISBN-13 spaces, blanks around") << "  978 963 07 0123 5 "
                                                       << "9789630701235";
        // The weights 1 and 3 in turn give 102 over the first twelve digits, so 8 completes it to
        // 110.
        QTest::newRow("979 prefix") << "979-10-12345-67-8"
                                    << "9791012345678";
        // The prefix 978 replaces no digit, but the old check digit goes and a new one is
        // reckoned: 978963119539 sums to 138 with weights 1 and 3, so 2 follows. That it equals
        // the old digit is chance.
        QTest::newRow("ISBN-10 to 13") << "963-11-9539-2"
                                       << "9789631195392";
        QTest::newRow("ISBN-10 bare") << "9630701235"
                                      << "9789630701235";
        // Here the check digit does change: X stands for 10 in the ISBN-10, while 978080442957
        // sums to 117 and needs 3.
        QTest::newRow("ISBN-10 ending X") << "0-8044-2957-X"
                                          << "9780804429573";
        QTest::newRow("ISBN-10 ending small x") << "155404295x"
                                                << "9781554042951";
        // Blanks alone are a successful reading with an empty value, not a refusal, so the field
        // may be left out.
        QTest::newRow("empty is none") << "  "
                                       << "";
    }

    void isbnIsReadIntoItsOneForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(outcome(rules::readIsbn(typed)), stored);
    }

    void wrongIsbnIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("ISBN-13 check digit")
            << "978-963-11-9539-4"
            << "A(z) „978-963-11-9539-4” ellenőrző jegye hibás: a végén 4 áll, de 2 kellene. Nézze meg újra a számot.";
        // Weights 10 down to 2 over 963070123 give 226, which leaves 6 on division by 11, so the
        // digit is 11 - 6 = 5.
        QTest::newRow("ISBN-10 check digit")
            << "963-07-0123-X"
            << "A(z) „963-07-0123-X” ellenőrző jegye hibás: a végén X áll, de 5 kellene. Nézze meg újra a számot.";
        // The sum 199 leaves 1, so the check value is 10, which only X can write.
        QTest::newRow("ISBN-10 that should end X")
            << "0804429570"
            << "A(z) „0804429570” ellenőrző jegye hibás: a végén 0 áll, de X kellene. Nézze meg újra a számot.";
        QTest::newRow("X inside")
            << "96311X5392"
            << "A(z) „96311X5392” nem ISBN: a 10 jegyű ISBN számjegyekből áll, csak az utolsó lehet X.";
        QTest::newRow("X at the end of 13") << "978963119539X"
                                            << "A(z) „978963119539X” nem ISBN: a 13 jegyű ISBN csak számjegyekből áll.";
        // The last digit would not fit either (the sum 104 needs 6), so the expected message also
        // fixes that the prefix is judged before the check digit.
        QTest::newRow("other EAN-13")
            << "5996285011132"
            << "A(z) „5996285011132” nem ISBN: a 13 jegyű ISBN 978-cal vagy 979-cel kezdődik.";
        QTest::newRow("too short") << "963-11-953"
                                   << "A(z) „963-11-953” nem ISBN: az ISBN 10 vagy 13 jegyű, ez 8 jelből áll.";
        // The blank is not counted: four letters and three digits make 7.
        QTest::newRow("letters") << "ISBN 963"
                                 << "A(z) „ISBN 963” nem ISBN: az ISBN 10 vagy 13 jegyű, ez 7 jelből áll.";
    }

    void wrongIsbnIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(outcome(rules::readIsbn(typed)), QStringLiteral("! ") + message);
    }

    void issnIsReadAndChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("grouped") << "0133-2082"
                                 << "0133-2082";
        // The hyphen is put in on reading. Weights 8 down to 2 give 191, which leaves 4 on
        // division by 11, so the check digit is 11 - 4 = 7.
        QTest::newRow("bare") << "17876567"
                              << "1787-6567";
        QTest::newRow("check digit")
            << "0133-2083"
            << "! A(z) „0133-2083” ellenőrző jegye hibás: a végén 3 áll, de 2 kellene. Nézze meg újra a számot.";
        QTest::newRow("length")
            << "0133-208"
            << "! A(z) „0133-208” nem ISSN: az ISSN nyolc jegy (NNNN-NNNN), csak az utolsó lehet X.";
    }

    void issnIsReadAndChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(outcome(rules::readIssn(typed)), stored);
    }

    void backCoverScanIsTheIsbn_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("isbn");
        QTest::newRow("978") << "9789631195392"
                             << "9789631195392";
        QTest::newRow("979") << "9791012345678"
                             << "9791012345678";
        // Eighteen digits arrive as one scan: the first 13 are the ISBN, the last five, 51299, are
        // dropped.
        QTest::newRow("with a 5-digit price add-on") << "978963119539251299"
                                                     << "9789631195392";
        QTest::newRow("with a 2-digit add-on") << "978963070123503"
                                               << "9789630701235";
        QTest::newRow("inventory number") << "1234"
                                          << "-";
        QTest::newRow("another product's EAN-13") << "5996285011132"
                                                  << "-";
        QTest::newRow("misread check digit") << "9789631195394"
                                             << "-";
        // The same number is accepted by readIsbn when typed. A scan must carry the 13-digit form.
        QTest::newRow("ISBN-10 is typed, not scanned") << "9631195392"
                                                       << "-";
    }

    void backCoverScanIsTheIsbn()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, isbn);
        // The dash stands for an empty optional, so a scan that is no ISBN differs from one that
        // gives an empty text.
        QCOMPARE(rules::isbnFromScan(scanned).value_or(QStringLiteral("-")), isbn);
    }
};

QTEST_GUILESS_MAIN(IsbnRulesTest)
#include "tst_isbnrules.moc"
