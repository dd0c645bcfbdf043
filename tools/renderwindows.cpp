// Renders every window and page of the program to PNG files, headless, for the README
// and for review: renderwindows OUTPUT_FOLDER.

#include "app/startup.h"
#include "app/tform1.h"
#include "app/ufo.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "ui/application.h"
#include "ui/pagecontrol.h"

#include <QDir>
#include <QTextStream>

namespace {

bool save(QWidget& widget, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = widget.grab().save(path);
    QTextStream(saved ? stdout : stderr) << (saved ? "wrote " : "could not write ") << path << Qt::endl;
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: renderwindows OUTPUT_FOLDER" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    Program program;
    program.showMainWindow();
    QApplication::processEvents();

    TForm1& main = program.mainWindow();
    bool saved = true;
    for (int index = 0; index < main.Lapkezelo->count(); ++index) {
        main.Lapkezelo->setCurrentIndex(index);
        QApplication::processEvents();
        saved &= save(main, folder, QStringLiteral("Form1-") + main.Lapkezelo->page(index)->objectName());
    }
    saved &= save(*Uszerzokeres::Form2, folder, QStringLiteral("Form2"));
    saved &= save(*UKiadKeres::Form3, folder, QStringLiteral("Form3"));
    return saved ? 0 : 1;
}
