#pragma once

#include "settings/catalogtargets.h"
#include "ui/form.h"

#include <optional>

namespace ui {
class Button;
class ComboBox;
class Edit;
} // namespace ui

// One catalogue server of the settings' list, added or changed: its name, Z39.50's
// host, port, database and record syntax or SRU's address and record schema, and the
// character set. "OK" keeps it only as it can be searched, and tells in Hungarian why
// not; "Mégsem", Escape and the close box keep nothing.
class CatalogTargetDialog : public ui::Form {
public:
    explicit CatalogTargetDialog(const CatalogTarget& target);

    // The target as kept at "OK"; none before, or after "Mégsem".
    const std::optional<CatalogTarget>& kept() const { return m_kept; }

    ui::Edit* nevEdit = nullptr;
    ui::ComboBox* protokollBox = nullptr;
    ui::Edit* kiszolgaloEdit = nullptr;
    ui::Edit* portEdit = nullptr;
    ui::Edit* adatbazisEdit = nullptr;
    ui::ComboBox* szintaxisBox = nullptr;
    ui::Edit* webcimEdit = nullptr;
    ui::ComboBox* semaBox = nullptr;
    ui::Edit* karakterkeszletEdit = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void showProtocol();
    void OkClick();

    const CatalogTarget m_shown;
    std::optional<CatalogTarget> m_kept;
};

// Why the typed port cannot be a target's, a sentence naming the target; none where
// it is a whole number (its bounds are catalogTargetFault's).
std::optional<QString> typedPortFault(const QString& target, const QString& typed);
