#pragma once

#include "control.h"

#include <QWidget>

#include <functional>

class QEventLoop;

namespace ui {

// How a window shown modally was left: by a button that closes it with a result, or
// by the window's close box (or the system menu), which chooses nothing.
enum class ModalResult { None, Ok, Cancel };

// A top-level window. Its bounds are the outer frame on the screen. Closing a form
// shown modally only hides it.
class Form : public QWidget {
public:
    explicit Form(const QString& name);

    void setCaption(const QString& caption);
    void setOuterBounds(Bounds bounds);
    void setSizeable(bool sizeable);

    // Runs once, when the window first receives the focus.
    void onActivate(std::function<void()> handler);
    // Runs at each showing, before the window appears.
    void onShow(std::function<void()> handler);

    // Shows the window modally and returns when it is closed: with the result a
    // button closed it with, or None for the close box.
    ModalResult showModal();
    // Closes a window shown modally, handing the result to showModal().
    void closeModal(ModalResult result);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyOuterBounds();

    std::function<void()> m_onActivate;
    std::function<void()> m_onShow;
    bool m_activated = false;
    bool m_sizeable = true;
    bool m_placed = false;
    Bounds m_outer{0, 0, 0, 0};
    QEventLoop* m_modalLoop = nullptr;
    ModalResult m_modalResult = ModalResult::None;
};

} // namespace ui
