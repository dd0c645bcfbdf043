/*
 * Lists the loans overdue under the period in the spin box and prints reminder letters for them,
 * one for each member. fill reads the loans, writes them into the grid and keeps them in m_listed,
 * from which printReminders works, so fill must run first. A change of period is saved, the list
 * is filled again, and then the opener's handler is called.
 */
#include "loans/overdueloans.h"

#include "core/clock.h"
#include "core/conversions.h"
#include "loans/reminderletters.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/dialogs.h"
#include "ui/exportmenu.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <array>
#include <map>
#include <vector>

namespace {

// The order is that of the captions and of the cells written in fill, and the length gives the
// column count.
constexpr std::array overdueColumnWidths{150, 90, 190, 80, 70};

} // namespace

OverdueLoansWindow::OverdueLoansWindow()
    : ui::Form(QStringLiteral("LejartForm"), ui::FormKind::Dialog)
    , m_query(QStringLiteral("lejartq"))
{
    setCaption(QStringLiteral("Lejárt kölcsönzések"));
    setOuterBounds({160, 140, 632, 406});
    setSizeable(false);
    onShow([this] { fill(); });

    kolcsidoLabel = new ui::Label(this, QStringLiteral("kolcsidoLabel"), {8, 12, 124, 17},
                                  QStringLiteral("Kölcsönzési idő (nap):"));
    kolcsido = new ui::SpinBox(this, QStringLiteral("kolcsido"), {136, 8, 57, 21}, shortestLoanPeriod,
                               longestLoanPeriod, loanPeriod());
    // Connected after the box has received its starting value, so opening the window does not save
    // the period again.
    kolcsido->onChange([this] { kolcsidoChange(); });

    lejartak =
        new ui::StringGrid(this, QStringLiteral("lejartak"), {8, 40, 600, 285}, int(overdueColumnWidths.size()), 2);
    ui::addMenuEntry(*lejartak, QStringLiteral("Felszólítók nyomtatása…"), [this] { printReminders(); });
    lejartak->setColumnWidths(overdueColumnWidths);
    lejartak->setCaptions({QStringLiteral("Kölcsönző neve"), QStringLiteral("Telefonszám"),
                           QStringLiteral("Könyv címe"), QStringLiteral("Kölcsönözve"),
                           QStringLiteral("Lejárt (nap)")});

    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {533, 333, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({kolcsido, lejartak, bezarButton});
}

void OverdueLoansWindow::onPeriodChange(std::function<void()> handler)
{
    m_onPeriodChange = std::move(handler);
}

void OverdueLoansWindow::fill()
{
    const QDate today = wallclock::today();
    std::vector<rules::OverdueLoan> loans = rules::overdueLoans(m_query, today, kolcsido->value());
    int row = 1;
    for (const rules::OverdueLoan& loan : loans) {
        lejartak->setCell(0, row, loan.memberName);
        lejartak->setCell(1, row, loan.telephone);
        // The copy's number beside its title: the one to look for on the shelf and to ask back.
        lejartak->setCell(2, row,
                          loan.number ? QStringLiteral("%1 (lsz. %2)").arg(loan.title).arg(*loan.number) : loan.title);
        lejartak->setCell(3, row, loanDateText(loan.lent));
        lejartak->setCell(4, row, conversions::DecimalText(daysPastDue(loan.due, today)));
        ++row;
    }
    // row started at 1, below the captions, so 1 still means no loans. After three loans it is 4,
    // which is already the full row count, and setting it also drops rows left from a longer list.
    if (row == 1)
        lejartak->showNoRows(lejartak->columnCount());
    else
        lejartak->setRowCount(row);
    // Moved only now, because the loop above still reads the loans. From here m_listed matches the
    // rows in the grid.
    m_listed = std::move(loans);
}

void OverdueLoansWindow::printReminders()
{
    const QDate today = wallclock::today();
    std::vector<Reminder> reminders;
    // Maps a member's id to the position of their letter. A position stays valid when the vector
    // grows, where a pointer to a letter might not.
    std::map<std::int32_t, std::size_t> letterOf;
    for (const rules::OverdueLoan& loan : m_listed) {
        // A member who is gone has no name to write to.
        if (loan.member == 0 || loan.memberName.isEmpty())
            continue;
        // The size before the push is the position the new letter will get. Loans of members 5, 9
        // and 5 give positions 0, 1 and 0 again, so the third adds its book to the first letter.
        const auto [letter, isNew] = letterOf.try_emplace(loan.member, reminders.size());
        if (isNew)
            reminders.push_back({loan.memberName, loan.address, {}});
        reminders[letter->second].books.push_back(
            {loan.title, loan.number, loan.lent, loan.due, daysPastDue(loan.due, today)});
    }
    // Also reached when every listed loan was skipped for want of a member or a name.
    if (reminders.empty()) {
        ui::showNotice(QStringLiteral("Nincs kinek felszólítót küldeni: a listán nincs lejárt kölcsönzés."));
        return;
    }
    printReminderLetters(this, reminderLettersHtml(libraryName(), libraryAddress(), today, reminders));
}

void OverdueLoansWindow::kolcsidoChange()
{
    // Saved before the handler runs, because the loans page reads the period from the settings
    // when it redoes its due days.
    setLoanPeriod(kolcsido->value());
    fill();
    if (m_onPeriodChange)
        m_onPeriodChange();
}

void showOverdueLoans(const std::function<void()>& onPeriodChange)
{
    OverdueLoansWindow window;
    window.onPeriodChange(onPeriodChange);
    window.showModal();
}

void printOverdueReminders()
{
    OverdueLoansWindow list;
    // The window is never shown here, so the fill tied to showing does not happen and has to be
    // called before printing.
    list.fill();
    list.printReminders();
}
