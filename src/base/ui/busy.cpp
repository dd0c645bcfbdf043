#include "busy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <vector>

namespace ui {

struct HandlerWork::Work {
    QElapsedTimer started;
    qint64 lastRefresh = 0;
    int rows = 0;
    std::unique_ptr<QProgressDialog> progress;
};

namespace {

constexpr qint64 busyAfterMilliseconds = 1000;
constexpr qint64 refreshMilliseconds = 100;
// Rows between two looks at the clock, so that counting costs next to nothing.
constexpr int rowsBetweenLooks = 256;

// The handlers running, innermost last: a modal dialog's handlers run inside the
// handler that showed it.
std::vector<HandlerWork::Work*>& running()
{
    static std::vector<HandlerWork::Work*> handlers;
    return handlers;
}

void showProgress(HandlerWork::Work& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    work.progress = std::make_unique<QProgressDialog>();
    work.progress->setWindowTitle(QApplication::applicationDisplayName());
    work.progress->setCancelButton(nullptr);
    work.progress->setRange(0, 0);
    work.progress->setWindowModality(Qt::ApplicationModal);
    work.progress->setMinimumDuration(0);
    work.progress->setObjectName(QStringLiteral("busy"));
    work.progress->setAccessibleDescription(QStringLiteral("busy"));
    work.progress->show();
}

} // namespace

HandlerWork::HandlerWork()
    : m_work(std::make_unique<Work>())
{
    m_work->started.start();
    running().push_back(m_work.get());
}

HandlerWork::~HandlerWork()
{
    running().pop_back();
    if (m_work->progress)
        QApplication::restoreOverrideCursor();
}

void HandlerWork::rowFilled()
{
    if (running().empty())
        return;
    Work& work = *running().back();
    if (++work.rows % rowsBetweenLooks != 0)
        return;
    const qint64 elapsed = work.started.elapsed();
    if (elapsed < busyAfterMilliseconds || elapsed - work.lastRefresh < refreshMilliseconds)
        return;
    work.lastRefresh = elapsed;
    if (!work.progress)
        showProgress(work);
    work.progress->setLabelText(QStringLiteral("Betöltés folyamatban… %1 sor").arg(work.rows));
    // Input waits until the handler is done; painting and assistive technology do not.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ui
