/*
 * Builds a modal window that lists overdue loans and turns that list into reminder letters. fill()
 * runs one statement, works out each loan's due date, sorts by it, writes the grid and keeps the
 * rows in m_listed, which printReminders() then groups by member. A change in the period box
 * stores the new period, fills again and calls the opener's handler. The two free entry functions
 * first check that loan dates are kept; one shows the window, the other fills it unseen and prints
 * at once.
 */
#include "loans/overdueloans.h"

#include "core/clock.h"
#include "core/conversions.h"
#include "rules/loandates.h"
#include "db/database.h"
#include "settings/usersettings.h"
#include "loans/reminderletters.h"
#include "records/statement.h"
#include "ui/dialogs.h"
#include "ui/exportmenu.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QStringList>

#include <map>
#include <optional>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One width per grid column. The array's size is also the column count given to the grid, so a new
// column needs a width here, a caption and a setCell in fill().
constexpr std::array overdueColumnWidths{150, 90, 190, 80, 70};

} // namespace

OverdueLoansWindow::OverdueLoansWindow(bool withDueDates)
    : ui::Form(QStringLiteral("LejartForm"), ui::FormKind::Dialog)
    , m_query(QStringLiteral("lejartq"))
    , m_withDueDates(withDueDates)
{
    setCaption(QStringLiteral("Lejárt kölcsönzések"));
    setOuterBounds({160, 140, 632, 406});
    setSizeable(false);
    // Filling waits until the window is shown, so a caller that never shows it has to call fill()
    // itself before printReminders().
    onShow([this] { fill(); });

    kolcsidoLabel = new ui::Label(this, QStringLiteral("kolcsidoLabel"), {8, 12, 124, 17},
                                  QStringLiteral("Kölcsönzési idő (nap):"));
    kolcsido = new ui::SpinBox(this, QStringLiteral("kolcsido"), {136, 8, 57, 21}, shortestLoanPeriod,
                               longestLoanPeriod, loanPeriod());
    kolcsido->onChange([this] { kolcsidoChange(); });

    lejartak = new ui::StringGrid(this, QStringLiteral("lejartak"), {8, 40, 600, 285}, int(overdueColumnWidths.size()), 2);
    ui::addMenuEntry(*lejartak, QStringLiteral("Felszólítók nyomtatása…"), [this] { printReminders(); });
    lejartak->setColumnWidths(overdueColumnWidths);
    lejartak->setCaptions({QStringLiteral("Kölcsönző neve"), QStringLiteral("Telefonszám"),
                           QStringLiteral("Könyv címe"), QStringLiteral("Kölcsönözve"), QStringLiteral("Lejárt (nap)")});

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
    // Read once, so the limits bound below and the days overdue agree even if midnight passes
    // while the rows are read.
    const QDate today = wallclock::today();
    const int period = kolcsido->value();
    records::setStatement(m_query, overdueLoansSelect(m_withDueDates));
    // Date plus period before today is the same as date before today minus period. With 30 days on
    // 31 March the limit is 1 March: a loan of 1 March falls due today and stays out, one lent a
    // day earlier is listed.
    m_query.bindText(QStringLiteral("hatar"), loanDateValue(today.addDays(-period)));
    // Only the statement with due dates has this parameter.
    if (m_withDueDates)
        m_query.bindText(QStringLiteral("ma"), loanDateValue(today));
    std::vector<Overdue> loans;
    for (m_query.open(); !m_query.eof(); m_query.next()) {
        const QDate lent = lentOn(m_query, QStringLiteral("kolcsdatum"));
        const QDate extended = m_withDueDates ? lentOn(m_query, QStringLiteral("hatarido")) : QDate();
        // With neither date valid there is nothing to sort or count by, so the row is left out;
        // one valid date is enough to keep it.
        if (!lent.isValid() && !extended.isValid())
            continue;
        // A null member id becomes 0, which printReminders() skips.
        loans.push_back({m_query.isNull(QStringLiteral("tag")) ? 0 : m_query.fieldInteger(QStringLiteral("tag")),
                         m_query.fieldText(QStringLiteral("nev")), m_query.fieldText(QStringLiteral("telszam")),
                         m_query.fieldText(QStringLiteral("tagcim")), m_query.fieldText(QStringLiteral("cim")),
                         m_query.isNull(QStringLiteral("leltariszam"))
                             ? std::nullopt
                             : std::optional<std::int32_t>(m_query.fieldInteger(QStringLiteral("leltariszam"))),
                         lent, dueDate(lent, extended, period)});
    }
    m_query.close();
    // Read in the order lent; an extended loan takes the place of its due date.
    std::stable_sort(loans.begin(), loans.end(), [](const Overdue& a, const Overdue& b) { return a.due < b.due; });

    // Row 0 holds the captions. After the loop, row is the number of loans plus one, the row count
    // the grid needs: three loans leave it at 4, none at 1.
    int row = 1;
    for (const Overdue& loan : loans) {
        lejartak->setCell(0, row, loan.member);
        lejartak->setCell(1, row, loan.telephone);
        // The copy's number beside its title: the one to look for on the shelf and to ask back.
        lejartak->setCell(2, row, loan.number ? QStringLiteral("%1 (lsz. %2)").arg(loan.title).arg(*loan.number)
                                              : loan.title);
        lejartak->setCell(3, row, loanDateText(loan.lent));
        lejartak->setCell(4, row, conversions::DecimalText(daysPastDue(loan.due, today)));
        ++row;
    }
    if (row == 1)
        lejartak->showNoRows(lejartak->columnCount());
    else
        lejartak->setRowCount(row);
    // Moved last, because the loop above still reads loans. The letters are made from these rows,
    // so they cover what was last listed.
    m_listed = std::move(loans);
}

