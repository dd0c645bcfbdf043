/*
 * Fills the main window's book grid from a search and keeps in it everything the book editor later
 * needs. FormActivate sets the columns and headings, KeresButton1Click checks that a search basis
 * is chosen, and kereses runs the query and copies its rows. The grid is the only store of the
 * result: the editor reads ids and descriptions back from its cells, not from the database.
 */
#include "books/bookcolumns.h"
#include "books/booksearch.h"
#include "books/searchbasis.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "records/cells.h"
#include "records/lookup.h"

#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

// The author ids, the publisher id and the description get no heading, yet kereses writes them for
// each book and tablazatSelectCell reads them.
void TForm1::FormActivate()
{
    using namespace bookcolumn;
    tablazat->setColumnCount(shown);
    tablazat->setCell(Title, 0, QStringLiteral("cÍm"));
    tablazat->setCell(Author, 0, QStringLiteral("szerző"));
    tablazat->setCell(SecondAuthor, 0, QStringLiteral("szerző2"));
    tablazat->setCell(Publisher, 0, QStringLiteral("kiadó"));
    tablazat->setCell(Year, 0, QStringLiteral("kiadva"));
    tablazat->setCell(BookId, 0, QStringLiteral("konyvazon"));
    // 0 stands for no book chosen: modbuttonClick then refuses with a notice and KonyvtorolClick
    // does nothing.
    Ufo::valasztottkonyv = 0;
}

void TForm1::KeresButton1Click()
{
    // The refresh after a change or removal calls kereses directly and so passes this notice by.
    if (keresesalapja->itemIndex() == NoBasis) {
        ui::showNotice(QStringLiteral("Állítsa be a keresés alapját!"));
        return;
    }
    kereses();
}

void TForm1::kereses()
{
    // A search that cannot be prepared leaves the grid as it was.
    if (!prepareBookSearch(altalanosq, keresesalapja->itemIndex(), keresedit->text()))
        return;

    // The names of one list are looked up once each, however many books name them.
    const LookupMemo names;
    altalanosq.open();
    // An empty answer must not leave the last list, with its ids, looking like the answer.
    if (altalanosq.eof())
        tablazat->showNoRows(bookcolumn::cells);
    for (int row = 1; !altalanosq.eof(); ++row) {
        using namespace bookcolumn;
        tablazat->setCell(Title, row, altalanosq.fieldText(QStringLiteral("cim")));
        tablazat->setCell(Author, row, Ufo::szerzonev(altalanosq.fieldText(QStringLiteral("szerzo"))));
        tablazat->setCell(SecondAuthor, row, Ufo::szerzonev(altalanosq.fieldText(QStringLiteral("szerzo2"))));
        tablazat->setCell(Publisher, row, Ufo::kiadonev(altalanosq.fieldText(QStringLiteral("kiado"))));
        tablazat->setCell(Year, row, integerCell(altalanosq, QStringLiteral("kiadev")));
        tablazat->setCell(BookId, row, integerCell(altalanosq, QStringLiteral("konyvazon")));
        // The ids stand beside the looked-up names because the editor stores ids; an empty cell is
        // read back as -1 for an author and 0 for a publisher.
        tablazat->setCell(FirstAuthorId, row, integerCell(altalanosq, QStringLiteral("szerzo")));
        tablazat->setCell(SecondAuthorId, row, integerCell(altalanosq, QStringLiteral("szerzo2")));
        tablazat->setCell(PublisherId, row, integerCell(altalanosq, QStringLiteral("kiado")));
        tablazat->setCell(Description, row, altalanosq.fieldText(QStringLiteral("leiras")));
        altalanosq.next();
        // Row 0 holds the headings, so the third book gives 4 rows. Setting the count also drops
        // what a longer earlier list left below.
        tablazat->setRowCount(row + 1);
    }
    altalanosq.close();
}
