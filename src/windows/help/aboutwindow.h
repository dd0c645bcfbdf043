#pragma once

#include "ui/form.h"

#include <QString>

#include <utility>
#include <vector>

namespace ui {
class Button;
class Label;
} // namespace ui

// What the "Névjegy" window names, each a caption and its value, in this order.
using AboutFacts = std::vector<std::pair<QString, QString>>;

// The program's version, where its register is (the file, or the server and the
// database) and the engine's version as the register answers it. A register that
// cannot be reached says so in place of the engine's version, and the window still
// shows.
AboutFacts aboutFacts();

// "Névjegy": the program's name and the facts, one a line.
class AboutWindow : public ui::Form {
public:
    explicit AboutWindow(const AboutFacts& facts);

    ui::Label* nevLabel = nullptr;
    ui::Label* adatokLabel = nullptr;
    ui::Button* okButton = nullptr;
};

void showAbout(const AboutFacts& facts);
