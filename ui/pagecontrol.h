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

private:
    std::function<void()> m_onShow;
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
};

} // namespace ui
