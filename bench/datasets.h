#pragma once

#include <QDate>
#include <QString>

class QSqlDatabase;

namespace bench {

// Raised whenever the generator makes other rows than before.
constexpr int edition = 5;

// How many rows a data set holds.
struct DataSetSize {
    QString name;
    int books;
    int authors;
    int publishers;
    int members;
    int loans;
    int returned; // loans given back, kept as history
    int copies; // every book one, every other book a second
};

// S, M, L and XL; the name given in any case. Fails the program for another name.
DataSetSize dataSetSize(const QString& name);

// What the searches of the benchmark look for, and what they find in every size.
struct SearchTexts {
    QString tenthOfTitles; // a "Cím" search matching about a tenth of the books
    QString threeTitles; // a "Cím" search matching exactly three books
    QString oneAuthor; // a "Szerző" search matching one author's name
    QString yearRange; // a "Kiadás éve" search of eleven years
    QString authorAndTitle; // a "Szerző+cím" search: two words of titles, in other cases
    QString description; // a "Leírás" search matching a sixth of the books
    QString isbn; // an "ISBN" search, as a back cover's barcode gives it, matching one book
};
SearchTexts searchTexts();

// The day the data sets are made for: loans were recorded on the 120 days up to it.
QDate today();

// Fills the register's empty tables through the connection, deterministically: the
// same size gives the same rows on every run and every engine. A tenth of the books
// have no second author (-1); a few books name a deleted author or publisher, and a
// few loans a deleted member or book. The loans given back were lent over the five
// years before the current ones, a fifth of them extended. Each book has a copy, every
// other book a second, numbered in the books' order, come in over the years from 2000;
// the loans name no copy, as those recorded before copies were kept. Every book has a
// full catalogue record: an ISBN of its own, every area filled, two subject headings,
// every twentieth of another document type, every seventh a third author.
void generate(QSqlDatabase& connection, const DataSetSize& size);

} // namespace bench
