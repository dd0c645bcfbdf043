#pragma once

#include <QString>

// The sample catalogue: Hungarian books with one or two copies each, their authors
// and publishers, a few members and loans, for trying the program on a register of
// one's own: its labels, the desk's scans, the inventory book.
namespace sample {

// How many rows each of the register's tables holds.
struct Contents {
    int books = 0;
    int copies = 0;
    int authors = 0;
    int publishers = 0;
    int members = 0;
    int loans = 0;

    bool isEmpty() const;
    // Such as "43 books, 57 copies, 30 authors, 8 publishers, 6 members, 8 loans".
    QString describe() const;
};

struct LoadResult {
    // False when the register held rows already: then nothing was changed.
    bool loaded = false;
    // What the register holds now.
    Contents contents;
};

// The catalogue that comes with the tools, data/sample-catalogue.sql.
QString builtInCatalogue();

// Runs a catalogue's statements on the register the alias "_vendira" leads to,
// connecting as the program does, so an embedded database that is not there yet is
// made with its tables. A statement's ":days_ago_N" is today less N days, so that
// the loans are dated back from the day of loading. Only into a register without rows, so that made-up records
// never mix with a library's own, and all or nothing. Fails with the file's or the
// engine's message, leaving the register as it was.
LoadResult loadCatalogue(const QString& file);

} // namespace sample
