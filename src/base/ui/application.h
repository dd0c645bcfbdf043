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

// Installs Qt's own Hungarian texts (Debian's qt6-translations-l10n); false, with
// Qt's English kept, where they are not installed.
bool installQtTranslation(QCoreApplication& application);

} // namespace ui
