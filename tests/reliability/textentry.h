#pragma once

#include <QString>

class QLineEdit;

// Puts a text into an edit as a user would: the old text selected and deleted with
// the keys, the new one typed through the input method (which carries any letter,
// emoji too), or pasted with Ctrl+V when it holds a line break, which no key types.
// Gives what the edit holds afterwards.
QString enterText(QLineEdit& edit, const QString& text);
