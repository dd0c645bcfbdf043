#include "app/lookup.h"
#include "app/recordchange.h"
#include "app/tform1.h"
#include "app/ufo.h"

#include "core/conversions.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"

namespace {

// Row 0 is the header row, which the first fill turns into an ordinary row that can
// become current, by a click or by the move at the start of every later fill. Its id
// cell names nobody: choosing it is no choice.
std::int32_t chosenId(const ui::StringGrid& grid, int idColumn, int row)
{
    return row == 0 ? 0 : conversions::toInteger(grid.cell(idColumn, row));
}

// Another program may have deleted the member or the book since the fill, and a loan
// naming no one would stand in the list with an empty name for good.
bool memberAndBookThere(db::Query& query, std::int32_t tagazon, std::int32_t konyvazon)
{
    return rowExists(query, QStringLiteral("Select tagazon from tagok where tagazon=:tagazon"),
                     QStringLiteral("tagazon"), tagazon)
        && rowExists(query, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                     QStringLiteral("konyvazon"), konyvazon);
}

} // namespace

void TForm1::tagokSelectCell(int, int row, bool&)
{
    Ufo::kolcstag = chosenId(*tagok, 5, row);
}

void TForm1::konyvekSelectCell(int, int row, bool&)
{
    Ufo::kolcskonyv = chosenId(*konyvek, 5, row);
}

void TForm1::kolcsonzesSelectCell(int, int row, bool&)
{
    Ufo::valasztottkolcs = chosenId(*kolcsonzes, 2, row);
}

void TForm1::Button4Click()
{
    if (Ufo::kolcstag == 0 || Ufo::kolcskonyv == 0) {
        ui::showNotice(QStringLiteral("Válasszon tagot és könyvet!"));
        return;
    }
    if (!memberAndBookThere(altalanosq, Ufo::kolcstag, Ufo::kolcskonyv)) {
        ui::showNotice(QStringLiteral("A bejegyzés már nem létezik!"));
        kolcsbetolt();
        return;
    }

    altalanosq.clear();
    altalanosq.add(QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv)"));
    altalanosq.bindInteger(QStringLiteral("tag"), Ufo::kolcstag);
    altalanosq.bindInteger(QStringLiteral("konyv"), Ufo::kolcskonyv);
    altalanosq.execute();
    kolcsbetolt();
}

void TForm1::Button5Click()
{
    if (Ufo::valasztottkolcs == 0) {
        ui::showNotice(QStringLiteral("Válasszon kölcsönzést!"));
        return;
    }
    if (ui::askQuestion(QStringLiteral("Biztos hogy törli a bejegyzést?"))) {
        altalanosq.clear();
        altalanosq.add(QStringLiteral("Delete from tkolcsonzes where kolcsazon=:kolcsazon"));
        altalanosq.bindInteger(QStringLiteral("kolcsazon"), Ufo::valasztottkolcs);
        // A loan someone else deleted already is told; the list is refreshed either way.
        executeOnRecord(altalanosq);
    }
    kolcsbetolt();
}
