#pragma once

#include "core/failure.h"

#include <QString>

namespace backup {

// A backup is written under a name of its own in the target's folder and renamed
// once whole, so that a backup killed or failed halfway leaves no half file under a
// backup's name. The partial file is the user's alone from the start (600), as the
// register is.
class PartialFile {
public:
    // Makes the partial file, empty; a leftover of a killed backup is replaced. Fails
    // with a Hungarian sentence when the folder cannot be written.
    explicit PartialFile(QString target);
    // Removes the partial file unless it was finished.
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const QString& path() const { return m_partial; }

    // Puts the whole file on the disk and gives it the backup's name.
    void finish();

private:
    QString m_target;
    QString m_partial;
    bool m_finished = false;
};

// The name of a partial file beside the target: hidden, and never a backup's name.
QString partialPathOf(const QString& target);

// "A mentés nem készült el: <why>. A nyilvántartás ép, nem változott." The why comes
// from the system's error number: a full disk and a folder without rights are named.
QString unwrittenBackup(const QString& target, int errorNumber);

// "A(z) <file> fájl nem állítható vissza: <why>. A nyilvántartás nem változott.": a
// backup refused before the register was touched.
Failure refusedRestore(const QString& file, const QString& why);

// "12,3 MB": a file's size as the librarian reads it.
QString sizeText(qint64 bytes);

} // namespace backup
