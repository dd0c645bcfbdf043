/*
 * Fixes each entry's height and leaves its width to the standard delegate.
 */
#include "itemheight.h"

namespace ui {

namespace {
constexpr int itemHeight = 13;
}

QSize DesignHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight};
}

} // namespace ui
