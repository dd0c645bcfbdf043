#pragma once

#include "rules/memberdetails.h"
#include "ui/form.h"

#include <cstdint>
#include <optional>

namespace db {
class Database;
}

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
} // namespace ui

namespace members {

// "Tag adatai": the registration data the member page has no room for, with the
// consents to be contacted and the membership's renewal. Opened from the member list
// it saves the details itself; opened by the member page's save ("Felvétel" or
// "Módosít", "Ment"), the details go with the member's fields, checked against the
// phone number typed there, and the renewal waits for the member saved.
class MemberDetailsWindow : public ui::Form {
public:
    MemberDetailsWindow(db::Database& database, std::int32_t member, const QString& name);
    MemberDetailsWindow(db::Database& database, const QString& name, const QString& phone);

    ui::Label* tagLabel = nullptr;
    ui::Edit* szuletesinev = nullptr;
    ui::Edit* szuletesihely = nullptr;
    ui::Edit* szuletesidatum = nullptr;
    ui::Edit* email = nullptr;
    ui::Edit* emailHozzajarulas = nullptr;
    ui::ComboBox* emailHozzajarulasModja = nullptr;
    ui::Edit* telefonHozzajarulas = nullptr;
    ui::ComboBox* telefonHozzajarulasModja = nullptr;
    ui::Label* ervenyesLabel = nullptr;
    ui::Edit* megujitas = nullptr;
    ui::Button* megujitButton = nullptr;
    ui::Button* mentButton = nullptr;
    ui::Button* megsemButton = nullptr;

    void showStored(const rules::StoredDetails& stored);
    // The details as typed when "Ment" closed the window for the member page's save.
    const rules::MemberDetails& typedDetails() const { return m_typed; }

private:
    void build(const QString& name);
    rules::MemberDetails typed() const;
    void mentButtonClick();
    void megujitButtonClick();

    db::Database& m_database;
    std::int32_t m_member = 0;
    // The phone number the member page's save holds, while the window serves it.
    std::optional<QString> m_phone;
    rules::MemberDetails m_typed;
};

// Opens the window for the member; tells when she is gone.
void showMemberDetails(db::Database& database, std::int32_t member, const QString& name);

// Opens the window for the member page's save of a member (none: a new one) whose
// phone number, as typed, needs her consent: the details typed and checked, or none
// when given up.
std::optional<rules::MemberDetails> askDetailsForSave(db::Database& database, std::optional<std::int32_t> member,
                                                      const QString& name, const QString& phone);

} // namespace members
