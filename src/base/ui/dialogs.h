#pragma once

#include <QString>

#include <memory>

class QMessageBox;

namespace ui {

// Modal boxes the handlers raise. Each goes through the current answerer: the real
// message boxes in the program, a scripted one in tests.
bool askQuestion(const QString& message); // true only for Yes
void showNotice(const QString& message);
void showError(const QString& message); // the message as the failure gave it
// The error box at a barcode reader's field: the reader ends each code with Enter, so
// Enter does not close this box; its OK is clicked, or Escape pressed, once it is read.
void showErrorPastScanner(const QString& message);
// A question at a barcode reader's field: Enter answers neither way, so that the
// reader's next scan does not; Yes or No is clicked, or Escape (No) pressed.
bool askQuestionPastScanner(const QString& message);

// What to do with an edit not saved yet, as the user is about to leave it.
enum class UnsavedChoice { Save, Drop, Stay };
UnsavedChoice askAboutUnsaved(const QString& message);

// The error box's text: a full stop is appended when the last character's code is
// higher than that of ".".
QString errorText(const QString& message);

// The boxes as the program shows them, built but not yet run.
std::unique_ptr<QMessageBox> makeQuestionBox(const QString& message);
std::unique_ptr<QMessageBox> makeNoticeBox(const QString& message);
std::unique_ptr<QMessageBox> makeErrorBox(const QString& message);
std::unique_ptr<QMessageBox> makeErrorBoxPastScanner(const QString& message);
std::unique_ptr<QMessageBox> makeQuestionBoxPastScanner(const QString& message);
std::unique_ptr<QMessageBox> makeUnsavedBox(const QString& message);

class Answerer {
public:
    virtual ~Answerer() = default;
    virtual bool question(const QString& message) = 0;
    virtual void notice(const QString& message) = 0;
    virtual void error(const QString& message) = 0;
    // Where an answerer knows no third answer, Yes saves and No drops.
    virtual UnsavedChoice unsaved(const QString& message)
    {
        return question(message) ? UnsavedChoice::Save : UnsavedChoice::Drop;
    }
};

// Installs an answerer for the object's lifetime; the previous one comes back after.
class AnswererScope {
public:
    explicit AnswererScope(Answerer& answerer);
    ~AnswererScope();
    AnswererScope(const AnswererScope&) = delete;
    AnswererScope& operator=(const AnswererScope&) = delete;

private:
    Answerer* m_previous;
};

} // namespace ui
