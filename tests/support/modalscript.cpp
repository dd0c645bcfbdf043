/*
 * Looks for the modal window from a timer, because the step that opens it is blocked in that
 * window's nested event loop, where timers still fire. The first new visible one gets the action,
 * once.
 */
#include "modalscript.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
constexpr int pollInterval = 5;
}

ModalScript::ModalScript(std::function<void(QWidget& modal)> action)
    : m_action(std::move(action))
    , m_alreadyUp(QApplication::activeModalWidget())
{
    m_timer.setInterval(pollInterval);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_alreadyUp)
        return;
    m_timer.stop();
    m_ran = true;
    // The action may delete the window; this pointer then turns null.
    const QPointer<QWidget> shown(modal);
    m_action(*modal);
    if (shown && shown->isVisible()) {
        m_leftOpen = true;
        shown->close();
    }
}
