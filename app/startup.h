#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForm3;

// Start-up: the three windows, made in this order and kept until the end. Making
// them runs no statement, so the program starts whether or not the database is there.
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
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
};
