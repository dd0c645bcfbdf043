/*
 * Asks for a file to save or open, or for a printer, through Qt's dialogs. While an
 * ExportAnswererScope is alive, its answerer replies instead and no dialog opens. Scopes may nest,
 * since each puts back the answerer it found.
 */
#include "exportdialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {
ExportAnswerer* currentAnswerer = nullptr;
}

FileKind csvToSave()
{
    // A name typed without an extension still opens in a spreadsheet.
    return {QStringLiteral("Mentés CSV-be"), QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")};
}

FileKind csvToOpen()
{
    // The suffix stays empty because only chooseSaveFile() uses it.
    return {QStringLiteral("Betöltés CSV-ből"), QStringLiteral("CSV (*.csv *.txt);;Minden fájl (*)"), {}};
}

QString chooseSaveFile(QWidget* parent, const QString& suggestedPath, const FileKind& kind)
{
    if (currentAnswerer)
        return currentAnswerer->saveFile(suggestedPath);
    QFileDialog dialog(parent, kind.caption, suggestedPath, kind.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind.suffix);
    // A cancelled dialog gives an empty path, which callers must take as no choice.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString chooseOpenFile(QWidget* parent, const QString& folder, const FileKind& kind)
{
    if (currentAnswerer)
        return currentAnswerer->openFile(folder);
    return QFileDialog::getOpenFileName(parent, kind.caption, folder, kind.filter);
}

bool setUpPrinter(QWidget* parent, QPrinter& printer)
{
    if (currentAnswerer)
        return currentAnswerer->printer(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Only the answerer's address is kept, so it must outlive the scope.
ExportAnswererScope::ExportAnswererScope(ExportAnswerer& answerer)
    : m_previous(currentAnswerer)
{
    currentAnswerer = &answerer;
}

ExportAnswererScope::~ExportAnswererScope()
{
    // Correct only when scopes end in the reverse order of their creation.
    currentAnswerer = m_previous;
}

} // namespace ui
