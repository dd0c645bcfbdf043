/*
 * Builds the form that pairs one copy with an open withdrawal list and a reason, then passes the
 * choice on. The constructor keeps the lists it is given and fills the list box from them in the
 * same order, so a row's index in the box is also its index in m_lists. The OK click relies on
 * that to find the chosen list's id for the handler.
 */
#include "copies/withdrawdialog.h"

#include "ui/combobox.h"
#include "ui/widgets.h"

namespace copies {

namespace {

constexpr int captionLeft = 12;
constexpr int choiceLeft = 80;

// Keeps one label for each list, in the order given; skipping or sorting any here would make the
// box's rows point at other lists. A label "3/2020" with the note "kopott" reads "3/2020 –
// kopott", and without a note just "3/2020".
QStringList labelsOf(const std::vector<rules::WithdrawalList>& lists)
{
    QStringList labels;
    for (const rules::WithdrawalList& list : lists)
        labels.append(list.note.isEmpty() ? list.label : QStringLiteral("%1 – %2").arg(list.label, list.note));
    return labels;
}

} // namespace

WithdrawDialog::WithdrawDialog(std::int32_t number, std::vector<rules::WithdrawalList> openLists,
                               WithdrawHandler withdraw)
    : ui::Form(QStringLiteral("TorlesreForm"), ui::FormKind::Dialog)
    , m_lists(std::move(openLists))
    , m_withdraw(std::move(withdraw))
{
    setCaption(QStringLiteral("Törlési jegyzékre"));
    setOuterBounds({220, 180, 356, 172});
    setSizeable(false);

    szamLabel = new ui::Label(this, QStringLiteral("szamLabel"), {captionLeft, 12, 320, 13},
                              QStringLiteral("Leltári szám: %1").arg(number));
    jegyzekLabel =
        new ui::Label(this, QStringLiteral("jegyzekLabel"), {captionLeft, 42, 64, 13}, QStringLiteral("Jegyzék:"));
    // Read from m_lists, because openLists has already been moved from.
    jegyzek =
        new ui::ComboBox(this, QStringLiteral("jegyzek"), {choiceLeft, 38, 256, 21}, QString(), labelsOf(m_lists));
    jegyzek->setEditable(false);
    // With no open list the index is -1, which OkButtonClick answers by doing nothing.
    jegyzek->setItemIndex(m_lists.empty() ? -1 : 0);
    okLabel = new ui::Label(this, QStringLiteral("okLabel"), {captionLeft, 70, 64, 13}, QStringLiteral("Ok:"));
    ok = new ui::ComboBox(this, QStringLiteral("ok"), {choiceLeft, 66, 256, 21}, QString(), rules::withdrawalReasons());
    ok->setEditable(false);
    ok->setItemIndex(0);

    okButton = new ui::Button(this, QStringLiteral("okButton"), {180, 104, 75, 25}, QStringLiteral("OK"));
    okButton->onClick([this] { OkButtonClick(); });
    megsemButton = new ui::Button(this, QStringLiteral("megsemButton"), {261, 104, 75, 25}, QStringLiteral("Mégsem"));
    megsemButton->onClick([this] { closeModal(ui::ModalResult::Cancel); });

    ui::setTabOrder({jegyzek, ok, okButton, megsemButton});
}

void WithdrawDialog::OkButtonClick()
{
    const int chosen = jegyzek->itemIndex();
    if (chosen < 0 || chosen >= int(m_lists.size()))
        return;
    // The handler runs before the close, so a throw from it skips closeModal.
    m_withdraw(m_lists[std::size_t(chosen)].id, ok->text());
    closeModal(ui::ModalResult::Ok);
}

} // namespace copies
