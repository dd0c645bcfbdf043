#include "application.h"

#include "fonts.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    installFonts();
    installQtTranslation(*this);
    // Lets the desktop match the windows to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("vendira"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("vendira")));
}

bool installQtTranslation(QCoreApplication& application)
{
    // The program speaks Hungarian whatever the desktop's language, so Qt's own file
    // and print dialogs do too; our message boxes name their buttons themselves.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application keeps it for as long as it runs.
    translator.release()->setParent(&application);
    return true;
}

QString Application::title()
{
    return titleFor(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString Application::titleFor(const QString& programFileName)
{
    const QString name = programFileName.section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

} // namespace ui
