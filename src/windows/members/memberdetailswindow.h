#pragma once

#include "rules/memberdetails.h"
#include "ui/form.h"

#include <cstdint>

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
// consents to be contacted and the membership's renewal.
class MemberDetailsWindow : public ui::Form {
public:
    MemberDetailsWindow(db::Database& database, std::int32_t member, const QString& name);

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

private:
    void mentButtonClick();
    void megujitButtonClick();

    db::Database& m_database;
    std::int32_t m_member;
};

// Opens the window for the member; tells when she is gone.
void showMemberDetails(db::Database& database, std::int32_t member, const QString& name);

} // namespace members
