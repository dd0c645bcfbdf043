#include "exportdialogs.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

namespace ui {

namespace {

ExportAnswerer* currentExportAnswerer = nullptr;

// A printed list may hold members' data, so a PDF file is its user's alone. It is made
// empty and private before the printer writes into it: the printer opens it with
// truncation, which keeps the mode. A file that cannot be made is left for the
// printer to report.
void keepPdfPrivate(const QPrinter& printer)
{
    const QString path = printer.outputFileName();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        keepFilePrivate(file);
}

} // namespace

FileKind csvToSave()
{
    // A name typed without an extension still opens in a spreadsheet.
    return {QStringLiteral("Mentés CSV-be"), QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")};
}

FileKind csvToOpen()
{
    return {QStringLiteral("Betöltés CSV-ből"), QStringLiteral("CSV (*.csv *.txt);;Minden fájl (*)"), {}};
}

QString chooseSaveFile(QWidget* parent, const QString& suggestedPath, const FileKind& kind)
{
    if (currentExportAnswerer)
        return currentExportAnswerer->saveFile(suggestedPath);
    QFileDialog dialog(parent, kind.caption, suggestedPath, kind.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind.suffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString chooseOpenFile(QWidget* parent, const QString& folder, const FileKind& kind)
{
    if (currentExportAnswerer)
        return currentExportAnswerer->openFile(folder);
    return QFileDialog::getOpenFileName(parent, kind.caption, folder, kind.filter);
}

bool setUpPrinter(QWidget* parent, QPrinter& printer)
{
    bool chosen = false;
    if (currentExportAnswerer) {
        chosen = currentExportAnswerer->printer(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (chosen)
        keepPdfPrivate(printer);
    return chosen;
}

void keepFilePrivate(QFileDevice& file)
{
    // A file system that keeps no permissions (a stick formatted for Windows) refuses
    // the change; there is nothing to keep private there, and the file is still saved.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    // Also a file that was there before becomes its user's alone.
    if (opened)
        keepFilePrivate(file);
    if (!opened || file.write(bytes) != bytes.size() || !file.commit())
        throw Failure(
            QStringLiteral("Nem sikerült menteni: %1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString()));
}

QString htmlLines(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

void printHtmlDocument(QWidget* parent, const QString& documentName, const QString& html)
{
    constexpr qreal marginMillimetres = 20;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setPageMargins(QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                           QPageLayout::Millimeter);
    if (!setUpPrinter(parent, printer))
        return;
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(printer.outputFileName()));
}

ExportAnswererScope::ExportAnswererScope(ExportAnswerer& answerer)
    : m_previous(currentExportAnswerer)
{
    currentExportAnswerer = &answerer;
}

ExportAnswererScope::~ExportAnswererScope()
{
    currentExportAnswerer = m_previous;
}

} // namespace ui
