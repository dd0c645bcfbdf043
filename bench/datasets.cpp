/*
 * Fills a register's tables with library rows reckoned from the row number alone, with no random
 * source and no clock. The word lists, personName and isbnOf turn an index into text, and
 * searchTexts draws on them too, so a changed word changes the search with it. generate works in
 * one transaction: BatchInsert objects gather rows and write them in bulk, the remainder when
 * their block ends, and only afterwards are the surplus records deleted. Rows name each other by
 * insertion position, so the order and number of inserts matter.
 */
#include "datasets.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace bench {

namespace {

const QStringList families{
    QStringLiteral("Kovács"),  QStringLiteral("Szabó"),   QStringLiteral("Tóth"),     QStringLiteral("Varga"),
    QStringLiteral("Horváth"), QStringLiteral("Kiss"),    QStringLiteral("Molnár"),   QStringLiteral("Németh"),
    QStringLiteral("Farkas"),  QStringLiteral("Balogh"),  QStringLiteral("Papp"),     QStringLiteral("Takács"),
    QStringLiteral("Juhász"),  QStringLiteral("Lakatos"), QStringLiteral("Mészáros"), QStringLiteral("Oláh"),
    QStringLiteral("Simon"),   QStringLiteral("Rácz"),    QStringLiteral("Fekete"),   QStringLiteral("Szilágyi"),
    QStringLiteral("Török"),   QStringLiteral("Fehér"),   QStringLiteral("Balázs"),   QStringLiteral("Gál"),
    QStringLiteral("Kis"),     QStringLiteral("Szűcs"),   QStringLiteral("Kocsis"),   QStringLiteral("Orsós"),
    QStringLiteral("Pintér"),  QStringLiteral("Fodor"),   QStringLiteral("Szalai"),   QStringLiteral("Sipos"),
    QStringLiteral("Magyar"),  QStringLiteral("Lukács"),  QStringLiteral("Gulyás"),   QStringLiteral("Biró"),
    QStringLiteral("Király"),  QStringLiteral("Katona"),  QStringLiteral("László"),   QStringLiteral("Jakab"),
};

const QStringList givens{
    QStringLiteral("Ábel"),    QStringLiteral("Bence"),    QStringLiteral("Csaba"),   QStringLiteral("Dénes"),
    QStringLiteral("Ede"),     QStringLiteral("Ferenc"),   QStringLiteral("Gyula"),   QStringLiteral("Henrik"),
    QStringLiteral("Imre"),    QStringLiteral("János"),    QStringLiteral("Károly"),  QStringLiteral("Lőrinc"),
    QStringLiteral("Miklós"),  QStringLiteral("Nándor"),   QStringLiteral("Ottó"),    QStringLiteral("Pál"),
    QStringLiteral("Rezső"),   QStringLiteral("Sándor"),   QStringLiteral("Tivadar"), QStringLiteral("Ubul"),
    QStringLiteral("Vilmos"),  QStringLiteral("Zoltán"),   QStringLiteral("Ágnes"),   QStringLiteral("Borbála"),
    QStringLiteral("Cecília"), QStringLiteral("Dóra"),     QStringLiteral("Emőke"),   QStringLiteral("Flóra"),
    QStringLiteral("Gizella"), QStringLiteral("Hajnalka"), QStringLiteral("Ilona"),   QStringLiteral("Judit"),
    QStringLiteral("Klára"),   QStringLiteral("Lenke"),    QStringLiteral("Mária"),   QStringLiteral("Noémi"),
    QStringLiteral("Orsolya"), QStringLiteral("Piroska"),  QStringLiteral("Rozália"), QStringLiteral("Sára"),
    QStringLiteral("Tünde"),   QStringLiteral("Valéria"),  QStringLiteral("Zsófia"),  QStringLiteral("Aranka"),
    QStringLiteral("Bernát"),  QStringLiteral("Dezső"),    QStringLiteral("Elemér"),  QStringLiteral("Frigyes"),
    QStringLiteral("Gedeon"),  QStringLiteral("Huba"),
};

// Ten opening words, one per tenth of the titles; none occurs inside another title.
const QStringList seasons{
    QStringLiteral("Tavaszi"), QStringLiteral("Nyári"),   QStringLiteral("Őszi"),   QStringLiteral("Téli"),
    QStringLiteral("Hajnali"), QStringLiteral("Esti"),    QStringLiteral("Éjféli"), QStringLiteral("Délutáni"),
    QStringLiteral("Reggeli"), QStringLiteral("Alkonyi"),
};

// A description takes the binding at i % 6. The first word must not occur inside another, or the
// description search would find more than a sixth of the books.
const QStringList bindings{QStringLiteral("félbőr"),   QStringLiteral("vászon"), QStringLiteral("papír"),
                           QStringLiteral("egészbőr"), QStringLiteral("karton"), QStringLiteral("fűzött")};

const QStringList nouns{
    QStringLiteral("álom"), QStringLiteral("utazás"),  QStringLiteral("levél"), QStringLiteral("vihar"),
    QStringLiteral("kert"), QStringLiteral("harang"),  QStringLiteral("folyó"), QStringLiteral("mező"),
    QStringLiteral("ének"), QStringLiteral("csillag"), QStringLiteral("kapu"),  QStringLiteral("torony"),
    QStringLiteral("erdő"), QStringLiteral("hegy"),    QStringLiteral("tó"),    QStringLiteral("sziget"),
};

const QStringList cities{
    QStringLiteral("Budapest"), QStringLiteral("Debrecen"), QStringLiteral("Szeged"), QStringLiteral("Pécs"),
    QStringLiteral("Győr"),     QStringLiteral("Miskolc"),  QStringLiteral("Eger"),   QStringLiteral("Sopron"),
};

// The three books the small search finds; no other title holds the word.
const QString rareWord = QStringLiteral("Zúzmara");

// The ISBN-13 of a book's number, its check digit reckoned: 978963 and six digits.
QString isbnOf(int book)
{
    const QString digits = QStringLiteral("978963%1").arg(book, 6, 10, QLatin1Char('0'));
    // The first twelve digits are weighted 1 and 3 by turns from the left: book 2 is 978963000002,
    // whose sum is 86.
    int sum = 0;
    for (int at = 0; at < 12; ++at)
        sum += digits.at(at).digitValue() * (at % 2 == 0 ? 1 : 3);
    // Lifts the sum to a multiple of ten: 86 gives 10 - 6 = 4, so 9789630000024. The outer
    // remainder turns the 10 of a sum ending in 0 into 0.
    return digits + QString::number((10 - sum % 10) % 10);
}

const QStringList documentTypes{QStringLiteral("könyv"),
                                QStringLiteral("bekötött periodikum"),
                                QStringLiteral("térkép"),
                                QStringLiteral("kotta"),
                                QStringLiteral("kézirat"),
                                QStringLiteral("kép"),
                                QStringLiteral("hangfelvétel"),
                                QStringLiteral("videofelvétel"),
                                QStringLiteral("elektronikus dokumentum"),
                                QStringLiteral("egyéb")};

// Goes through the forty family names before moving to the next given name: index 41 is Szabó
// Bence. Index 2000 has used up the pairs and starts over as "Kovács Ábel 2.", so different
// indexes never share a name.
QString personName(int index)
{
    const QString name =
        families.at(index % families.size()) + u' ' + givens.at(index / families.size() % givens.size());
    const int round = index / (families.size() * givens.size());
    return round == 0 ? name : name + QStringLiteral(" %1.").arg(round + 1);
}

// Runs one insert for many rows at once: a round trip per few hundred rows.
class BatchInsert {
public:
    BatchInsert(QSqlDatabase& connection, QString table, QStringList columns)
        : m_connection(connection)
        , m_table(std::move(table))
        , m_columns(std::move(columns))
    {
    }
    // Writes the rows short of a full batch, so a table is complete only once its batch leaves
    // scope: 1003 books go out as 500, 500 and, here, 3.
    ~BatchInsert() { flush(); }

