#pragma once

#include "ui/exportdialogs.h"

#include <QQueue>
#include <QStringList>

#include <optional>

// Answers the file and print dialogs from a script, for its lifetime: a file to save
// to, a file to open, a PDF file to print to, or the dialog cancelled. Records every
// dialog asked, in order: "save: <suggested file name>", "open" and "print: <document
// name>". A
// dialog with no scripted answer left fails the running test.
class ScriptedExport : public ui::ExportAnswerer {
public:
    ScriptedExport();

    void saveTo(const QString& path);
    void cancelSave();
    void openFrom(const QString& path);
    void cancelOpen();
    // The printer set to PDF output into the file.
    void printToPdf(const QString& path);
    void cancelPrint();

    const QStringList& log() const { return m_log; }
    int unusedAnswers() const { return int(m_saves.size() + m_opens.size() + m_prints.size()); }

    QString saveFile(const QString& suggestedPath) override;
    QString openFile(const QString& folder) override;
    bool printer(QPrinter& printer) override;

private:
    QQueue<std::optional<QString>> m_saves;
    QQueue<std::optional<QString>> m_opens;
    QQueue<std::optional<QString>> m_prints;
    QStringList m_log;
    ui::ExportAnswererScope m_scope;
};
