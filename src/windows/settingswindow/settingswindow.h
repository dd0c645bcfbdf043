#pragma once

#include "ui/form.h"

namespace ui {
class Button;
class Edit;
class Label;
} // namespace ui

class QCheckBox;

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
    // The label sheet: columns × rows, a label's size, the margins, the gaps.
    ui::Label* cimkeivLabel = nullptr;
    ui::Edit* cimkeoszlop = nullptr;
    ui::Edit* cimkesor = nullptr;
    ui::Label* cimkemeretLabel = nullptr;
    ui::Edit* cimkeszel = nullptr;
    ui::Edit* cimkemag = nullptr;
    ui::Label* cimkemargoLabel = nullptr;
    ui::Edit* cimkefelso = nullptr;
    ui::Edit* cimkebal = nullptr;
    ui::Label* cimkekozLabel = nullptr;
    ui::Edit* cimkeoszlopkoz = nullptr;
    ui::Edit* cimkesorkoz = nullptr;
    // The desk's rules: a member with overdue books, and the extensions.
    QCheckBox* lejartTiltas = nullptr;
    ui::Label* hosszabbitasokLabel = nullptr;
    ui::Edit* hosszabbitasok = nullptr;
    ui::Label* hosszabbitasKesesLabel = nullptr;
    ui::Edit* hosszabbitasKeses = nullptr;
    ui::Label* felretetelLabel = nullptr;
    ui::Edit* felretetel = nullptr;
    // The members' data: how long the loans' history keeps its members, and when an
    // ended membership is listed.
    ui::Label* anonimizalasLabel = nullptr;
    ui::Edit* anonimizalas = nullptr;
    ui::Label* anonimizalasUtanLabel = nullptr;
    ui::Label* lejartTagsagLabel = nullptr;
    ui::Edit* lejartTagsag = nullptr;
    ui::Label* lejartTagsagUtanLabel = nullptr;
    ui::Button* katalogusokButton = nullptr;
    // The e-mail notices' settings, in a window of their own.
    ui::Button* emailButton = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void okButtonClick();
};

// Shows the window; true when the settings were kept.
bool showSettings();
