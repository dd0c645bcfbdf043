#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Entries of a list or a drop-down 13 pixels high, as designed, whatever the style
// would give them.
class DesignHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ui
