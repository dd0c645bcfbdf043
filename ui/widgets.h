/*
 * Thin versions of Qt's frame, label, line edit and push button that take their name and fixed
 * bounds at construction.
 */
#pragma once

#include "control.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace ui {

class Panel : public QFrame {
public:
    Panel(QWidget* parent, const QString& name, Bounds bounds);
};

class Label : public QLabel {
public:
    Label(QWidget* parent, const QString& name, Bounds bounds, const QString& caption);
};

class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const QString& name, Bounds bounds, const QString& text);
};

class Button : public QPushButton {
public:
    Button(QWidget* parent, const QString& name, Bounds bounds, const QString& caption);

    // Holds one handler: a later call replaces the earlier one, and an empty function turns clicks
    // off.
    void onClick(std::function<void()> handler);

private:
    std::function<void()> m_onClick;
};

} // namespace ui