void OverdueLoansWindow::printReminders()
{
    const QDate today = wallclock::today();
    std::vector<Reminder> reminders;
    // Member id to the index of that member's letter. An index stays right when reminders grows,
    // where a pointer to an element could dangle.
    std::map<std::int32_t, std::size_t> letterOf;
    for (const Overdue& loan : m_listed) {
        // A member who is gone has no name to write to.
        if (loan.tag == 0 || loan.member.isEmpty())
            continue;
        // Offers the index the next letter would get and leaves an existing entry alone. Loans of
        // members 7, 9 and 7 give letters 0 and 1, and the third loan joins letter 0.
        const auto [letter, isNew] = letterOf.try_emplace(loan.tag, reminders.size());
        if (isNew)
            reminders.push_back({loan.member, loan.address, {}});
        reminders[letter->second].books.push_back(
            {loan.title, loan.number, loan.lent, loan.due, daysPastDue(loan.due, today)});
    }
    if (reminders.empty()) {
        ui::showNotice(QStringLiteral("Nincs kinek felszólítót küldeni: a listán nincs lejárt kölcsönzés."));
        return;
    }
    printReminderLetters(this, reminderLettersHtml(libraryName(), libraryAddress(), today, reminders));
}

void OverdueLoansWindow::kolcsidoChange()
{
    // Stored before the handler runs, since the handler gets no argument and has to find the new
    // period already set.
    setLoanPeriod(kolcsido->value());
    fill();
    if (m_onPeriodChange)
        m_onPeriodChange();
}

QStringList overdueLoansSelect(bool withDueDates)
{
    // The null column lets fill() read leltariszam from either statement. The left joins keep a
    // loan whose member or book row is gone.
    if (!withDueDates)
        return {QStringLiteral("Select l.tag,t.nev,t.telszam,t.cim as tagcim,k.cim,l.kolcsdatum,"
                               "null as leltariszam from tkolcsonzes l"),
                QStringLiteral("left join tagok t on t.tagazon=l.tag"),
                QStringLiteral("left join tkonyvek k on k.konyvazon=l.konyv"),
                QStringLiteral("where l.kolcsdatum<:hatar order by l.kolcsdatum,l.kolcsazon")};
    // An extension overrides the period: hatar counts only where hatarido is null, so a loan of
    // long ago that was extended to tomorrow is not listed.
    return {QStringLiteral("Select l.tag,t.nev,t.telszam,t.cim as tagcim,k.cim,l.kolcsdatum,l.hatarido,"
                           "p.leltariszam from tkolcsonzes l"),
            QStringLiteral("left join tagok t on t.tagazon=l.tag"),
            QStringLiteral("left join tkonyvek k on k.konyvazon=l.konyv"),
            QStringLiteral("left join tpeldany p on p.peldanyazon=l.peldany"),
            QStringLiteral("where (l.hatarido is null and l.kolcsdatum<:hatar) or l.hatarido<:ma"),
            QStringLiteral("order by l.kolcsdatum,l.kolcsazon")};
}

namespace {

// Which dates the register keeps; none is told, and then there is no list to show.
std::optional<LoanDateColumns> overdueDatesKept(db::Database& database)
{
    const LoanDateColumns kept = loanDateColumnsKept(database);
    if (!kept.dates) {
        ui::showNotice(QStringLiteral("Az adatbázis nem tárolja a kölcsönzések dátumát."));
        return std::nullopt;
    }
    return kept;
}

} // namespace

void showOverdueLoans(db::Database& database, const std::function<void()>& onPeriodChange)
{
    const std::optional<LoanDateColumns> kept = overdueDatesKept(database);
    if (!kept)
        return;
    OverdueLoansWindow window(kept->dueDates);
    window.onPeriodChange(onPeriodChange);
    window.showModal();
}

void printOverdueReminders(db::Database& database)
{
    const std::optional<LoanDateColumns> kept = overdueDatesKept(database);
    if (!kept)
        return;
    OverdueLoansWindow list(kept->dueDates);
    list.fill();
    list.printReminders();
}
