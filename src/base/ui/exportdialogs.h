#pragma once

#include <QString>

class QFileDevice;
class QPrinter;
class QWidget;

namespace ui {

// The file dialogs an export or an import asks through. Each goes through the current export answerer:
// the real file and print dialogs in the program, a scripted one in tests.

// What a file dialog asks for: its caption, the filter of the files it lists, and the
// extension a name typed without one is given.
struct FileKind {
    QString caption;
    QString filter;
    QString suffix;
};
FileKind csvToSave();
FileKind csvToOpen();

// The file to save to, the suggestion offered first; empty when the user cancelled.
QString chooseSaveFile(QWidget* parent, const QString& suggestedPath, const FileKind& kind = csvToSave());
// The file to read, the dialog opened in the folder; empty when the user cancelled.
QString chooseOpenFile(QWidget* parent, const QString& folder, const FileKind& kind = csvToOpen());
// Lets the user choose a printer, or a PDF file, and set it up; false when cancelled.
// A PDF file chosen is made its user's alone (600) before anything is printed into it.
bool setUpPrinter(QWidget* parent, QPrinter& printer);

// An exported file, open for writing, made readable and writable by its user alone
// (600): a list may hold members' data, and whatever the umask, no other account
// on the computer reads it.
void keepFilePrivate(QFileDevice& file);

// The bytes written into the file at the path, private as above, beside the target and
// renamed over it, so that a failed save leaves an older file whole; fails with "Nem
// sikerült menteni: " and the path.
void writePrivateFile(const QString& path, const QByteArray& bytes);

// A document of a few pages (a letter, a member's data) printed from its HTML with
// margins of 20 mm, after the print dialog, under the name given; nothing where the
// dialog is cancelled.
void printHtmlDocument(QWidget* parent, const QString& documentName, const QString& html);
// A text as such a document shows it: escaped, its lines kept.
QString htmlLines(const QString& text);

class ExportAnswerer {
public:
    virtual ~ExportAnswerer() = default;
    virtual QString saveFile(const QString& suggestedPath) = 0;
    virtual QString openFile(const QString& folder) = 0;
    virtual bool printer(QPrinter& printer) = 0;
};

// Installs an export answerer for the object's lifetime; the previous one comes back after.
class ExportAnswererScope {
public:
    explicit ExportAnswererScope(ExportAnswerer& answerer);
    ~ExportAnswererScope();
    ExportAnswererScope(const ExportAnswererScope&) = delete;
    ExportAnswererScope& operator=(const ExportAnswererScope&) = delete;

private:
    ExportAnswerer* m_previous;
};

} // namespace ui
