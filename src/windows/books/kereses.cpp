#include "books/bookpage.h"

#include "books/bookcolumns.h"
#include "books/booksearch.h"
#include "books/searchbasis.h"
#include "recordeditor/lookup.h"
#include "recordeditor/names.h"
#include "records/cells.h"
#include "rules/isbn.h"

#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>

void BookPage::FormActivate()
{
    using namespace bookcolumn;
    tablazat->setColumnCount(shown);
    tablazat->setCell(Title, 0, QStringLiteral("cÍm"));
    tablazat->setCell(Author, 0, QStringLiteral("szerző"));
    tablazat->setCell(SecondAuthor, 0, QStringLiteral("szerző2"));
    tablazat->setCell(Publisher, 0, QStringLiteral("kiadó"));
    tablazat->setCell(Year, 0, QStringLiteral("kiadva"));
    tablazat->setCell(BookId, 0, QStringLiteral("konyvazon"));
    valasztottkonyv = 0;
}

void BookPage::KeresButton1Click()
{
    // A barcode reader at a back cover sends the book's ISBN whatever basis is chosen.
    if (rules::isbnFromScan(keresedit->text()))
        keresesalapja->setItemIndex(ByIsbn);
    if (keresesalapja->itemIndex() == NoBasis) {
        ui::showNotice(QStringLiteral("Állítsa be a keresés alapját!"));
        return;
    }
    kereses();
}

// The search walks its books on the first query object, so their names come from the
// second one; the ids are handed on as the text the walk read.
QString BookPage::szerzonev(const QString& szerzoazon)
{
    return lookUpText(altalanosq2, names::author, szerzoazon);
}

QString BookPage::kiadonev(const QString& kiadoazon)
{
    return lookUpText(altalanosq2, names::publisher, kiadoazon);
}

void BookPage::kereses()
{
    if (!prepareBookSearch(m_database, altalanosq,
                           {keresesalapja->itemIndex(), keresedit->text(), ekezetnelkul->isChecked()}))
        return;

    // The names of one list are looked up once each, however many books name them.
    const LookupMemo names;
    // Each row's texts are read into these, which keep their room from row to row, and
    // written from there into the grid's row: no string is made for a cell.
    QString title;
    QString description;
    altalanosq.open();
    // An empty answer must not leave the last list, with its ids, looking like the answer.
    if (altalanosq.eof())
        tablazat->showNoRows(bookcolumn::cells);
    for (int row = 1; !altalanosq.eof(); ++row) {
        using namespace bookcolumn;
        altalanosq.readFieldText(QStringLiteral("cim"), title);
        tablazat->setCell(Title, row, title);
        tablazat->setCell(Author, row, szerzonev(altalanosq.fieldText(QStringLiteral("szerzo"))));
        tablazat->setCell(SecondAuthor, row, szerzonev(altalanosq.fieldText(QStringLiteral("szerzo2"))));
        tablazat->setCell(Publisher, row, kiadonev(altalanosq.fieldText(QStringLiteral("kiado"))));
        tablazat->setCell(Year, row, integerCell(altalanosq, QStringLiteral("kiadev")));
        tablazat->setCell(BookId, row, integerCell(altalanosq, QStringLiteral("konyvazon")));
        tablazat->setCell(FirstAuthorId, row, integerCell(altalanosq, QStringLiteral("szerzo")));
        tablazat->setCell(SecondAuthorId, row, integerCell(altalanosq, QStringLiteral("szerzo2")));
        tablazat->setCell(PublisherId, row, integerCell(altalanosq, QStringLiteral("kiado")));
        altalanosq.readFieldText(QStringLiteral("leiras"), description);
        tablazat->setCell(Description, row, description);
        altalanosq.next();
        tablazat->setRowCount(row + 1);
    }
    altalanosq.close();
    followLoadedBook();
}
