#pragma once

#include "control.h"

#include <QListView>
#include <QUtf8StringView>

#include <cstdint>
#include <functional>

namespace ui {

class ListBoxModel;

// Single selection, not sorted, one entry every 13 pixels. Each entry may carry a
// whole number beside its text: the id of the record it names. Entries added one by
// one reach the view together, when control returns to the event loop, so that a
// fill of many entries costs one insertion, not one per entry.
class ListBox : public QListView {
public:
    ListBox(QWidget* parent, const QString& name, Bounds bounds);

    void clearItems(); // also removes the selection
    void addItem(const QString& text, std::int32_t id = 0);
    void addItem(QUtf8StringView text, std::int32_t id = 0);
    int count() const; // the entries, shown or still on their way
    // Fails with "List index out of bounds (<index>)" where there is no entry.
    QString itemText(int index) const;
    std::int32_t itemId(int index) const;
    // The entry a position stands for: the position itself, or the last or the first
    // entry for one past either end; -1 in an empty list.
    int nearestIndex(int position) const;

    int itemIndex() const; // -1 when nothing is selected
    void setItemIndex(int index); // selecting 0 of an empty list selects nothing

    // Only for the user's own changes of the selection, by mouse or keys.
    void onClick(std::function<void()> handler);
    // A double click on an entry, after the click of its first press.
    void onDoubleClick(std::function<void()> handler);

    // Brings the view up to date with the entries now, instead of when control next
    // returns to the event loop.
    void updateView();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void requireEntry(int index) const;
    void scheduleViewUpdate();
    void fireClick();

    std::function<void()> m_onClick;
    std::function<void()> m_onDoubleClick;
    ListBoxModel* m_entries; // owned as a child
    bool m_viewUpdateScheduled = false;
};

} // namespace ui
