#pragma once

#include "control.h"

#include <QComboBox>

namespace ui {

// A drop-down list with an editable text field; nothing is selected at start.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, const QString& name, Bounds bounds, const QString& text, const QStringList& items);

    int itemIndex() const; // -1 when no item is selected
    void setItemIndex(int index);
    QString text() const;
    void setText(const QString& text);
};

} // namespace ui
