#include "books/bookcolumns.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "records/cells.h"
#include "records/names.h"
#include "records/recordchange.h"

#include "core/conversions.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <optional>

namespace {

// A book row of the grid names no author, publisher or id where its row in the
// database held none (a row another program wrote): that is the none marker.
std::int32_t idOrNone(const QString& cell, std::int32_t none)
{
    return cell.isEmpty() ? none : conversions::toInteger(cell);
}

// The editor's book, in the order add and change bind it; the year converted already.
void bindBook(db::Query& query, const TForm1& form, std::int32_t kiadev)
{
    query.bindInteger(QStringLiteral("szerzo"), Ufo::szerzo1azon);
    query.bindInteger(QStringLiteral("szerzo2"), Ufo::szerzo2azon);
    query.bindText(QStringLiteral("cim"), form.cimedit->text());
    query.bindInteger(QStringLiteral("kiado"), Ufo::konyvkiado);
    query.bindInteger(QStringLiteral("kiadev"), kiadev);
    query.bindText(QStringLiteral("leiras"), form.leiredit->text());
}

// The columns a change compares with the book's grid row, the row the editor was
// loaded from; ids and the year are whole numbers, shown empty where none is stored.
// The description is compared from when the grid keeps it: one more entry here.
struct LoadedCell {
    const char* column;
    int cell;
    bool whole;
};
constexpr LoadedCell loadedCells[] = {
    {"cim", bookcolumn::Title, false},         {"szerzo", bookcolumn::FirstAuthorId, true},
    {"szerzo2", bookcolumn::SecondAuthorId, true}, {"kiado", bookcolumn::PublisherId, true},
    {"kiadev", bookcolumn::Year, true},          {"leiras", bookcolumn::Description, false},
};

void prepareChange(db::Query& query)
{
    query.clear();
    query.add(QStringLiteral("Update tkonyvek set szerzo=:szerzo,"));
    query.add(QStringLiteral("szerzo2=:szerzo2,cim=:cim, kiado=:kiado,"));
    query.add(QStringLiteral("kiadev=:kiadev, leiras=:leiras where konyvazon=:konyvazon"));
}

void bindChange(db::Query& query, const TForm1& form, std::int32_t kiadev)
{
    bindBook(query, form, kiadev);
    query.bindInteger(QStringLiteral("konyvazon"), Ufo::valasztottkonyv);
}

// The change, met only by a row that still holds what the grid row shows.
void prepareCheckedChange(db::Query& query, const ui::StringGrid& grid, int row, const TForm1& form,
                          std::int32_t kiadev)
{
    prepareChange(query);
    for (const LoadedCell& loaded : loadedCells) {
        const QString column = QLatin1String(loaded.column);
        if (!loaded.whole)
            query.add(QStringLiteral("and coalesce(%1,'')=coalesce(:regi_%1,'')").arg(column));
        else if (grid.cell(loaded.cell, row).isEmpty())
            query.add(QStringLiteral("and %1 is null").arg(column));
        else
            query.add(QStringLiteral("and %1=:regi_%1").arg(column));
    }
    bindChange(query, form, kiadev);
    for (const LoadedCell& loaded : loadedCells) {
        const QString parameter = QStringLiteral("regi_") + QLatin1String(loaded.column);
        const QString cell = grid.cell(loaded.cell, row);
        if (!loaded.whole)
            query.bindText(parameter, cell);
        else if (!cell.isEmpty())
            query.bindInteger(parameter, conversions::toInteger(cell));
    }
}

// The grid row of the book, where the last search listed it.
std::optional<int> rowOfBook(const ui::StringGrid& grid, std::int32_t id)
{
    const QString cell = conversions::toText(id);
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        if (grid.cell(bookcolumn::BookId, row) == cell)
            return row;
    }
    return std::nullopt;
}

// The book as it is stored now, its names looked up; none when it is gone.
std::optional<QStringList> storedBook(db::Query& query, std::int32_t id)
{
    query.clear();
    query.add(QStringLiteral("Select * from tkonyvek where konyvazon=:konyvazon"));
    query.bindInteger(QStringLiteral("konyvazon"), id);
    query.open();
    std::optional<QStringList> values;
    if (!query.eof())
        values = QStringList{query.fieldText(QStringLiteral("cim")),
                             Ufo::szerzonev(query.fieldText(QStringLiteral("szerzo"))),
                             Ufo::szerzonev(query.fieldText(QStringLiteral("szerzo2"))),
                             Ufo::kiadonev(query.fieldText(QStringLiteral("kiado"))),
                             integerCell(query, QStringLiteral("kiadev")).toString(),
                             query.fieldText(QStringLiteral("leiras"))};
    query.close();
    return values;
}

QString aboutSelectedBook(const QString& question)
{
    return question + Ufo::selectedBookAuthor + QStringLiteral(" : ") + Ufo::selectedBookTitle;
}

} // namespace

