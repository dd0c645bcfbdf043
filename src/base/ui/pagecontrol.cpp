#include "pagecontrol.h"

#include "guard.h"

#include <utility>

namespace ui {

Page::Page(const QString& name)
{
    setObjectName(name);
    setAccessibleDescription(name);
}

void Page::onShow(std::function<void()> handler)
{
    m_onShow = std::move(handler);
}

void Page::onLeave(std::function<bool()> handler)
{
    m_onLeave = std::move(handler);
}

bool Page::mayLeave()
{
    bool leaves = false;
    // A failure while saving on the way out keeps the page, its edit still there.
    guarded([this, &leaves] { leaves = !m_onLeave || m_onLeave(); });
    return leaves;
}

void Page::fireShow()
{
    if (m_onShow)
        m_onShow();
}

PageControl::PageControl(QWidget* parent, const QString& name, Bounds bounds)
    : QTabWidget(parent)
{
    setTabPosition(QTabWidget::North);
    setUsesScrollButtons(false);
    setDocumentMode(false);
    place(*this, name, bounds);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int left = std::exchange(m_current, index);
        if (m_quiet)
            return;
        // The tab bar has switched already: a page that keeps the user is brought back.
        if (Page* leaving = page(left); leaving && index != left && !leaving->mayLeave()) {
            m_quiet = true;
            setCurrentIndex(left);
            m_quiet = false;
            return;
        }
        if (Page* shown = page(index))
            guarded([shown] { shown->fireShow(); });
    });
}

Page* PageControl::addPage(const QString& name, const QString& caption)
{
    auto* added = new Page(name);
    // The first page added comes to the front by itself: that is the start, not a switch.
    m_quiet = true;
    addTab(added, caption);
    m_quiet = false;
    return added;
}

Page* PageControl::page(int index) const
{
    return static_cast<Page*>(widget(index));
}

Page* PageControl::activePage() const
{
    return page(currentIndex());
}

void PageControl::setActivePage(Page* target)
{
    if (target == activePage())
        return;
    m_quiet = true;
    setCurrentWidget(target);
    m_quiet = false;
    // Code brought the page to the front: a failure goes back to that code.
    target->fireShow();
}

} // namespace ui
