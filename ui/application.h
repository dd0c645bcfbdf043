#pragma once

#include <QApplication>

namespace ui {

// The application object: its title is the program file's name cut at the first
// ".", first letter kept and the rest in lower case; it sets up the fonts the
// windows are laid out for.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    static QString title();
    static QString titleFor(const QString& programFileName);
};

} // namespace ui
