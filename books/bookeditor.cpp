#include "books/bookcolumns.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "records/names.h"
#include "records/recordchange.h"

#include "core/conversions.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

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
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Update tkonyvek set szerzo=:szerzo,"));
    altalanosq.add(QStringLiteral("szerzo2=:szerzo2,cim=:cim, kiado=:kiado,"));
    altalanosq.add(QStringLiteral("kiadev=:kiadev, leiras=:leiras where konyvazon=:konyvazon"));
    bindBook(altalanosq, *this, kiadev);
    altalanosq.bindInteger(QStringLiteral("konyvazon"), Ufo::valasztottkonyv);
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
