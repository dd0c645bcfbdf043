#pragma once

#include "control.h"

#include <QWidget>

#include <functional>

class QEventLoop;

namespace ui {

// How a window shown modally was left: by a button that closes it with a result, or
// by the window's close box (or the system menu), which chooses nothing.
enum class ModalResult { None, Ok, Cancel };

// How assistive technology reads a window: the main window as a frame, a window the
// program shows modally to pick something as a dialog. Either way it stays a plain
// window, in which Enter does nothing on its own.
enum class FormKind { Window, Dialog };

// A top-level window. Its bounds are the outer frame on the screen. Closing a form
// shown modally only hides it. Assistive technology reads its caption as its name.
class Form : public QWidget {
public:
    explicit Form(const QString& name, FormKind kind = FormKind::Window);

    FormKind kind() const { return m_kind; }

    void setCaption(const QString& caption);
    void setOuterBounds(Bounds bounds);
    Bounds outerBounds() const { return m_outer; }
    void setSizeable(bool sizeable);
    // Escape closes a window shown modally as its close box does, choosing nothing: a
    // desktop that draws a modal window without its frame leaves no other way out.
    // The author and publisher dialogs ignore it, as they always did.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }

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
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyOuterBounds();

    const FormKind m_kind;
    std::function<void()> m_onActivate;
    std::function<void()> m_onShow;
    bool m_activated = false;
    bool m_sizeable = true;
    bool m_placed = false;
    bool m_closesOnEscape = true;
    Bounds m_outer{0, 0, 0, 0};
    QEventLoop* m_modalLoop = nullptr;
    ModalResult m_modalResult = ModalResult::None;
};

} // namespace ui
