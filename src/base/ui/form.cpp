#include "form.h"

#include "guard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

#include <mutex>

namespace ui {

namespace {

// A plain top-level widget would be read as a mere client area: a form is read as
// the kind of window it is.
QAccessibleInterface* formInterface(const QString&, QObject* object)
{
    auto* form = dynamic_cast<Form*>(object);
    if (!form)
        return nullptr;
    return new QAccessibleWidget(form, form->kind() == FormKind::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

Form::Form(const QString& name, FormKind kind)
    : m_kind(kind)
{
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(formInterface); });
    setObjectName(name);
    setAccessibleDescription(name);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
}

void Form::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void Form::setOuterBounds(Bounds bounds)
{
    m_outer = bounds;
    applyOuterBounds();
}

void Form::setSizeable(bool sizeable)
{
    m_sizeable = sizeable;
    setWindowFlag(Qt::WindowMaximizeButtonHint, sizeable);
    applyOuterBounds();
}

void Form::applyOuterBounds()
{
    if (m_outer.width == 0 && m_outer.height == 0)
        return;
    // The frame's size is known only once the window exists on the screen; until then
    // the client takes the whole outer size and the first showing corrects it.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize client(m_outer.width - frame.left() - frame.right(), m_outer.height - frame.top() - frame.bottom());
    if (m_sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
    } else {
        setFixedSize(client);
    }
    move(m_outer.left, m_outer.top);
}

void Form::onActivate(std::function<void()> handler)
{
    m_onActivate = std::move(handler);
}

void Form::onShow(std::function<void()> handler)
{
    m_onShow = std::move(handler);
}

ModalResult Form::showModal()
{
    m_modalResult = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    if (isVisible()) {
        QEventLoop loop;
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_modalLoop = nullptr;
    }
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void Form::closeModal(ModalResult result)
{
    m_modalResult = result;
    close();
}

bool Form::event(QEvent* event)
{
    // Later activations come back from the program's own boxes and dialogs, or from
    // another program; none of them is the start the handler is there for.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        if (m_onActivate)
            guarded(m_onActivate);
    }
    return QWidget::event(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Reaches here only when the control with the focus left the key alone.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_modalLoop && m_closesOnEscape) {
        closeModal(ModalResult::None);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event)
{
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous()) {
        if (!m_placed) {
            m_placed = true;
            applyOuterBounds();
        }
        if (m_onShow)
            guarded(m_onShow);
    }
    QWidget::showEvent(event);
}

void Form::hideEvent(QHideEvent* event)
{
    // Minimising also sends a hide event, but leaves the window visible.
    if (m_modalLoop && !isVisible())
        m_modalLoop->quit();
    QWidget::hideEvent(event);
}

} // namespace ui