    void add(const QVariantList& row)
    {
        // Joins the row's values onto one flat list, so a row must hold one value per column in
        // the columns' order, or the values after it bind to the wrong columns.
        m_values.append(row);
        if (++m_rows == batchRows)
            flush();
    }

    void flush()
    {
        // After a full batch has just been sent nothing is left, and an insert without value
        // groups would be invalid SQL.
        if (m_rows == 0)
            return;
        const QString placeholders =
            QStringLiteral("(") + QStringList(m_columns.size(), QStringLiteral("?")).join(u',') + u')';
        QSqlQuery query(m_connection);
        const QString sql = QStringLiteral("insert into %1 (%2) values %3")
                                .arg(m_table, m_columns.join(u','), QStringList(m_rows, placeholders).join(u','));
        if (!query.prepare(sql))
            qFatal("%s", qPrintable(query.lastError().text()));
        for (const QVariant& value : std::as_const(m_values))
            query.addBindValue(value);
        // qFatal ends the program before generate commits, so a failed insert leaves no
        // half-filled register.
        if (!query.exec())
            qFatal("%s", qPrintable(query.lastError().text()));
        m_values.clear();
        m_rows = 0;
    }

private:
    // The books are the widest rows: 19 columns by 500 rows bind 9500 values in one statement, a
    // number engines limit (PostgreSQL's protocol to 65535).
    static constexpr int batchRows = 500;
    QSqlDatabase& m_connection;
    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
    int m_rows = 0;
};

void run(QSqlDatabase& connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}

} // namespace

