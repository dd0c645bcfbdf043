#include "application.h"

#include "fonts.h"

#include <QFileInfo>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    installFonts();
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
