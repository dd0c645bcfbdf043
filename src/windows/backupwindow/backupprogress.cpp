#include "backupwindow/backupprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace backupwindow {

BackupProgress::BackupProgress(QWidget* parent, const QString& text)
    : m_dialog(std::make_unique<QProgressDialog>(text, QString(), 0, 0, parent))
{
    m_dialog->setObjectName(QStringLiteral("mentesFolyamat"));
    m_dialog->setAccessibleDescription(m_dialog->objectName());
    m_dialog->setWindowTitle(QStringLiteral("Biztonsági mentés"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(1000);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
}

BackupProgress::~BackupProgress()
{
    // Closed at once, and its timer with it, whether the work ended or failed.
    m_dialog->reset();
    m_dialog->hide();
}

backup::Progress BackupProgress::callback()
{
    return [this](qint64 done, qint64 total) {
        // The bar counts in thousandths, so that files of any size fit an int.
        if (total > 0) {
            m_dialog->setMaximum(1000);
            m_dialog->setValue(int(done * 1000 / total));
        } else {
            m_dialog->setMaximum(0);
            m_dialog->setValue(m_dialog->value() + 1);
        }
        QCoreApplication::processEvents();
    };
}

} // namespace backupwindow
