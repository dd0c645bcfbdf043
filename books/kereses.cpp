#include "app/cells.h"
#include "app/lookup.h"
#include "app/tform1.h"
#include "app/ufo.h"

#include "ui/combobox.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

namespace {

enum Basis {
    NoBasis = -1,
    ByAuthor = 0,
    ByTitle = 1,
    ByYear = 2,
    ByAuthorAndTitle = 3,
    ByDescription = 4,
    Everything = 5,
};

// A book row holds nine cells; the last four keep the ids out of sight.
constexpr int bookCells = 9;

} // namespace

void TForm1::FormActivate()
{
    tablazat->setColumnCount(5);
    tablazat->setCell(0, 0, QStringLiteral("cÍm"));
    tablazat->setCell(1, 0, QStringLiteral("szerző"));
    tablazat->setCell(2, 0, QStringLiteral("szerző2"));
    tablazat->setCell(3, 0, QStringLiteral("kiadó"));
    tablazat->setCell(4, 0, QStringLiteral("kiadva"));
    tablazat->setCell(5, 0, QStringLiteral("konyvazon"));
    Ufo::valasztottkonyv = 0;
}

void TForm1::KeresButton1Click()
{
    if (keresesalapja->itemIndex() == NoBasis) {
        ui::showNotice(QStringLiteral("Állítsa be a keresés alapját!"));
        return;
    }
    kereses();
}

void TForm1::kereses()
{
    altalanosq.clear();
    const QString pattern = QLatin1Char('%') + keresedit->text() + QLatin1Char('%');
    switch (keresesalapja->itemIndex()) {
    case ByAuthor:
        // "in", not "=": a pattern may match several authors, and each of their books belongs.
        altalanosq.add(QStringLiteral("Select * from tkonyvek where"));
        altalanosq.add(QStringLiteral("(szerzo in (select szerzoazon from tszerzo where nev like :mezo))"));
        altalanosq.add(QStringLiteral("or (szerzo2 in (select szerzoazon from tszerzo where nev like :mezo)   )"));
        altalanosq.bindText(QStringLiteral("mezo"), pattern);
        break;
    case ByTitle:
        altalanosq.add(QStringLiteral("Select * from tkonyvek where cim like :mezo"));
        altalanosq.bindText(QStringLiteral("mezo"), pattern);
        break;
    case ByYear:
    case ByAuthorAndTitle:
    case ByDescription:
        ui::showNotice(QStringLiteral("Ez a funkcio meg nem mukodik"));
        return;
    case Everything:
        altalanosq.add(QStringLiteral("Select * from tkonyvek"));
        break;
    default:
        return;
    }

    // The names of one list are looked up once each, however many books name them.
    const LookupMemo names;
    altalanosq.open();
    // An empty answer must not leave the last list, with its ids, looking like the answer.
    if (altalanosq.eof())
        tablazat->showNoRows(bookCells);
    for (int row = 1; !altalanosq.eof(); ++row) {
        tablazat->setCell(0, row, altalanosq.fieldText(QStringLiteral("cim")));
        tablazat->setCell(1, row, Ufo::szerzonev(altalanosq.fieldText(QStringLiteral("szerzo"))));
        tablazat->setCell(2, row, Ufo::szerzonev(altalanosq.fieldText(QStringLiteral("szerzo2"))));
        tablazat->setCell(3, row, Ufo::kiadonev(altalanosq.fieldText(QStringLiteral("kiado"))));
        tablazat->setCell(4, row, integerCell(altalanosq, QStringLiteral("kiadev")));
        tablazat->setCell(5, row, integerCell(altalanosq, QStringLiteral("konyvazon")));
        tablazat->setCell(6, row, integerCell(altalanosq, QStringLiteral("szerzo")));
        tablazat->setCell(7, row, integerCell(altalanosq, QStringLiteral("szerzo2")));
        tablazat->setCell(8, row, integerCell(altalanosq, QStringLiteral("kiado")));
        altalanosq.next();
        tablazat->setRowCount(row + 1);
    }
    altalanosq.close();
}
