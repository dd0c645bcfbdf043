#include "application.h"

#include "fonts.h"

#include <QFileInfo>
#include <QIcon>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    installFonts();
    // Lets the desktop match the windows to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("vendira"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("vendira")));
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
