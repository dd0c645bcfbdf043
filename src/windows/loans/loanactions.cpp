#include "loans/loanspage.h"

#include "loans/loangrids.h"
#include "recordeditor/recordchange.h"
#include "rules/lending.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"

#include "core/clock.h"
#include "core/conversions.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"

namespace {

// Row 0 is the header row, which the first fill turns into an ordinary row that can
// become current, by a click or by the move at the start of every later fill. Its id
// cell names nobody: choosing it is no choice. Any other row's id cell is read as the
// whole number it must be.
std::int32_t chosenId(const ui::StringGrid& grid, int idColumn, int row)
{
    return row == 0 ? 0 : conversions::toInteger(grid.cell(idColumn, row));
}

// The holder of a book out already as the question names them.
QString holderText(const rules::lent::LentAlready& lent)
{
    QString holder = lent.holder;
    if (lent.since.isValid())
        holder += QStringLiteral(", %1 óta").arg(loanDateText(lent.since));
    return holder;
}

// The grid row of the loan, where the last fill listed it.
std::optional<int> rowOfLoan(const ui::StringGrid& grid, std::int32_t loan)
{
    const QString cell = conversions::toText(loan);
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        if (grid.cell(loanspage::LoanId, row) == cell)
            return row;
    }
    return std::nullopt;
}

} // namespace

void LoansPage::tagokSelectCell(int, int row, bool&)
{
    kolcstag = chosenId(*tagok, loanspage::MemberId, row);
}

void LoansPage::konyvekSelectCell(int, int row, bool&)
{
    kolcskonyv = chosenId(*konyvek, loanspage::BookId, row);
}

void LoansPage::kolcsonzesSelectCell(int, int row, bool&)
{
    valasztottkolcs = chosenId(*kolcsonzes, loanspage::LoanId, row);
}

void LoansPage::Button4Click()
{
    using namespace rules::lent;
    if (kolcstag == 0 || kolcskonyv == 0) {
        ui::showNotice(QStringLiteral("Válasszon tagot és könyvet!"));
        return;
    }
    rules::Lending lending{
        kolcstag, kolcskonyv, loanLimit(), false, {wallclock::today(), loanPeriod(), refusesMembersWithOverdue()}};
    rules::LendOutcome outcome = rules::lend(m_database, lending);
    // A book out already may still be lent again (a second copy under one record),
    // but only when the user says so.
    if (const auto* lent = std::get_if<LentAlready>(&outcome)) {
        if (!ui::askQuestion(
                QStringLiteral("A könyv már ki van kölcsönözve (%1). Mégis rögzíti?").arg(holderText(*lent))))
            return;
        lending.lendAgain = true;
        outcome = rules::lend(m_database, lending);
    }
    if (const auto* held = std::get_if<HeldFor>(&outcome)) {
        ui::showNotice(QStringLiteral("A könyv szabad példánya félre van téve: %1 előjegyezte (%2 óta).")
                           .arg(held->member, loanDateText(held->since)));
        return;
    }
    if (std::holds_alternative<Withdrawn>(outcome)) {
        ui::showNotice(QStringLiteral("A könyv minden példánya törölve van: nem kölcsönözhető."));
        return;
    }
    if (const auto* late = std::get_if<HasOverdue>(&outcome)) {
        ui::showNotice(
            QStringLiteral("%1 %2 lejárt könyvet nem hozott vissza: amíg vissza nem hozza, nem kölcsönözhet.")
                .arg(late->member)
                .arg(late->overdue));
        return;
    }
    if (const auto* reached = std::get_if<LimitReached>(&outcome)) {
        ui::showNotice(QStringLiteral("%1 már %2 könyvet kölcsönzött; egy tagnál legfeljebb %3 lehet.")
                           .arg(reached->member)
                           .arg(reached->held)
                           .arg(reached->limit));
        return;
    }
    // Another program may have deleted the member or the book since the fill, and a
    // loan naming no one would stand in the list with an empty name for good.
    if (std::holds_alternative<MemberGone>(outcome) || std::holds_alternative<BookGone>(outcome))
        records::tellRecordGone();
    kolcsbetolt();
    // The new loan where the librarian sees it, however long the list.
    if (const auto* recorded = std::get_if<Recorded>(&outcome)) {
        if (const std::optional<int> row = rowOfLoan(*kolcsonzes, recorded->loan))
            kolcsonzes->selectRow(*row);
        if (recorded->overdue > 0)
            ui::showNotice(QStringLiteral("Kölcsönözve.") + overdueWarning(recorded->member, recorded->overdue));
    }
}

void LoansPage::Button5Click()
{
    if (valasztottkolcs == 0) {
        ui::showNotice(QStringLiteral("Válasszon kölcsönzést!"));
        return;
    }
    // A loan someone else deleted already is told; the list is refreshed either way.
    if (ui::askQuestion(QStringLiteral("Biztos hogy törli a bejegyzést?"))) {
        const std::optional<rules::GivenBack> given =
            rules::giveBack(m_database, valasztottkolcs, {wallclock::today(), pickupDays()});
        if (!given)
            records::tellRecordGone();
        else if (given->hold)
            ui::showNotice(rules::holdNotice(*given->hold));
    }
    kolcsbetolt();
}
