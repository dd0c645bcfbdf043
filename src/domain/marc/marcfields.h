#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <ranges>
#include <utility>
#include <vector>

// A MARC record's fields as YAZ gives them, in UTF-8 turned to text, composed (NFC):
// what the mapping to and from the register's record reads.
namespace marc {

// A field's tag, as "245": three characters, compared without a string of its own.
struct Tag {
    std::array<char, 3> characters{};

    bool is(const char* tag) const
    {
        return characters[0] == tag[0] && characters[1] == tag[1] && characters[2] == tag[2];
    }
};

struct ControlField {
    Tag tag;
    QString value;
};

struct DataField {
    Tag tag;
    QChar ind1 = u' ';
    QChar ind2 = u' ';
    std::vector<std::pair<QChar, QString>> subfields;

    // The first subfield with the code; empty where there is none.
    QString first(QChar code) const;
};

struct MarcFields {
    QString leader;
    std::vector<ControlField> controlFields;
    std::vector<DataField> dataFields;

    QString control(const char* tag) const;
    // The data fields with the tag, in their order, walked where they are.
    auto fields(const char* tag) const
    {
        return std::views::filter(dataFields, [tag](const DataField& field) { return field.tag.is(tag); });
    }
    // The first of them; none where the record has none.
    const DataField* firstField(const char* tag) const;
};

// The marks YAZ is told to write in its line format: each subfield opened by the
// unit separator and each field ended by the record separator, the two bytes ISO 2709
// itself keeps out of a field's text (and XML out of its characters), so that no text
// is taken for a mark.
inline constexpr char subfieldMark[] = "\x1f";
inline constexpr char fieldEnd[] = "\x1e";

struct RecordLines {
    MarcFields fields;
    // What YAZ noted while reading the record, a line each; empty where nothing.
    QByteArray warnings;
};

// The record as YAZ writes it in its line format with those marks: the leader and a
// line end, then each field ("001 text" or "245 10" and its subfields as a mark, the
// code, a blank and the text) ended by its mark, and YAZ's notes as "(note)" lines.
RecordLines fieldsOfLines(QByteArrayView lines);

} // namespace marc
