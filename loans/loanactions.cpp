#include "loans/loandates.h"
#include "loans/loangrids.h"
#include "settings/usersettings.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ufo.h"
#include "records/lookup.h"
#include "records/recordchange.h"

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

// With a limit set, a member who has as many books as it allows is told so.
bool withinLimit(db::Query& query, std::int32_t tagazon)
{
    const int limit = loanLimit();
    if (limit == 0)
        return true;
    query.clear();
    query.add(QStringLiteral("Select count(*) as db from tkolcsonzes where tag=:tag"));
    query.bindInteger(QStringLiteral("tag"), tagazon);
    query.open();
    const int held = query.fieldInteger(QStringLiteral("db"));
    query.close();
    if (held < limit)
        return true;
    ui::showNotice(QStringLiteral("%1 már %2 könyvet kölcsönzött; egy tagnál legfeljebb %3 lehet.")
                       .arg(Ufo::kolcstagnev(tagazon))
                       .arg(held)
                       .arg(limit));
    return false;
}

// A book out already may still be lent again (a second copy under one record), but
// only when the user says so.
bool lendAgainAllowed(db::Query& query, std::int32_t konyvazon, bool datesKept)
{
    query.clear();
    query.add(datesKept ? QStringLiteral("Select tag,kolcsdatum from tkolcsonzes where konyv=:konyv order by kolcsazon")
                        : QStringLiteral("Select tag from tkolcsonzes where konyv=:konyv order by kolcsazon"));
    query.bindInteger(QStringLiteral("konyv"), konyvazon);
    query.open();
    if (query.eof()) {
        query.close();
        return true;
    }
    const std::int32_t tagazon = query.isNull(QStringLiteral("tag")) ? 0 : query.fieldInteger(QStringLiteral("tag"));
    const QDate lent = datesKept ? lentOn(query, QStringLiteral("kolcsdatum")) : QDate();
    query.close();
    QString holder = tagazon == 0 ? QString() : Ufo::kolcstagnev(tagazon);
    if (lent.isValid())
        holder += QStringLiteral(", %1 óta").arg(loanDateText(lent));
    return ui::askQuestion(QStringLiteral("A könyv már ki van kölcsönözve (%1). Mégis rögzíti?").arg(holder));
}

} // namespace

void TForm1::tagokSelectCell(int, int row, bool&)
{
    Ufo::kolcstag = chosenId(*tagok, loanspage::MemberId, row);
}

void TForm1::konyvekSelectCell(int, int row, bool&)
{
    Ufo::kolcskonyv = chosenId(*konyvek, loanspage::BookId, row);
}

void TForm1::kolcsonzesSelectCell(int, int row, bool&)
{
    Ufo::valasztottkolcs = chosenId(*kolcsonzes, loanspage::LoanId, row);
}

void TForm1::Button4Click()
{
    if (Ufo::kolcstag == 0 || Ufo::kolcskonyv == 0) {
        ui::showNotice(QStringLiteral("Válasszon tagot és könyvet!"));
        return;
    }
    if (!memberAndBookThere(altalanosq, Ufo::kolcstag, Ufo::kolcskonyv)) {
        records::tellRecordGone();
        kolcsbetolt();
        return;
    }
    if (!withinLimit(altalanosq, Ufo::kolcstag)
        || !lendAgainAllowed(altalanosq, Ufo::kolcskonyv, loanDateColumnsKept(Adatbazis_vendira).dates))
        return;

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
    // A loan someone else deleted already is told; the list is refreshed either way.
    records::deleteRecord(altalanosq, {QStringLiteral("Delete from tkolcsonzes where kolcsazon=:kolcsazon")},
                          QStringLiteral("kolcsazon"), Ufo::valasztottkolcs);
    kolcsbetolt();
}
