/*
 * Shows the past and present loans of one member or one book in a modal window. showLoanHistory
 * turns away a missing choice and a register without the history table before it builds the
 * window; showing the window then runs fill(). That binds the id into the statement from
 * loanHistorySelect, which reads open and returned loans as one list, and writes a grid row for
 * each. HistoryOf decides whose loans are asked for, and with that the key column, the joined
 * table and the first caption.
 */
#include "loans/loanhistory.h"

#include "rules/loandates.h"
#include "rules/scanning.h"
#include "settings/usersettings.h"
#include "db/query.h"
#include "records/rowchoice.h"
#include "records/statement.h"
#include "ui/dialogs.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QSqlRecord>

#include <array>

namespace {

// The array's size is also the grid's column count, so a new width needs a caption and a cell in
// fill() as well.
constexpr std::array columnWidths{250, 100, 100, 100};

bool historyKept(db::Database& database)
{
    // The table counts as absent when no columns are found for it.
    return !db::columnsOf(database, QStringLiteral("tkolcsonzes_elozmeny")).isEmpty();
}

} // namespace

LoanHistoryWindow::LoanHistoryWindow(HistoryOf of, std::int32_t id, const QString& name)
    : ui::Form(QStringLiteral("ElozmenyForm"), ui::FormKind::Dialog)
    , m_of(of)
    , m_id(id)
    , m_query(QStringLiteral("elozmenyq"))
{
    // A member is named with the card's code too, as the desk reads it.
    setCaption(of == HistoryOf::Member && id > 0
                   ? QStringLiteral("Kölcsönzési előzmények: %1 (%2)").arg(name, rules::memberCode(id))
                   : QStringLiteral("Kölcsönzési előzmények: %1").arg(name));
    setOuterBounds({160, 140, 632, 434});
    setSizeable(false);
    onShow([this] { fill(); });

    elozmenyek = new ui::StringGrid(this, QStringLiteral("elozmenyek"), {8, 8, 600, 345}, int(columnWidths.size()), 2);
    elozmenyek->setColumnWidths(columnWidths);
    elozmenyek->setCaptions({of == HistoryOf::Member ? QStringLiteral("Könyv címe") : QStringLiteral("Kölcsönző neve"),
                             QStringLiteral("Kölcsönözve"), QStringLiteral("Határidő"), QStringLiteral("Visszahozva")});

    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {533, 361, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Ok); });

    ui::setTabOrder({elozmenyek, bezarButton});
}

void LoanHistoryWindow::fill()
{
    const int period = loanPeriod();
    records::setStatement(m_query, loanHistorySelect(m_of));
    m_query.bindInteger(QStringLiteral("azon"), m_id);
    int row = 1;
    // The count runs one row ahead of the loans: two loans leave row at 3 and the count at 4,
    // which the last step trims to 3, the header and two loans. With none, row stays 1 and the
    // count of 2 leaves a line under the header for showNoRows.
    elozmenyek->setRowCount(2);
    for (m_query.open(); !m_query.eof(); m_query.next()) {
        const QDate lent = lentOn(m_query, QStringLiteral("kolcsdatum"));
        const QDate extended = lentOn(m_query, QStringLiteral("hatarido"));
        elozmenyek->setCell(0, row, m_query.fieldText(QStringLiteral("nev")));
        elozmenyek->setCell(1, row, loanDateText(lent));
        elozmenyek->setCell(2, row, loanDateText(dueDate(lent, extended, period)));
        // An open loan comes with a null return date, so kint decides the text, not the date.
        elozmenyek->setCell(3, row, m_query.fieldInteger(QStringLiteral("kint")) == 1
                                        ? QStringLiteral("kölcsönben")
                                        : loanDateText(lentOn(m_query, QStringLiteral("visszahozva"))));
        ++row;
        elozmenyek->setRowCount(row + 1);
    }
    m_query.close();
    if (row == 1)
        elozmenyek->showNoRows(elozmenyek->columnCount());
    else
        elozmenyek->setRowCount(row);
}

// The left join keeps a loan whose member or book record is gone, with a null name. Engines differ
// on where nulls sort, so the case term puts undated loans last on each of them. Of loans 5 and 7
// lent on one day, 7 is listed first.
QStringList loanHistorySelect(HistoryOf of)
{
    const QString key = of == HistoryOf::Member ? QStringLiteral("tag") : QStringLiteral("konyv");
    const QStringList name = of == HistoryOf::Member
        ? QStringList{QStringLiteral("k.cim as nev"), QStringLiteral("left join tkonyvek k on k.konyvazon=x.konyv")}
        : QStringList{QStringLiteral("t.nev as nev"), QStringLiteral("left join tagok t on t.tagazon=x.tag")};
    // A loan without a date was recorded before loans kept one: it is older than any
    // dated one. Loans of one day follow the order they were recorded in.
    return {QStringLiteral("Select %1,x.kolcsdatum,x.hatarido,x.visszahozva,x.kint from (").arg(name.at(0)),
            QStringLiteral("select l.kolcsazon,l.tag,l.konyv,l.kolcsdatum,l.hatarido,null as visszahozva,1 as kint"),
            QStringLiteral("from tkolcsonzes l where l.%1=:azon").arg(key),
            QStringLiteral("union all"),
            QStringLiteral("select e.kolcsazon,e.tag,e.konyv,e.kolcsdatum,e.hatarido,e.visszahozva,0 as kint"),
            QStringLiteral("from tkolcsonzes_elozmeny e where e.%1=:azon) x").arg(key),
            name.at(1),
            QStringLiteral("order by case when x.kolcsdatum is null then 1 else 0 end,x.kolcsdatum desc,"
                           "x.kolcsazon desc")};
}

void showLoanHistory(db::Database& database, HistoryOf of, std::int32_t id, const QString& name)
{
    if (id == 0) {
        ui::showNotice(of == HistoryOf::Member ? QStringLiteral("Válasszon tagot!")
                                               : QStringLiteral("Válasszon könyvet!"));
        return;
    }
    if (!historyKept(database)) {
        ui::showNotice(QStringLiteral("Az adatbázis nem tárolja a kölcsönzési előzményeket."));
        return;
    }
    LoanHistoryWindow window(of, id, name);
    window.showModal();
}

void showBookHistory(db::Database& database, const ui::StringGrid& grid, int idColumn, int titleColumn)
{
    // With no id selected, 0 is passed on and showLoanHistory asks for a choice; the title cell is
    // read only when there is an id.
    const std::optional<std::int32_t> id = records::selectedId(grid, idColumn);
    showLoanHistory(database, HistoryOf::Book, id.value_or(0), id ? grid.cell(titleColumn, grid.currentRow()) : QString());
}
