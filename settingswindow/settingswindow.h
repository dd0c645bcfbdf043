#pragma once

#include "ui/form.h"

namespace ui {
class Button;
class Edit;
class Label;
} // namespace ui

// "Beállítások": every setting of the program in one window, shown modally. "OK"
// keeps them all, or, when a number lies outside its bounds, none, and says which
// bounds; "Mégsem" and the close box keep nothing.
class SettingsWindow : public ui::Form {
public:
    SettingsWindow();

    ui::Label* kolcsidoLabel = nullptr;
    ui::Edit* kolcsido = nullptr;
    ui::Label* legfeljebbLabel = nullptr;
    ui::Edit* legfeljebb = nullptr;
    ui::Label* konyvtarnevLabel = nullptr;
    ui::Edit* konyvtarnev = nullptr;
    ui::Label* konyvtarcimLabel = nullptr;
    ui::Edit* konyvtarcim = nullptr;
    ui::Label* napimentesLabel = nullptr;
    ui::Edit* napimentes = nullptr;
    ui::Label* havimentesLabel = nullptr;
    ui::Edit* havimentes = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void okButtonClick();
};

// Shows the window; true when the settings were kept.
bool showSettings();
