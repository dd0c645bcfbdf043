#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts inside the next modal window while its nested loop runs: a form shown with
// showModal() or a real message box. Create it just before the step that opens the
// window; the action runs once the window is up, and should close it (click "Ok",
// "Mégsem", a box's button). A window the action leaves open is closed, so that the
// test goes on, and leftOpen() tells. The modal window already up when the script is
// made is never the next one: a step that opens its window from a popup menu lets the
// script look before that window is there.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget& modal)> action);
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool ran() const { return m_ran; }
    bool leftOpen() const { return m_leftOpen; }

private:
    void poll();

    std::function<void(QWidget&)> m_action;
    QPointer<QWidget> m_alreadyUp;
    QTimer m_timer;
    bool m_ran = false;
    bool m_leftOpen = false;
};
