#pragma once

#include "control.h"

#include <QTabWidget>

#include <functional>

namespace ui {

class Page : public QWidget {
public:
    explicit Page(const QString& name);

    // Runs each time the page is brought to the front, never for the page in front
    // at start.
    void onShow(std::function<void()> handler);
    void fireShow();
    // Asked before the user brings another page to the front; false keeps this one.
    void onLeave(std::function<bool()> handler);
    bool mayLeave();

private:
    std::function<void()> m_onShow;
    std::function<bool()> m_onLeave;
};

class PageControl : public QTabWidget {
public:
    PageControl(QWidget* parent, const QString& name, Bounds bounds);

    // The control takes ownership of the page.
    Page* addPage(const QString& name, const QString& caption);
    Page* page(int index) const;
    Page* activePage() const;
    void setActivePage(Page* page);

private:
    bool m_quiet = false;
    int m_current = -1;
};

} // namespace ui
