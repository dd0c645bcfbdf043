#include "exportdialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {
ExportAnswerer* currentAnswerer = nullptr;
}

QString chooseSaveFile(QWidget* parent, const QString& suggestedPath)
{
    if (currentAnswerer)
        return currentAnswerer->saveFile(suggestedPath);
    QFileDialog dialog(parent, QStringLiteral("Mentés CSV-be"), suggestedPath, QStringLiteral("CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension still opens in a spreadsheet.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString chooseOpenFile(QWidget* parent, const QString& folder)
{
    if (currentAnswerer)
        return currentAnswerer->openFile(folder);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Betöltés CSV-ből"), folder,
                                        QStringLiteral("CSV (*.csv *.txt);;Minden fájl (*)"));
}

bool setUpPrinter(QWidget* parent, QPrinter& printer)
{
    if (currentAnswerer)
        return currentAnswerer->printer(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

ExportAnswererScope::ExportAnswererScope(ExportAnswerer& answerer)
    : m_previous(currentAnswerer)
{
    currentAnswerer = &answerer;
}

ExportAnswererScope::~ExportAnswererScope()
{
    currentAnswerer = m_previous;
}

} // namespace ui
