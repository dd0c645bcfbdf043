#pragma once

#include "backup/progress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace backupwindow {

// A progress bar for a backup or a restore, which appears only once the work has
// taken a second; where the total is unknown (a server's dump) it shows that work
// goes on. It cannot be cancelled: a backup stopped halfway would save nothing.
class BackupProgress {
public:
    BackupProgress(QWidget* parent, const QString& text);
    ~BackupProgress();
    BackupProgress(const BackupProgress&) = delete;
    BackupProgress& operator=(const BackupProgress&) = delete;

    backup::Progress callback();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace backupwindow