// Fixed rather than read from the clock, since the loans' dates are counted back from it; another
// day makes other rows.
QDate today()
{
    return {2026, 12, 16};
}

// The numbers follow the struct's fields: books, authors, publishers, members, loans, returned,
// copies. Copies must be one and a half times the books, as generate's loop makes them: 1000 books
// give 500 + 2 * 500 = 1500.
DataSetSize dataSetSize(const QString& name)
{
    if (name == u"S")
        return {name, 1000, 200, 50, 1000, 500, 5000, 1500};
    if (name == u"M")
        return {name, 10000, 1000, 200, 5000, 5000, 50000, 15000};
    if (name == u"L")
        return {name, 100000, 2000, 500, 10000, 50000, 500000, 150000};
    // Ten times L's books, copies and names, its members and loans as L's: the full
    // list's memory at the size of a large library.
    if (name == u"XL")
        return {name, 1000000, 20000, 5000, 10000, 50000, 500000, 1500000};
    qFatal("unknown data set size '%s' (S, M, L or XL)", qPrintable(name));
}

// The authorAndTitle text comes out as "tavaszi ÁLOM" and the description as "FÉLBŐR", so these
// searches must ignore case, accented letters included. personName(7) is Németh Ábel.
SearchTexts searchTexts()
{
    return {seasons.first(),
            rareWord,
            personName(7),
            QStringLiteral("1850-1860"),
            seasons.first().toLower() + u' ' + nouns.first().toUpper(),
            bindings.first().toUpper(),
            isbnOf(2)};
}