void TForm1::tablazatSelectCell(int column, int row, bool&)
{
    if (tablazat->cell(column, row).isEmpty()) {
        szerzoEdit1->clear();
        szerzoEdit2->clear();
        cimedit->clear();
        kiadedit->clear();
        kiadevedit->clear();
        Ufo::szerzo1azon = -1;
        Ufo::szerzo2azon = -1;
        Ufo::konyvkiado = 0;
        Ufo::valasztottkonyv = 0;
        return;
    }
    using namespace bookcolumn;
    Ufo::valasztottsor = row;
    Ufo::selectedBookAuthor = tablazat->cell(Author, row);
    Ufo::selectedBookTitle = tablazat->cell(Title, row);
    szerzoEdit1->setText(tablazat->cell(Author, row));
    szerzoEdit2->setText(tablazat->cell(SecondAuthor, row));
    cimedit->setText(tablazat->cell(Title, row));
    kiadedit->setText(tablazat->cell(Publisher, row));
    kiadevedit->setText(tablazat->cell(Year, row));
    // The book's own description, or a change would store whatever the box held before.
    leiredit->setText(tablazat->cell(Description, row));
    Ufo::szerzo1azon = idOrNone(tablazat->cell(FirstAuthorId, row), -1);
    Ufo::szerzo2azon = idOrNone(tablazat->cell(SecondAuthorId, row), -1);
    Ufo::konyvkiado = idOrNone(tablazat->cell(PublisherId, row), 0);
    Ufo::valasztottkonyv = idOrNone(tablazat->cell(BookId, row), 0);
}

bool TForm1::szerzoker(QString& nev)
{
    if (Uszerzokeres::Form2->showModal() == ui::ModalResult::None)
        return false;
    if (Uszerzokeres::valasztottszerzo == -1) {
        nev.clear();
        return true;
    }
    if (Uszerzokeres::valasztottszerzo == 0)
        return false;
    nev = pickedName(altalanosq, names::author, Uszerzokeres::valasztottszerzo);
    return true;
}

void TForm1::Button1Click()
{
    QString nev;
    if (!szerzoker(nev))
        return;
    Ufo::szerzo1azon = Uszerzokeres::valasztottszerzo;
    szerzoEdit1->setText(nev);
}

void TForm1::Button2Click()
{
    QString nev;
    if (!szerzoker(nev))
        return;
    Ufo::szerzo2azon = Uszerzokeres::valasztottszerzo;
    szerzoEdit2->setText(nev);
}

void TForm1::Button3Click()
{
    if (UKiadKeres::Form3->showModal() == ui::ModalResult::None)
        return;
    if (UKiadKeres::valasztottkiado == -1) {
        Ufo::konyvkiado = 0;
        kiadedit->clear();
        return;
    }
    // The id only once its name was found, so that the box never names another
    // publisher than the id.
    QString nev;
    kiadkeres(UKiadKeres::valasztottkiado, nev);
    Ufo::konyvkiado = UKiadKeres::valasztottkiado;
    kiadedit->setText(nev);
}

void TForm1::kiadkeres(std::int32_t kiadazon, QString& nev)
{
    nev = pickedName(altalanosq, names::publisher, kiadazon);
}

void TForm1::UpDown1Click(ui::UpDown::Direction button)
{
    const std::int32_t year = conversions::toInteger(kiadevedit->text());
    const std::int32_t stepped =
        button == ui::UpDown::Direction::Up ? conversions::add(year, 1) : conversions::subtract(year, 1);
    kiadevedit->setText(conversions::toText(stepped));
}

void TForm1::konyvhozzabuttonClick()
{
    const std::int32_t kiadev = conversions::toInteger(kiadevedit->text());
    altalanosq.clear();
    altalanosq.add(QStringLiteral("insert into tkonyvek"));
    altalanosq.add(QStringLiteral("(szerzo,szerzo2,cim,kiado,kiadev,leiras)"));
    altalanosq.add(QStringLiteral("values (:szerzo, :szerzo2, :cim, :kiado, :kiadev, :leiras)"));
    bindBook(altalanosq, *this, kiadev);
    altalanosq.execute();
    ui::showNotice(QStringLiteral("Rendben!"));
}

void TForm1::modbuttonClick()
{
    if (Ufo::valasztottkonyv == 0) {
        ui::showNotice(QStringLiteral("Nem jó kiválasztott elem! (nem lehet módosítani)"));
        return;
    }
    if (!ui::askQuestion(aboutSelectedBook(QStringLiteral("Biztosan módosítja az alábbi könyvet? "))))
        return;
    const std::int32_t kiadev = conversions::toInteger(kiadevedit->text());
    const std::int32_t book = Ufo::valasztottkonyv;
    // A grid searched anew without the book shows nothing to compare with: that is
    // asked about as a change by another program.
    if (const std::optional<int> loadedRow = rowOfBook(*tablazat, book)) {
        prepareCheckedChange(altalanosq, *tablazat, *loadedRow, *this, kiadev);
        if (altalanosq.execute() > 0) {
            kereses();
            return;
        }
    }
    const std::optional<QStringList> now = storedBook(altalanosq, book);
    if (!now) {
        records::tellRecordGone();
        kereses();
        return;
    }
    if (!records::askOverwrite(*now)) {
        // The book as it is now, in the grid searched anew and in the editor.
        kereses();
        if (const std::optional<int> row = rowOfBook(*tablazat, book)) {
            bool canSelect = true;
            tablazatSelectCell(bookcolumn::BookId, *row, canSelect);
        }
        return;
    }
    prepareChange(altalanosq);
    bindChange(altalanosq, *this, kiadev);
    records::executeOnRecord(altalanosq);
    kereses();
}

void TForm1::KonyvtorolClick()
{
    if (Ufo::valasztottkonyv == 0)
        return;
    if (records::deleteRecord(altalanosq, {QStringLiteral("Delete from tkonyvek where konyvazon=:konyvazon")},
                              QStringLiteral("konyvazon"), Ufo::valasztottkonyv,
                              aboutSelectedBook(QStringLiteral("Biztosan törli az alábbi könyvet? "))))
        kereses();
}
