#include "help/manualwindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The pictures are named relative to it and lie beside it, as in docs/.
const QString manualSource = QStringLiteral("qrc:/manual/kezikonyv.md");

} // namespace

ManualWindow::ManualWindow()
    : ui::Form(QStringLiteral("KezikonyvForm"), ui::FormKind::Dialog)
{
    setCaption(QStringLiteral("Kézikönyv"));
    setOuterBounds({120, 60, 860, 680});
    setSizeable(true);

    szoveg = new QTextBrowser(this);
    szoveg->setObjectName(QStringLiteral("szoveg"));
    szoveg->setAccessibleDescription(QStringLiteral("szoveg"));
    szoveg->setOpenExternalLinks(false);
    szoveg->setSource(QUrl(manualSource), QTextDocument::MarkdownResource);
    // The text grows with the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(szoveg);
}

QString manualText()
{
    QFile file(QStringLiteral(":/manual/kezikonyv.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void showManual()
{
    ManualWindow window;
    window.showModal();
}
