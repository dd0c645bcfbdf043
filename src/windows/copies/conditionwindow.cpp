/*
 * Shows one copy's condition, its earlier conditions and its restorations in a modal window, and
 * lets restorations be added and removed. The constructor builds the controls, attaches the
 * sorters and ends with fill(), which reads everything from the database. Each button writes its
 * change at once and calls fill() again, so the lists show what is stored. m_restorations is held
 * in step with the restorations' grid, as deletion finds the id through the row's position. Input
 * that can't be used is reported by throwing Failure.
 */
#include "copies/conditionwindow.h"

#include "core/failure.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/loandates.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

namespace copies {

namespace {

// The date and the note are each left out when missing, so that no empty brackets or loose dash
// appear: condition "jó" with the note "folt" and no date reads "jó – folt".
QString conditionText(const QString& condition, const QString& note, QDate judged)
{
    QString text = condition;
    if (judged.isValid())
        text += QStringLiteral(" (%1)").arg(loanDateText(judged));
    if (!note.isEmpty())
        text += QStringLiteral(" – %1").arg(note);
    return text;
}

} // namespace

ConditionWindow::ConditionWindow(db::Database& database, std::int32_t copy, std::int32_t number)
    : ui::Form(QStringLiteral("AllapotForm"), ui::FormKind::Dialog)
    , m_database(database)
    , m_copy(copy)
{
    setCaption(QStringLiteral("Állapot és restaurálás: %1").arg(number));
    setOuterBounds({220, 140, 560, 460});
    setSizeable(true);

    const ui::Bounds label{0, 0, 300, 13};
    jelenlegiLabel = new ui::Label(this, QStringLiteral("jelenlegiLabel"), label, QString());
    elozmenyekLabel =
        new ui::Label(this, QStringLiteral("elozmenyekLabel"), label, QStringLiteral("Korábbi állapotok:"));
    // Starts with two rows, the captions' and a blank one; records are counted from row 1.
    elozmenyek = new ui::StringGrid(this, QStringLiteral("elozmenyek"), {0, 0, 540, 130}, 4, 2);
    elozmenyek->setColumnWidths(std::array{120, 220, 90, 90});
    elozmenyek->setCaptions({QStringLiteral("Állapot"), QStringLiteral("Megjegyzés"), QStringLiteral("Felmérve"),
                             QStringLiteral("Felváltva")});
    restauralasokLabel =
        new ui::Label(this, QStringLiteral("restauralasokLabel"), label, QStringLiteral("Restaurálások:"));
    restauralasok = new ui::StringGrid(this, QStringLiteral("restauralasok"), {0, 0, 540, 130}, 3, 2);
    restauralasok->setColumnWidths(std::array{90, 200, 230});
    restauralasok->setCaptions({QStringLiteral("Nap"), QStringLiteral("Műhely"), QStringLiteral("Munka")});
    const ui::Bounds field{0, 0, 150, 21};
    restauralasNap = new ui::Edit(this, QStringLiteral("restauralasNap"), {0, 0, 90, 21}, QString());
    restauralasNap->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
    restauralasMuhely = new ui::Edit(this, QStringLiteral("restauralasMuhely"), field, QString());
    restauralasMuhely->setPlaceholderText(QStringLiteral("műhely"));
    restauralasLeiras = new ui::Edit(this, QStringLiteral("restauralasLeiras"), field, QString());
    restauralasLeiras->setPlaceholderText(QStringLiteral("elvégzett munka"));
    restauralasButton = new ui::Button(this, QStringLiteral("restauralasButton"), {0, 0, 160, 25},
                                       QStringLiteral("Restaurálás hozzáadása"));
    restauralasButton->onClick([this] { RestauralasButtonClick(); });
    restauralasTorlesButton = new ui::Button(this, QStringLiteral("restauralasTorlesButton"), {0, 0, 160, 25},
                                             QStringLiteral("Restaurálás törlése"));
    restauralasTorlesButton->onClick([this] { RestauralasTorlesButtonClick(); });
    bezarButton = new ui::Button(this, QStringLiteral("bezarButton"), {0, 0, 75, 25}, QStringLiteral("Bezárás"));
    bezarButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    // The layout places the controls from here on, which is why the bounds given above all start
    // at 0, 0. The two grids have the same stretch and so share the spare height, while labels,
    // fields and buttons keep theirs.
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(jelenlegiLabel);
    layout->addWidget(elozmenyekLabel);
    layout->addWidget(elozmenyek, 1);
    layout->addWidget(restauralasokLabel);
    layout->addWidget(restauralasok, 1);
    auto* const restoration = new QHBoxLayout;
    restoration->addWidget(restauralasNap);
    restoration->addWidget(restauralasMuhely, 1);
    restoration->addWidget(restauralasLeiras, 1);
    layout->addLayout(restoration);
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(restauralasButton);
    buttons->addWidget(restauralasTorlesButton);
    buttons->addStretch();
    buttons->addWidget(bezarButton);
    layout->addLayout(buttons);
    // The history needs no reorder callback: no button acts on its rows, so nothing is kept beside
    // that grid.
    m_sortedHistory = std::make_unique<ui::GridSorter>(*elozmenyek);
    // The restorations kept beside the grid follow its order, so that the chosen row
    // names its restoration.
    m_sortedRestorations = std::make_unique<ui::GridSorter>(*restauralasok);
    m_sortedRestorations->onReorder([this](const std::vector<int>& order) { ui::reorder(m_restorations, order); });
    ui::setTabOrder({elozmenyek, restauralasok, restauralasNap, restauralasMuhely, restauralasLeiras, restauralasButton,
                     restauralasTorlesButton, bezarButton});
    // Has to come last, since it uses both grids and both sorters made above.
    fill();
}

// Reads all three parts again instead of patching the grids, so a change made elsewhere in the
// meantime shows up too.
void ConditionWindow::fill()
{
    // An empty condition text counts as never judged; a date or note stored without one is then
    // not shown in the label.
    const rules::CopyKeeping now = rules::copyKeeping(m_database, m_copy);
    jelenlegiLabel->setText(now.condition.isEmpty()
                                ? QStringLiteral("Jelenlegi állapot: nincs felmérve")
                                : QStringLiteral("Jelenlegi állapot: %1")
                                      .arg(conditionText(now.condition, now.conditionNote, now.conditionDate)));
    QList<QStringList> earlier;
    for (const rules::EarlierCondition& condition : rules::conditionHistory(m_database, m_copy))
        earlier.append(
            {condition.condition, condition.note, loanDateText(condition.judged), loanDateText(condition.replaced)});
    // The sort is forgotten before the new rows go in, because they come in the order the rules
    // give and not in the one last clicked.
    m_sortedHistory->forget();
    elozmenyek->showRows(earlier);
    // Replaced together with the grid's rows: the restoration at index i stands in row i + 1, and
    // the reorder callback keeps that true after a sort.
    m_restorations = rules::restorationsOf(m_database, m_copy);
    QList<QStringList> restorations;
    for (const rules::Restoration& restoration : m_restorations)
        restorations.append({loanDateText(restoration.day), restoration.workshop, restoration.work});
    m_sortedRestorations->forget();
    restauralasok->showRows(restorations);
}

void ConditionWindow::RestauralasButtonClick()
{
    const QString typed = restauralasNap->text().trimmed();
    const QDate day = rules::accessionDate(typed);
    // Only a text that doesn't parse is refused here. An empty day goes on as an invalid date, and
    // addRestoration decides whether to accept it.
    if (!typed.isEmpty() && !day.isValid())
        throw Failure(QStringLiteral("Hibás dátum a restaurálásnál: „%1”. Így írja: 2026-12-31.").arg(typed));
    // The 0 is there because a restoration not yet stored has no id.
    const rules::ProvenanceOutcome outcome =
        rules::addRestoration(m_database, m_copy, {0, day, restauralasMuhely->text(), restauralasLeiras->text()});
    // Both refusals throw before the fields are cleared, so what was typed stays there to be
    // corrected.
    if (const auto* refused = std::get_if<rules::keeping::Refused>(&outcome))
        throw Failure(refused->reason);
    if (std::holds_alternative<rules::keeping::CopyGone>(outcome))
        throw Failure(QStringLiteral("A példányt időközben törölték."));
    for (ui::Edit* edit : {restauralasNap, restauralasMuhely, restauralasLeiras})
        edit->clear();
    fill();
}

void ConditionWindow::RestauralasTorlesButtonClick()
{
    // Row 0 holds the captions, so with three restorations rows 1 to 3 are valid and row 3 is
    // index 2. With none, even the blank row 1 is refused, as 1 is more than 0.
    const int row = restauralasok->currentRow();
    if (row < 1 || row > int(m_restorations.size()))
        throw Failure(QStringLiteral("Válassza ki a törlendő restaurálást!"));
    rules::removeRestoration(m_database, m_restorations[std::size_t(row - 1)].id);
    fill();
}

// Blocks until the window is closed; the window lives on the stack and is gone when this returns,
// so nothing may keep a pointer to it or its controls.
void showCondition(QWidget* parent, db::Database& database, std::int32_t copy, std::int32_t number)
{
    ConditionWindow window(database, copy, number);
    // The flags are passed again because setParent with a parent alone resets them, and the dialog
    // would become a child widget inside the parent instead of a window of its own.
    if (parent)
        window.setParent(parent, window.windowFlags());
    window.showModal();
}

} // namespace copies
