#include "books/bookcolumns.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "mainwindow/openloansnotice.h"
#include "mainwindow/ufo.h"
#include "records/names.h"
#include "records/recordchange.h"
#include "rules/books.h"
#include "rules/removal.h"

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

// The editor's book as add and change write it; an empty year box is no year.
rules::Book typedBook(const TForm1& form)
{
    return {form.cimedit->text(), Ufo::szerzo1azon, Ufo::szerzo2azon, Ufo::konyvkiado,
            rules::publicationYear(form.kiadevedit->text()), form.leiredit->text()};
}

// The book as the grid row the editor was loaded from shows it: ids and the year are
// whole numbers, shown empty where none is stored.
rules::Book loadedBook(const ui::StringGrid& grid, int row)
{
    const auto whole = [&](int column) -> std::optional<std::int32_t> {
        const QString cell = grid.cell(column, row);
        return cell.isEmpty() ? std::nullopt : std::optional(conversions::toInteger(cell));
    };
    using namespace bookcolumn;
    return {grid.cell(Title, row),   whole(FirstAuthorId), whole(SecondAuthorId), whole(PublisherId),
            whole(Year), grid.cell(Description, row)};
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

// The book as it is stored now, its names looked up.
QStringList shownValues(const rules::bookchange::ChangedMeanwhile& now)
{
    return {now.cim, Ufo::szerzonev(now.szerzo), Ufo::szerzonev(now.szerzo2), Ufo::kiadonev(now.kiado), now.kiadev,
            now.leiras};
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
    rules::addBook(Adatbazis_vendira, typedBook(*this));
    ui::showNotice(QStringLiteral("Rendben!"));
}

void TForm1::modbuttonClick()
{
    using namespace rules::bookchange;
    if (Ufo::valasztottkonyv == 0) {
        ui::showNotice(QStringLiteral("Nem jó kiválasztott elem! (nem lehet módosítani)"));
        return;
    }
    if (!ui::askQuestion(aboutSelectedBook(QStringLiteral("Biztosan módosítja az alábbi könyvet? "))))
        return;
    rules::BookChange change{Ufo::valasztottkonyv, typedBook(*this), std::nullopt};
    // A grid searched anew without the book shows nothing to compare with: that is
    // asked about as a change by another program.
    if (const std::optional<int> loadedRow = rowOfBook(*tablazat, change.book))
        change.loaded = loadedBook(*tablazat, *loadedRow);
    rules::BookChangeOutcome outcome = rules::changeBook(Adatbazis_vendira, change);
    if (const auto* now = std::get_if<ChangedMeanwhile>(&outcome)) {
        if (!records::askOverwrite(shownValues(*now))) {
            // The book as it is now, in the grid searched anew and in the editor.
            kereses();
            if (const std::optional<int> row = rowOfBook(*tablazat, change.book)) {
                bool canSelect = true;
                tablazatSelectCell(bookcolumn::BookId, *row, canSelect);
            }
            return;
        }
        change.overwrite = true;
        outcome = rules::changeBook(Adatbazis_vendira, change);
    }
    if (std::holds_alternative<Gone>(outcome))
        records::tellRecordGone();
    kereses();
}

void TForm1::KonyvtorolClick()
{
    using namespace rules::removal;
    if (Ufo::valasztottkonyv == 0)
        return;
    const std::int32_t book = Ufo::valasztottkonyv;
    rules::RemovalOutcome outcome = rules::removeRecord(Adatbazis_vendira, rules::LoansOf::Book, book, false);
    if (std::holds_alternative<AskFirst>(outcome)) {
        if (!ui::askQuestion(aboutSelectedBook(QStringLiteral("Biztosan törli az alábbi könyvet? "))))
            return;
        outcome = rules::removeRecord(Adatbazis_vendira, rules::LoansOf::Book, book, true);
    }
    if (const auto* open = std::get_if<LoansOpen>(&outcome)) {
        ui::showNotice(openLoansNotice(rules::LoansOf::Book, open->loans));
        return;
    }
    if (std::holds_alternative<Gone>(outcome))
        records::tellRecordGone();
    kereses();
}
