#pragma once

#include "ui/form.h"

#include <QString>

class QTreeWidget;

namespace ui {
class Button;
}

namespace backupwindow {

// The automatic backups of an embedded register, newest first, with their day, size
// and counts, to pick one to restore; "Másik fájl…" takes any file instead. Shown
// modally; chosen() is the file picked, empty when the librarian picked none.
class RestoreWindow : public ui::Form {
public:
    explicit RestoreWindow(const QString& registerFile);

    const QString& chosen() const { return m_chosen; }

    QTreeWidget* mentesek = nullptr;
    ui::Button* visszaallitButton = nullptr;
    ui::Button* fajlButton = nullptr;
    ui::Button* megsemButton = nullptr;

private:
    void fill(const QString& registerFile);
    void visszaallitButtonClick();
    void fajlButtonClick();

    QString m_chosen;
};

} // namespace backupwindow