// Counts on the empty tables numbering their rows from 1 in insertion order, so that the row made
// at i has the key i + 1 by which other tables name it.
void generate(QSqlDatabase& connection, const DataSetSize& size)
{
    // Records made only to be deleted, so that a few rows name a record that is gone.
    constexpr int doomed = 3;
    if (!connection.transaction())
        qFatal("%s", qPrintable(connection.lastError().text()));
    {
        // Closing this block destroys its batches, which sends their last rows. The deletes below
        // must stay outside it, or they would run before those rows are written.
        BatchInsert authors(connection, QStringLiteral("tszerzo"),
                            {QStringLiteral("nev"), QStringLiteral("szul"), QStringLiteral("nemzetisege")});
        for (int i = 0; i < size.authors + doomed; ++i)
            authors.add({personName(i), QString::number(1780 + i % 200), QStringLiteral("magyar")});

        BatchInsert publishers(connection, QStringLiteral("kiado"), {QStringLiteral("kiadnev")});
        for (int i = 0; i < size.publishers + doomed; ++i)
            publishers.add({QStringLiteral("%1 Kiadó %2").arg(cities.at(i % cities.size())).arg(i + 1)});

        BatchInsert books(connection, QStringLiteral("tkonyvek"),
                          {QStringLiteral("cim"), QStringLiteral("szerzo"), QStringLiteral("szerzo2"),
                           QStringLiteral("kiado"), QStringLiteral("kiadev"), QStringLiteral("leiras"),
                           QStringLiteral("isbn"), QStringLiteral("alcim"), QStringLiteral("szerzosegikozles"),
                           QStringLiteral("kiadasjelzes"), QStringLiteral("kiadashelye"), QStringLiteral("terjedelem"),
                           QStringLiteral("meret"), QStringLiteral("sorozat"), QStringLiteral("sorozatszam"),
                           QStringLiteral("nyelv"), QStringLiteral("eto"), QStringLiteral("megjegyzes"),
                           QStringLiteral("dokumentumtipus")});
        BatchInsert headings(connection, QStringLiteral("ttargyszavak"),
                             {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("targyszo")});
        BatchInsert furtherAuthors(connection, QStringLiteral("ttovabbiszerzok"),
                                   {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("szerzo")});
        // Counted from 0: 101, 503 and 993 for S. None is a multiple of ten in any size, so they
        // never replace the first opening word, and the search for it still finds exactly a tenth.
        const int rare[] = {size.books / 10 + 1, size.books / 2 + 3, size.books - 7};
        for (int i = 0; i < size.books + doomed; ++i) {
            const QString opening =
                (i == rare[0] || i == rare[1] || i == rare[2]) ? rareWord + u's' : seasons.at(i % seasons.size());
            // The noun moves on after each ten books, so opening and noun make 160 pairs: i = 160
            // gives "Tavaszi álom 161". The closing number is the book's key and keeps titles
            // distinct.
            const QString title =
                QStringLiteral("%1 %2 %3").arg(opening, nouns.at(i / seasons.size() % nouns.size())).arg(i + 1);
            int first = (i * 37) % size.authors + 1;
            // Never the first author again: the two products differ by 16 * i + 11, which is odd,
            // while the author counts are even.
            int second = i % 10 == 9 ? -1 : (i * 53 + 11) % size.authors + 1;
            int publisher = (i * 13) % size.publishers + 1;
            // The first three books point at the surplus records: for S, authors 201 to 203 and
            // publishers 51 to 53.
            if (i < doomed) {
                first = size.authors + 1 + i;
                publisher = size.publishers + 1 + i;
            }
            // The values stand in the order of the column list above. personName(first - 1) is the
            // name stored under the key first, so the text naming the author agrees with the
            // reference, even for a deleted author.
            books.add(
                {title, first, second, publisher, 1800 + i % 225,
                 QStringLiteral("%1 kötés, %2. kiadás").arg(bindings.at(i % bindings.size())).arg(i % 9 + 1),
                 isbnOf(i + 1), QStringLiteral("elbeszélések"), QStringLiteral("írta %1").arg(personName(first - 1)),
                 QStringLiteral("%1. kiad.").arg(i % 9 + 1), cities.at(i % cities.size()),
                 QStringLiteral("%1 p. : ill.").arg(100 + i % 400), QStringLiteral("20 cm"),
                 QStringLiteral("Magyar remekírók"), QString::number(i % 90 + 1), QStringLiteral("hun"),
                 QStringLiteral("894.511-3%1").arg(i % 10), QStringLiteral("Bibliogr.: %1. p.").arg(90 + i % 300),
                 i % 20 == 19 ? documentTypes.at(1 + i / 20 % (documentTypes.size() - 1)) : documentTypes.first()});
            headings.add({i + 1, 1, QStringLiteral("helytörténet")});
            // Dividing by 8 first keeps this city independent of the place of publication, i % 8:
            // the book at i = 8 is published in Budapest and has the heading Debrecen.
            headings.add({i + 1, 2, cities.at(i / 8 % cities.size())});
            if (i % 7 == 6)
                furtherAuthors.add({i + 1, 1, (i * 71 + 5) % size.authors + 1});
        }

        BatchInsert members(connection, QStringLiteral("tagok"),
                            {QStringLiteral("nev"), QStringLiteral("anyjanev"), QStringLiteral("cim"),
                             QStringLiteral("telszam"), QStringLiteral("szemigszam")});
        for (int i = 0; i < size.members + doomed; ++i) {
            members.add({personName(i * 3 + 1), personName(i * 5 + 2),
                         QStringLiteral("%1, Fő utca %2.").arg(cities.at(i % cities.size())).arg(i % 120 + 1),
                         QStringLiteral("06-30-%1").arg(1000000 + i * 7919 % 9000000),
                         QStringLiteral("%1AB").arg(100000 + i, 6, 10, QLatin1Char('0'))});
        }

        BatchInsert loans(connection, QStringLiteral("tkolcsonzes"),
                          {QStringLiteral("tag"), QStringLiteral("konyv"), QStringLiteral("kolcsdatum")});
        for (int i = 0; i < size.loans; ++i) {
            int member = (i * 7919) % size.members + 1;
            int book = (i * 104729) % size.books + 1;
            // Three loans lose their member and the next three their book, so the two cases stay
            // apart: for S, members 1001 to 1003, then books 1001 to 1003.
            if (i < doomed)
                member = size.members + 1 + i;
            else if (i < 2 * doomed)
                book = size.books + 1 + (i - doomed);
            loans.add({member, book, today().addDays(-(i % 120)).toString(Qt::ISODate)});
        }

        BatchInsert returned(connection, QStringLiteral("tkolcsonzes_elozmeny"),
                             {QStringLiteral("kolcsazon"), QStringLiteral("tag"), QStringLiteral("konyv"),
                              QStringLiteral("kolcsdatum"), QStringLiteral("hatarido"), QStringLiteral("visszahozva")});
        for (int i = 0; i < size.returned; ++i) {
            // Reckoned in 64 bits: with 500000 rows, i * 7907 reaches about 3.95 billion, beyond a
            // 32-bit int.
            const int member = int((qint64(i) * 7907) % size.members) + 1;
            const int book = int((qint64(i) * 104723) % size.books) + 1;
            // Starts 121 days back, just before the oldest loan still out, which is 119 days old
            // at most.
            const QDate lent = today().addDays(-121 - i % 1800);
            const QVariant extended = i % 5 == 0 ? QVariant(lent.addDays(60).toString(Qt::ISODate)) : QVariant();
            // Loan numbers go on after those of the current loans, so the two tables share none. A
            // book is back after 1 to 40 days, thus at least 81 days before today().
            returned.add({size.loans + i + 1, member, book, lent.toString(Qt::ISODate), extended,
                          lent.addDays(1 + i % 40).toString(Qt::ISODate)});
        }
    }
    {
        const QStringList sources{QStringLiteral("vétel"), QStringLiteral("ajándék"), QStringLiteral("csere"),
                                  QStringLiteral("egyéb")};
        BatchInsert copies(connection, QStringLiteral("tpeldany"),
                           {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                            QStringLiteral("beszerzes"), QStringLiteral("forras"), QStringLiteral("ar")});
        int number = 0;
        for (int book = 1; book <= size.books && number < size.copies; ++book) {
            for (int copy = 0; copy < (book % 2 == 0 ? 2 : 1) && number < size.copies; ++copy) {
                ++number;
                // Spreads the numbers over 9497 days, so dates never go back as numbers grow: for
                // S, number 1 came on 2000-01-07 and the last on 2026-01-01. XL's product needs
                // the 64 bits.
                const QDate came = QDate(2000, 1, 1).addDays(qint64(number) * 9497 / size.copies);
                copies.add({book, number, QStringLiteral("%1 %2").arg(QChar(u'A' + book % 26)).arg(book % 1000),
                            came.toString(Qt::ISODate), sources.at(number % sources.size()), 500 + number % 50 * 100});
            }
        }
    }
    // The copies were inserted with numbers of their own, so the counter is brought up to the last
    // of them.
    run(connection, QStringLiteral("update tpeldany_szamlalo set utolso = %1").arg(size.copies));
    // The surplus records go only now that the rows naming them are written; the books and loans
    // among those rows stay and name missing keys.
    run(connection, QStringLiteral("delete from tszerzo where szerzoazon > %1").arg(size.authors));
    run(connection, QStringLiteral("delete from kiado where kiadazon > %1").arg(size.publishers));
    run(connection, QStringLiteral("delete from tagok where tagazon > %1").arg(size.members));
    run(connection, QStringLiteral("delete from tkonyvek where konyvazon > %1").arg(size.books));
    // A deleted book's headings and further authors go with it, unlike the loans that name it.
    run(connection, QStringLiteral("delete from ttargyszavak where konyv > %1").arg(size.books));
    run(connection, QStringLiteral("delete from ttovabbiszerzok where konyv > %1").arg(size.books));
    if (!connection.commit())
        qFatal("%s", qPrintable(connection.lastError().text()));
}

} // namespace bench
