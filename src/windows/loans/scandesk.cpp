/*
 * Takes a code read into the desk's field and turns it into a loan, a return, a reservation or a
 * change of member. The text goes from the field through one dispatcher to the handler for its
 * kind, and the rules answer with an outcome that decides the message, its colour and whether the
 * loans grid gains or loses a row. What ties one scan to the next is scannedMember: at 0 nobody is
 * being served and a copy read is a return, while a member's number there makes it a loan to that
 * member.
 */
#include "loans/loanspage.h"

#include "core/clock.h"
#include "core/conversions.h"
#include "core/failure.h"
#include "core/overloaded.h"
#include "loans/loangrids.h"
#include "loans/membershipatdesk.h"
#include "loans/scanlines.h"
#include "loans/wholeline.h"
#include "rules/loandates.h"
#include "rules/reservations.h"
#include "rules/scanning.h"
#include "settings/usersettings.h"
#include "ui/guard.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QTimer>

namespace {

// How long a return's title and member stay under the field, unless a scan comes first.
constexpr int returnShownMilliseconds = 4000;

} // namespace

// Gives an empty text at 0, so that the caller can append it without asking first. With 2 late
// books the line gains a dash, the member's name and the number 2.
QString overdueWarning(const QString& member, int overdue)
{
    if (overdue == 0)
        return QString();
    return QStringLiteral(" – Figyelem: %1 %2 lejárt könyvet nem hozott vissza.").arg(member).arg(overdue);
}

void LoansPage::vonalkodReturn()
{
    const QString text = vonalkod->text();
    // Emptied before anything can fail, so that the field is ready for the reader's next code even
    // when this one is refused.
    vonalkod->clear();
    // A failure (the server refusing, the register gone) is told in a box that the
    // reader's next Enter does not close, and stays under the field after it.
    ui::guardedPastScanner([this, &text] {
        try {
            takeScan(text);
        } catch (const Failure& failure) {
            // Keeps the message up to its first line break. The failure is then thrown on, because
            // the guard around this call is what shows the box; swallowed here, it would leave
            // only the line under the field.
            tellScan(failure.message().section(u'\n', 0, 0), true);
            throw;
        }
    });
}

// Tries the readings in a fixed order: blank, reservation code, then member or copy. A blank text,
// spaces included, ends the member's turn and wipes the line under the field.
void LoansPage::takeScan(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        endMemberTurn();
        tellScan(QString(), false);
        return;
    }
    // Asked before the general reading, so a text that both would accept counts as a reservation.
    if (const std::optional<std::int32_t> number = rules::reservationCode(text)) {
        reserveAtDesk(*number);
        return;
    }
    // An unknown code leaves scannedMember alone: a misread in the middle of a turn costs that one
    // scan, not the turn.
    std::visit(core::Overloaded{
                   [this](rules::MemberCode code) { scanMember(code.member); },
                   [this](rules::InventoryNumber code) { scanCopy(code.number); },
                   [this, &text](rules::UnknownCode) {
                       tellScan(QStringLiteral("Ismeretlen vonalkód: %1").arg(text.trimmed()), true);
                   },
               },
               rules::readScannedCode(text));
}

void LoansPage::scanMember(std::int32_t member)
{
    // Set before the lookup because showMemberAtDesk works from scannedMember and takes no
    // parameter. A card that belongs to nobody puts it back to 0, which also closes the turn of
    // whoever was at the desk before.
    scannedMember = member;
    if (!rules::memberAtDesk(m_database, member, wallclock::today(), loanPeriod())) {
        endMemberTurn();
        tellScan(QStringLiteral("Nincs ilyen olvasó: %1").arg(rules::memberCode(member)), true);
        return;
    }
    showMemberAtDesk();
    tellScan(membershipAtDesk(m_database, member)
                 + QStringLiteral("Olvassa be a kölcsönzendő könyveket; üres Enter: kész."),
             false);
}

