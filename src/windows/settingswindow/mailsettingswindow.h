#pragma once

#include "ui/form.h"

class QCheckBox;
class QComboBox;

namespace ui {
class Button;
class Edit;
} // namespace ui

// The e-mail notices' settings: the SMTP server, its port and security, the login and
// its password, the sender's address, and when the notices go. The password box shows
// nothing: what is typed there replaces the password kept in the desktop's keyring,
// and an empty box keeps it as it is.
class MailSettingsWindow : public ui::Form {
public:
    MailSettingsWindow();

    ui::Edit* kiszolgalo = nullptr;
    ui::Edit* port = nullptr;
    QComboBox* biztonsag = nullptr;
    ui::Edit* felhasznalo = nullptr;
    ui::Edit* jelszo = nullptr;
    ui::Edit* felado = nullptr;
    ui::Edit* lejaratElott = nullptr;
    ui::Edit* felszolitasok = nullptr;
    QCheckBox* inditaskor = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void okButtonClick();
};

bool showMailSettings(QWidget* parent);
