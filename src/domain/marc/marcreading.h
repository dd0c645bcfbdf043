#pragma once

#include "marc/marcrecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace marc {

// A record that could not be read: its place in the file (from 1) and its control
// number where it has one.
struct BadRecord {
    int position = 0;
    QString azonosito;
    QString reason;
};

// "A fájl 3. rekordja (001: hu-123) nem olvasható: nincs címe (245 $a)."
QString badRecordSentence(const BadRecord& bad);

struct MarcReading {
    std::vector<MarcRecord> records;
    // Each record's place in the file (from 1).
    std::vector<int> positions;
    std::vector<BadRecord> bad;
};

// The MARC 21 bibliographic records of a file's bytes, read by YAZ: MARCXML (a
// collection or one record) where the bytes are XML, ISO 2709 otherwise, each record
// in MARC-8 or UTF-8 as its leader tells (09), every text composed (NFC). A record
// YAZ reads only with a warning, or one without a title, is named, and the rest read.
MarcReading readMarc(const QByteArray& bytes);

} // namespace marc