// Picks one of three ways, in this order: reading room use while the box is ticked, a return while
// no card has been read, otherwise a loan. The ticked box wins over the member, so until it is
// cleared a scanned copy is neither lent nor taken back.
void LoansPage::scanCopy(std::int32_t number)
{
    using namespace rules;
    if (helybenHasznalat->isChecked()) {
        scanReadingRoomUse(number);
        return;
    }
    if (scannedMember == 0) {
        const ReturnCopyOutcome outcome = returnCopy(m_database, number, {wallclock::today(), pickupDays()});
        std::visit(
            core::Overloaded{
                [&](const scan::Returned& back) {
                    // The row goes whether or not the copy is held for someone, since the loan has
                    // ended either way.
                    removeLoanRow(back.loan);
                    // Told in red until the next scan: the copy goes aside, not to the shelf.
                    if (back.hold) {
                        tellScan(holdNotice(*back.hold)
                                     + QStringLiteral(" – Visszavéve: %1 – %2")
                                           .arg(scannedCopyText(back.title, number), back.member),
                                 true);
                        return;
                    }
                    tellScan(
                        QStringLiteral("Visszavéve: %1 – %2").arg(scannedCopyText(back.title, number), back.member),
                        false);
                    // The timer keeps the text shown now and compares it when it fires: if copy 12
                    // comes back and copy 15 is read a second later, the line tells of 15 by then
                    // and is left alone. With the label as the timer's context, the call is
                    // dropped if the label is destroyed first.
                    QTimer::singleShot(returnShownMilliseconds, vonalkodEredmeny,
                                       [label = vonalkodEredmeny, shown = vonalkodEredmeny->text()] {
                                           if (label->text() == shown)
                                               label->clear();
                                       });
                },
                [&](const scan::NotLent& copy) {
                    tellScan(QStringLiteral("Nincs kikölcsönözve: %1").arg(scannedCopyText(copy.title, number)), true);
                },
                [&](const scan::WithdrawnCopy& copy) {
                    const QString onList =
                        copy.list.isEmpty() ? QString() : QStringLiteral(" (törlési jegyzék: %1)").arg(copy.list);
                    tellScan(QStringLiteral("Törölt példány%1, nincs kikölcsönözve: %2")
                                 .arg(onList, scannedCopyText(copy.title, number)),
                             true);
                },
                [&](scan::UnknownNumber) { tellScan(QStringLiteral("Ismeretlen leltári szám: %1").arg(number), true); },
            },
            outcome);
        return;
    }
    // The limit, the period and the rule on late books are asked for at every copy and not kept
    // for the turn, so a change counts from the next scan.
    const LendCopyOutcome outcome =
        lendCopy(m_database,
                 {scannedMember, number, loanLimit(), {wallclock::today(), loanPeriod(), refusesMembersWithOverdue()}});
    // Only a loan made changes the grid. The refusals keep scannedMember, so the next book can be
    // tried for the same member, except where the member is gone.
    std::visit(
        core::Overloaded{
            [&](const scan::Lent& loan) {
                addLoanRow(loan.loan, loan.member, scannedCopyText(loan.title, number));
                // Runs after the loan is recorded, so that the number of books shown beside the
                // name includes this copy.
                showMemberAtDesk();
                // Told at every loan, in red, so that the desk asks for the late books.
                tellScan(QStringLiteral("Kiadva: %1").arg(scannedCopyText(loan.title, number))
                             + overdueWarning(loan.member, loan.overdue),
                         loan.overdue > 0);
            },
            [&](const lent::HasOverdue& late) {
                tellScan(QStringLiteral("Nem kölcsönözhet: %1 %2 lejárt könyvet nem hozott vissza.")
                             .arg(late.member)
                             .arg(late.overdue),
                         true);
            },
            [&](lent::MemberGone) {
                // With the turn closed, the next copy read is taken as a return and not as a loan
                // to a member who no longer exists.
                endMemberTurn();
                tellScan(QStringLiteral("Az olvasót időközben törölték."), true);
            },
            [&](scan::UnknownNumber) { tellScan(QStringLiteral("Ismeretlen leltári szám: %1").arg(number), true); },
            [&](const lent::LimitReached& reached) {
                tellScan(QStringLiteral("%1 már %2 könyvet kölcsönzött; egy tagnál legfeljebb %3 lehet.")
                             .arg(reached.member)
                             .arg(reached.held)
                             .arg(reached.limit),
                         true);
            },
            [&](const scan::OnLoan& out) {
                tellScan(QStringLiteral("A(z) %1 leltári számú példány ki van kölcsönözve (%2): előbb vegye vissza.")
                             .arg(number)
                             .arg(out.holder),
                         true);
            },
            [&](lent::Withdrawn) {
                tellScan(QStringLiteral("A(z) %1 leltári számú példány törölve van: nem kölcsönözhető.").arg(number),
                         true);
            },
            [&](const scan::ReadingRoomCopy& copy) {
                tellScan(QStringLiteral("Helyben használható, nem kölcsönözhető: %1")
                             .arg(scannedCopyText(copy.title, number)),
                         true);
            },
            [&](const scan::OnExhibition& copy) {
                tellScan(QStringLiteral("Kiállításon: %1, nem kölcsönözhető: %2")
                             .arg(copy.institution, scannedCopyText(copy.title, number)),
                         true);
            },
            [&](const lent::HeldFor& held) {
                tellScan(QStringLiteral("A(z) %1 leltári számú példány félre van téve: %2 előjegyezte (%3 óta).")
                             .arg(number)
                             .arg(held.member, loanDateText(held.since)),
                         true);
            },
        },
        outcome);
}

