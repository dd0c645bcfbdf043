#pragma once

#include <QDate>

class QWidget;

namespace backupwindow {

// The two commands of the "Fájl" menu, over the window they were chosen in. Each runs
// at the event boundary itself: a failure becomes the error box, and the register
// stays whole.

// "Biztonsági mentés…": a backup now, into a file the librarian chooses (a USB
// stick, say); then says where it went and how big it is.
void makeBackup(QWidget* parent);

// "Visszaállítás…": an automatic backup picked from the list, or any file, checked
// first; what the restore would lose is named and asked; after "Yes" the register is
// saved as a backup of its own and replaced. True when the register was replaced:
// the windows must read it anew.
bool restoreBackup(QWidget* parent);

// The automatic backup as the program closes, for an embedded register: today's,
// replacing one of earlier today, when the register changed since its newest backup,
// with the rotation of the settings; a progress bar shows while it takes longer than
// a second. A register with far fewer rows than the newest backup is asked about.
void backUpAtClose(QDate today);

} // namespace backupwindow
