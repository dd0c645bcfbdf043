#pragma once

#include "ui/form.h"

class QTextBrowser;

// "Kézikönyv": the librarian's manual, docs/kezikonyv.md with its pictures, built into
// the program, so it reads the same offline and matches the version that shows it.
class ManualWindow : public ui::Form {
public:
    ManualWindow();

    QTextBrowser* szoveg = nullptr;
};

// The manual's text as built in, Markdown.
QString manualText();

// Shows the manual modally.
void showManual();
