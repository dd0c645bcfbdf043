#pragma once

#include "app/upgradequestion.h"

#include <memory>

class TForm1;

// Start-up: the main window with its pages and dialogs, kept until the end. Making it
// runs no statement, so the program starts whether or not the database is there.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window with its first page in front; its first focus runs the
    // activation handler.
    void showMainWindow();

    TForm1& mainWindow() const;

private:
    UpgradeQuestion m_upgradeQuestion;
    db::UpgradeApproverScope m_upgradeQuestionScope{m_upgradeQuestion};
    std::unique_ptr<TForm1> m_form1;
};
