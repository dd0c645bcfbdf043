#pragma once

class QLabel;
class QString;

// A line of the desk that must be read whole, in the room its label has on the page:
// it wraps at spaces, and a text still too long for the label takes smaller letters,
// down to the smallest that still reads, instead of being cut at the page's edge.
void showWhole(QLabel& label, const QString& text);