// Reads the name and the counts afresh instead of adding to those on the page. If the member is
// gone by now, the turn closes without a message of its own; both callers write their line under
// the field afterwards.
void LoansPage::showMemberAtDesk()
{
    const std::optional<rules::MemberAtDesk> desk =
        rules::memberAtDesk(m_database, scannedMember, wallclock::today(), loanPeriod());
    if (!desk) {
        endMemberTurn();
        return;
    }
    showWhole(*vonalkodTag,
              QStringLiteral("%1: %2 könyv, ebből %3 lejárt").arg(desk->name).arg(desk->held).arg(desk->overdue));
}

void LoansPage::addLoanRow(std::int32_t loan, const QString& member, const QString& book)
{
    using namespace loanspage;
    // The row count is also the index of the first free row: with the captions and two loans it is
    // 3, and rows 0 to 2 are taken. Cells and marks are written there first and the count is
    // raised last.
    const int row = kolcsonzes->rowCount();
    kolcsonzes->setCell(LoanMember, row, member);
    kolcsonzes->setCell(LoanBook, row, book);
    kolcsonzes->setCell(LoanId, row, conversions::DecimalText(loan));
    // The register dates a new loan today.
    m_loanMarks.rowAdded(*kolcsonzes, row, {wallclock::today(), QDate()});
    kolcsonzes->setRowCount(row + 1);
}

void LoansPage::removeLoanRow(std::int32_t loan)
{
    using namespace loanspage;
    // The cells hold text, so the id must be spelled as addLoanRow wrote it: loan 12 is looked for
    // as "12".
    const QString id = conversions::toText(loan);
    // Counted before anything is removed, as the choice at the end depends on it. With the
    // captions fixed and one loan, 2 - 1 is not above 1, so the count is set to 1; with two loans,
    // 3 - 1 is, and the found row is taken out.
    const int rows = kolcsonzes->rowCount();
    int found = -1;
    // The loans are written from the row under the captions, whether or not the grid
    // still keeps that row fixed: a grid emptied once has given its fixed row up, and
    // the captions' hidden id cell, "1", must never be taken for loan 1.
    for (int row = firstLoanRow; row < rows; ++row) {
        if (kolcsonzes->cell(LoanId, row) == id) {
            found = row;
            break;
        }
    }
    // A loan the grid does not list leaves the rows, the marks and the chosen loan as they are.
    if (found < 0)
        return;
    // The loan chosen stays chosen on its row, which moves up; one no longer listed is
    // chosen no more.
    // The last loan taken out leaves the grid as a fill of no loans leaves it.
    if (rows - 1 > kolcsonzes->fixedRows())
        kolcsonzes->removeRow(found);
    else
        kolcsonzes->setRowCount(rows - 1);
    // The marks are addressed by row number, so they have to lose the same row as the grid, or the
    // loans below would no longer match theirs.
    m_loanMarks.rowRemoved(found);
    if (valasztottkolcs == loan)
        valasztottkolcs = 0;
}
