#pragma once

#include "rules/withdrawals.h"
#include "ui/form.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {
class Button;
class ComboBox;
class Label;
} // namespace ui

namespace copies {

// "Törlési jegyzékre": one copy onto an open withdrawal list with a reason, from the
// copies window. "OK" hands the list and the reason to the handler, which throws where
// the register refuses: the box tells why, and the dialog stays open to choose again.
class WithdrawDialog : public ui::Form {
public:
    using WithdrawHandler = std::function<void(std::int32_t list, const QString& reason)>;

    // The open lists, the newest first, of which the first is chosen.
    WithdrawDialog(std::int32_t number, std::vector<rules::WithdrawalList> openLists, WithdrawHandler withdraw);

    ui::Label* szamLabel = nullptr;
    ui::Label* jegyzekLabel = nullptr;
    ui::ComboBox* jegyzek = nullptr;
    ui::Label* okLabel = nullptr;
    ui::ComboBox* ok = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void OkButtonClick();

    const std::vector<rules::WithdrawalList> m_lists;
    WithdrawHandler m_withdraw;
};

} // namespace copies
