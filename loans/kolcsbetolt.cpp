/*
 * Refills the three grids of the loans page from the members, books and loans tables, in that
 * order, each with its captions in row 0 and one record per row from row 1. Members are walked on
 * altalanosq, which is closed before the books and loans go through altalanosq2, since their name
 * lookups need the first object. A cell of each row holds the record's id, which the selection
 * handlers read back from the grid. The looks of the loan rows are cleared before those rows
 * change and set again once all are in place.
 */
#include "loans/loangrids.h"
#include "loans/loanmarks.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "records/cells.h"
#include "records/lookup.h"

#include "ui/stringgrid.h"

#include <QStringList>

namespace {

// The name a row's id column names; a row without the id names nobody.
QString nameOf(const db::Query& query, const QString& idColumn, QString (*lookUp)(std::int32_t))
{
    // A null id gives an empty name without a lookup; an id that stands for none, such as the -1
    // of a book without an author, is not null and still reaches lookUp.
    return query.isNull(idColumn) ? QString() : lookUp(query.fieldInteger(idColumn));
}

void writeHeader(ui::StringGrid& grid, const QStringList& captions)
{
    for (int column = 0; column < captions.size(); ++column)
        grid.setCell(column, 0, captions.at(column));
}

} // namespace

void TForm1::kolcsbetolt()
{
    using namespace loanspage;
    writeHeader(*tagok, {QStringLiteral("Nev"), QStringLiteral("Anyja neve"), QStringLiteral("Cim"),
                         QStringLiteral("Tel szam"), QStringLiteral("Szem ig. szam"), QStringLiteral("1")});
    writeHeader(*konyvek, {QStringLiteral("Cim"), QStringLiteral("Szerzo"), QStringLiteral("Szerzo 2"),
                           QStringLiteral("Kiado"), QStringLiteral("Kiadasi ev"), QStringLiteral("1")});
    writeHeader(*kolcsonzes,
                {QStringLiteral("Kölcsönző neve"), QStringLiteral("Kölcsönzött Könyv"), QStringLiteral("1")});

    // The names of one fill are looked up once each, however many rows name them.
    const LookupMemo names;
    altalanosq.clear();
    altalanosq.add(QStringLiteral("Select * from tagok"));
    altalanosq.open();
    // Back to the header alone, so that an empty table leaves no rows of the last fill. Each pass
    // writes its row and then counts it in: three members give counts of 2, 3 and 4.
    tagok->setRowCount(1);
    for (int row = 1; !altalanosq.eof(); ++row) {
        tagok->setCell(MemberName, row, altalanosq.fieldText(QStringLiteral("nev")));
        tagok->setCell(MothersName, row, altalanosq.fieldText(QStringLiteral("anyjanev")));
        tagok->setCell(MemberAddress, row, altalanosq.fieldText(QStringLiteral("cim")));
        tagok->setCell(MemberTelephone, row, altalanosq.fieldText(QStringLiteral("telszam")));
        tagok->setCell(IdentityCard, row, altalanosq.fieldText(QStringLiteral("szemigszam")));
        tagok->setCell(MemberId, row, integerCell(altalanosq, QStringLiteral("tagazon")));
        // Takes the member from the query's current row, so it has to come before next().
        Ufo::rememberMember(altalanosq);
        tagok->setRowCount(row + 1);
        altalanosq.next();
    }
    altalanosq.close();

    // Books and loans are walked on the second query object: the lookups of each row
    // take the first one.
    altalanosq2.clear();
    altalanosq2.add(QStringLiteral("Select cim,szerzo,szerzo2,kiado,kiadev,konyvazon from tkonyvek"));
    altalanosq2.open();
    konyvek->setRowCount(1);
    for (int row = 1; !altalanosq2.eof(); ++row) {
        konyvek->setCell(BookTitle, row, altalanosq2.fieldText(QStringLiteral("cim")));
        konyvek->setCell(BookAuthor, row, nameOf(altalanosq2, QStringLiteral("szerzo"), Ufo::kolcsszerzo));
        konyvek->setCell(BookSecondAuthor, row, nameOf(altalanosq2, QStringLiteral("szerzo2"), Ufo::kolcsszerzo));
        konyvek->setCell(BookPublisher, row, nameOf(altalanosq2, QStringLiteral("kiado"), Ufo::kolcskiado));
        konyvek->setCell(BookYear, row, integerCell(altalanosq2, QStringLiteral("kiadev")));
        konyvek->setCell(BookId, row, integerCell(altalanosq2, QStringLiteral("konyvazon")));
        Ufo::rememberBook(altalanosq2);
        konyvek->setRowCount(row + 1);
        altalanosq2.next();
    }
    altalanosq2.close();

    // Looks go by row number: those of the last fill would show on whichever loan now lands in the
    // row.
    unmarkLoanDates(*this);
    altalanosq2.clear();
    altalanosq2.add(QStringLiteral("Select tag,konyv,kolcsazon from tkolcsonzes"));
    altalanosq2.open();
    kolcsonzes->setRowCount(1);
    for (int row = 1; !altalanosq2.eof(); ++row) {
        kolcsonzes->setCell(LoanMember, row, nameOf(altalanosq2, QStringLiteral("tag"), Ufo::kolcstagnev));
        kolcsonzes->setCell(LoanBook, row, nameOf(altalanosq2, QStringLiteral("konyv"), Ufo::kolcskonyvcim));
        kolcsonzes->setCell(LoanId, row, integerCell(altalanosq2, QStringLiteral("kolcsazon")));
        kolcsonzes->setRowCount(row + 1);
        altalanosq2.next();
    }
    altalanosq2.close();
    // Read after the walk, so that every loan listed has its date.
    markLoanDates(*this);
}
